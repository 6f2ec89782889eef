// Measuring text against a width, for breaking lines that are too wide.
#pragma once

namespace kit {

// How many bytes of text[0..length) (whole characters) the default font sets
// within `width` pixels; all of them without a font.
int FitTextBytes(const char* text, int length, int width);

}  // namespace kit
