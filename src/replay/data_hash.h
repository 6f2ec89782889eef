// The hash of the data files that affect play, stored in every replay: a
// replay played over other data would not follow the same course.
#pragma once

#include <cstdint>

// Every file under "Stage/" (stage maps, tables, scripts) by name and content,
// and the name and picture header (width, height, format) of every PNG under
// "Image/", whose sizes set the hit boxes. Both in name order. Computed on
// the first call and kept; ForgetDataHash makes the next call compute again.
std::uint64_t PlayDataHash();
void ForgetDataHash();
