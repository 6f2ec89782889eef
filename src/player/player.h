// The heroine.
#pragma once

struct Player {
  int active;
};
