#include "event/text_wrap.h"

#include <cstring>

namespace {

// Rows of one line (no line break in it) from `offset`, appended from rows[count].
int WrapLine(const char* text, int offset, int length, int room, TextFit fit, TextRow* rows, int maxRows, int count) {
  const int end = offset + length;
  int start = offset;
  for (;;) {
    const int rest = end - start;
    int take = room < 0 ? rest : fit(text + start, rest, room);
    int next = start + take;  // where the following row starts
    if (take < rest) {
      // The last space within what fits ends the row; the spaces are dropped.
      int space = -1;
      for (int i = start + take; i > start; --i) {
        if (text[i] == ' ') {
          space = i;
          break;
        }
      }
      if (space > start) {
        take = space - start;
        while (take > 0 && text[start + take - 1] == ' ') --take;
        next = space;
        while (next < end && text[next] == ' ') ++next;
      } else if (take == 0) {
        // Not even one character fits: it stands alone rather than vanish.
        take = 1;
        while (start + take < end && (static_cast<unsigned char>(text[start + take]) & 0xC0) == 0x80) ++take;
        next = start + take;
      }
    }
    if (count < maxRows) rows[count] = {start, take};
    ++count;
    if (next >= end) return count;
    start = next;
  }
}

}  // namespace

int WrapText(const char* text, int room, TextFit fit, TextRow* rows, int maxRows) {
  int count = 0;
  int start = 0;
  for (;;) {
    const char* lineEnd = std::strchr(text + start, '\n');
    const int length =
        lineEnd != nullptr ? static_cast<int>(lineEnd - (text + start)) : static_cast<int>(std::strlen(text + start));
    if (length == 0) {
      if (count < maxRows) rows[count] = {start, 0};
      ++count;
    } else {
      count = WrapLine(text, start, length, room, fit, rows, maxRows, count);
    }
    if (lineEnd == nullptr) return count;
    start += length + 1;
  }
}
