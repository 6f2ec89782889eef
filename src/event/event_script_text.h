// Conversion of data-file text (Shift-JIS, code page 932) into the UTF-8 the
// program draws. Done once when a file is read, never per frame.
#pragma once

// Converts the zero-terminated Shift-JIS text `in` into `out` (outSize bytes,
// always terminated when outSize > 0). A byte that is not valid Shift-JIS
// becomes "?"; text that does not fit is cut at a character boundary. Returns
// the number of bytes written, without the terminator.
int ConvertShiftJisToUtf8(const char* in, char* out, int outSize);
