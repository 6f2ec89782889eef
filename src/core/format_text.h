// The formatter every data-file path is built with.
#pragma once

constexpr int kTextBufferSize = 256;

// printf-style formatting into a 256-byte buffer; longer results are cut to fit
// (always terminated).
void FormatText(char (&buffer)[kTextBufferSize], const char* format, ...) __attribute__((format(printf, 2, 3)));
