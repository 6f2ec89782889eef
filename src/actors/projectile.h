// Projectiles, beams and the heroine's companions.
#pragma once

struct Projectile {
  int active;
};
struct Beam {
  int active;
};
struct ThrownCompanion {
  int active;
};
struct PullingCompanion {
  int active;
};
struct CalledCompanion {
  int active;
};
