/*
 * Formats into the fixed buffer; an encoding error from vsnprintf leaves it empty.
 */
#include "core/format_text.h"

#include <cstdarg>
#include <cstdio>

void FormatText(char (&buffer)[kTextBufferSize], const char* format, ...) {
  va_list args;
  va_start(args, format);
  if (std::vsnprintf(buffer, kTextBufferSize, format, args) < 0) buffer[0] = '\0';
  va_end(args);
}
