// Prepares the heap for the pictures loaded at start-up (see picture_heap.cpp).
#pragma once

namespace kit {

// Called before the first picture is loaded; does its work once a process.
void PreparePictureHeap();

}  // namespace kit
