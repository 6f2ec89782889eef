// Particles: the record. The operations are in actors/particle_ops.h and the
// named hit effects in actors/particle_effects.h.
#pragma once

#include <cstdint>

#include "core/image_info.h"

// Particle::shape
enum ParticleShape {
  kParticleSquare = 0,  // square of half side `size`
  kParticlePulse = 1,   // rectangle stretching over its life, turned by `turn`
  kParticleImage = 2,   // picture scaled to 2 * size wide, turned by `angle`
  kParticleRect = 3,    // picture stretched over angle x turn pixels from (x, y)
};

// What a particle can follow: any record that begins with these three fields
// in this order (a boss part does). Read through memcpy, never through a cast.
struct ParticleAnchor {
  float x, y;
  int active;
};

// One of the 100 StageContext::particles.
struct Particle {
  float x, y;  // centre; the top-left corner in shape 3
  int active;
  const ImageInfo* image;  // an effectImages record
  int age;                 // frames since spawn
  float vx, vy;            // ignored while attached
  float growth;            // added to size every frame (shapes 0 and 2)
  int fade;                // subtracted from the alpha every frame
  int life;                // ends when age reaches it
  std::uint32_t colour;    // 0xAARRGGBB; red, green and blue tint the picture
  int shape;               // ParticleShape
  float size;              // half side (0, 1) or half drawn width (2)
  float angle;             // 1: pulse amplitude; 2: rotation, radians; 3: width
  float turn;              // 1: rotation, radians; 2: radians per frame; 3: height
  int additive;            // <= 0: once with alpha; n > 0: n times additively
  const void* parent;      // null, or a record starting like ParticleAnchor
  float offsetX, offsetY;  // offset from the parent
};
