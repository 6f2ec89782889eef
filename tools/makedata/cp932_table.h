// The decoding tables of code page 932 for the game (src/event/cp932_table.h),
// written as a C++ source from this machine's iconv.
#pragma once

#include <string>

namespace makedata {

// Writes the source to `path`. False, with the reason on standard error, when
// the C library has no CP932 converter, a character falls outside the
// tables' shape, or the file cannot be written.
bool WriteCp932Table(const std::string& path);

}  // namespace makedata
