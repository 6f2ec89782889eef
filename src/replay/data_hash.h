// The hash of the data files that affect play, stored in every replay: a
// replay played over other data would not follow the same course.
#pragma once

#include <cstdint>

// What one stage's play reads, by name and content: its stage file for the
// difficulty (easy has its own), the enemy, boss, object and tile tables,
// its world's table (the target times that set the rank), and the picture
// header (width, height, format) of every picture the stage set-up loads,
// whose sizes set the hit boxes. A change to another stage's file leaves the
// hash of this one as it was, so a reference run breaks only when its own
// data changes. The shared part is computed once; ForgetDataHash makes the
// next call compute everything again.
std::uint64_t PlayDataHash(int world, int stage, int difficulty);
void ForgetDataHash();
