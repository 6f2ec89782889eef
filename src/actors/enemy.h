// Enemies.
#pragma once

struct Enemy {
  int active;
};
