// Breaking a text into rows that fit a width: at each line break, and where a
// line is too wide, at its last space that fits (so English words stay whole)
// or, in a word too wide on its own or a line without spaces, after its last
// character that fits. Pure: the width of text comes from the caller, so the
// data generator breaks texts exactly as the game does.
#pragma once

// How many bytes of text[0..length) fit in `room` pixels, whole characters
// only.
using TextFit = int (*)(const char* text, int length, int room);

struct TextRow {
  int offset;  // into the text
  int length;  // bytes, without the space or line break the row ends at
};

// Fills up to maxRows rows of `text` and returns how many there are in all.
// A line that fits (and every line when room < 0) is one row as it stands.
int WrapText(const char* text, int room, TextFit fit, TextRow* rows, int maxRows);
