// The boss and its parts.
#pragma once

struct Boss {
  int active;
};
struct BossPart {
  int active;
};
