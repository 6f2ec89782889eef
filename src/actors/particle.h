// Particles and effects.
#pragma once

struct Particle {
  int active;
};
