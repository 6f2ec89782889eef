// Decoding tables of code page 932 (the Shift-JIS of the data files), made on
// the build machine by `tovela-makedata --cp932-table` from its C library's
// converter, so that every target decodes the same bytes the same way.
#pragma once

#include <cstdint>

// A byte that is a whole character: its code point; 0 for a lead byte of a
// pair and for a byte that is no character.
extern const std::uint16_t kCp932Single[256];

// Pairs: lead bytes kCp932FirstLead..kCp932LastLead, trail bytes
// kCp932FirstTrail..kCp932LastTrail; the code point, 0 for no character.
constexpr int kCp932FirstLead = 0x81;
constexpr int kCp932LastLead = 0xFC;
constexpr int kCp932FirstTrail = 0x40;
constexpr int kCp932LastTrail = 0xFC;
constexpr int kCp932Leads = kCp932LastLead - kCp932FirstLead + 1;
constexpr int kCp932Trails = kCp932LastTrail - kCp932FirstTrail + 1;
extern const std::uint16_t kCp932Double[kCp932Leads][kCp932Trails];
