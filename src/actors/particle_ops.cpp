/*
 * Manages the stage's particle pool. The spawners take a slot, reset it and fill in the fields for
 * one of four shapes. StepParticle moves, grows, turns and fades a particle, and DrawParticle
 * renders it with the kit's brightness, blend and add-layer settings, restoring the defaults
 * afterwards. Slot searches start at stage->particleCursor, which UpdateParticles and
 * DrawParticles reset to 0 each frame. Every spawner returns 0 when refused, and 0 is also a real
 * slot. A particle with a parent follows it and dies with it.
 */
#include "actors/particle_ops.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <numbers>

#include "actors/direction.h"
#include "actors/projectile_checks.h"
#include "actors/projectile_ops.h"
#include "platform/kit.h"
#include "platform/trig.h"
#include "stage/stage_context.h"

namespace {

constexpr int kRectImage = 32;
constexpr int kRectFlashImage = 35;

// The first free slot from the cursor, wrapping once from 99 to 0; the cursor
// stays on the slot handed out. -1 when every slot is in use.
int TakeParticleSlot(StageContext* stage) {
  int slot = stage->particleCursor;
  // A stale cursor outside the pool restarts the search at 0. When every slot is busy, the cursor
  // is reset to 0 before giving up.
  if (slot < 0 || slot >= kParticleCount) slot = 0;
  int wraps = 0;
  while (stage->particles[slot].active != 0) {
    if (++slot == kParticleCount) {
      slot = 0;
      if (++wraps == 2) {
        stage->particleCursor = 0;
        return -1;
      }
    }
  }
  stage->particleCursor = slot;
  return slot;
}

// Takes a slot, clears it and sets what every spawner sets; null when refused.
Particle* NewParticle(StageContext* stage, int image, int shape, float x, float y, float size, float vx, float vy,
                      int* slotOut) {
  // The image index and every float are checked before a slot is taken, so a refused spawn leaves
  // the cursor untouched.
  if (image < 0 || image >= kEffectImageCount) return nullptr;
  if (!AllFinite({x, y, size, vx, vy})) return nullptr;
  int slot = TakeParticleSlot(stage);
  if (slot < 0) return nullptr;
  Particle* p = &stage->particles[slot];
  *p = Particle{};
  p->x = x;
  p->y = y;
  p->active = 1;
  p->image = &stage->effectImages[image];
  p->shape = shape;
  p->size = size;
  p->vx = vx;
  p->vy = vy;
  *slotOut = slot;
  return p;
}

// The colour is ARGB with alpha in the top byte, so 0x7FFFFFFF gives 127.
int Alpha(std::uint32_t colour) { return static_cast<int>(colour >> 24); }

// A pulse: it swells and shrinks by `amplitude` while turning.
int SpawnPulse(StageContext* stage, int image, float x, float y, float size, float amplitude, float rotationDegrees,
               int fade, float vx, float vy, int life, std::uint32_t colour, int additive) {
  if (!AllFinite({amplitude, rotationDegrees})) return 0;
  int slot = 0;
  Particle* p = NewParticle(stage, image, kParticlePulse, x, y, size, vx, vy, &slot);
  if (p) {
    // A pulse stores its amplitude in `angle` and a fixed rotation in radians in `turn`.
    // StepParticle only adds turn to angle for image particles, so a pulse never spins.
    p->angle = amplitude;
    p->turn = DegreesToRadians(rotationDegrees);
    p->fade = fade;
    p->life = life;
    p->colour = colour;
    p->additive = additive;
  }
  return slot;
}

}  // namespace

namespace {

Particle* NewSquare(int image, StageContext* stage, float x, float y, float size, float growth, int fade, float vx,
                    float vy, int life, std::uint32_t colour, int* slot) {
  if (!std::isfinite(growth)) return nullptr;
  Particle* p = NewParticle(stage, image, kParticleSquare, x, y, size, vx, vy, slot);
  if (p) {
    p->growth = growth;
    p->fade = fade;
    p->life = life;
    p->colour = colour;
  }
  return p;
}

Particle* NewImageParticle(StageContext* stage, float x, float y, float size, float growth, float angleDegrees,
                           float turnDegrees, int fade, float vx, float vy, int life, int image, std::uint32_t colour,
                           int* slot) {
  if (!AllFinite({growth, angleDegrees, turnDegrees})) return nullptr;
  Particle* p = NewParticle(stage, image, kParticleImage, x, y, size, vx, vy, slot);
  if (p) {
    p->growth = growth;
    p->angle = DegreesToRadians(angleDegrees);
    p->turn = DegreesToRadians(turnDegrees);
    p->fade = fade;
    p->life = life;
    p->colour = colour;
  }
  return p;
}

Particle* NewRect(StageContext* stage, int image, float x1, float y1, float x2, float y2, float vx, float vy,
                  int* slot) {
  if (!AllFinite({x2, y2})) return nullptr;
  Particle* p = NewParticle(stage, image, kParticleRect, x1, y1, 0, vx, vy, slot);
  if (p) {
    // A rect stores its width and height in `angle` and `turn`. For example, (10, 20)-(50, 30)
    // gives 40 and 10. Its size stays 0 and never grows.
    p->angle = x2 - x1;
    p->turn = y2 - y1;
  }
  return p;
}

}  // namespace

int SpawnParticle(int image, StageContext* stage, float x, float y, float size, float growth, int fade, float vx,
                  float vy, int life, std::uint32_t colour) {
  int slot = 0;
  NewSquare(image, stage, x, y, size, growth, fade, vx, vy, life, colour, &slot);
  return slot;
}

int SpawnGlowParticle(int image, StageContext* stage, float x, float y, float size, float growth, int fade, float vx,
                      float vy, int life, std::uint32_t colour) {
  int slot = 0;
  Particle* p = NewSquare(image, stage, x, y, size, growth, fade, vx, vy, life, colour, &slot);
  // A glow is a square drawn additively in a single layer.
  if (p) p->additive = 1;
  return slot;
}

int SpawnPulseParticle(int image, StageContext* stage, float x, float y, float size, float amplitude,
                       float rotationDegrees, float vx, float vy, std::uint32_t colour) {
  return SpawnPulse(stage, image, x, y, size, amplitude, rotationDegrees, 15, vx, vy, 20, colour, 0);
}

int SpawnPulseParticleEx(StageContext* stage, float x, float y, float size, float amplitude, float rotationDegrees,
                         int fade, float vx, float vy, int life, int image, int additive) {
  return SpawnPulse(stage, image, x, y, size, amplitude, rotationDegrees, fade, vx, vy, life, kParticleWhite, additive);
}

int SpawnImageParticle(StageContext* stage, float x, float y, float size, float growth, float angleDegrees,
                       float turnDegrees, int fade, float vx, float vy, int life, int image, std::uint32_t colour,
                       int additive) {
  int slot = 0;
  Particle* p =
      NewImageParticle(stage, x, y, size, growth, angleDegrees, turnDegrees, fade, vx, vy, life, image, colour, &slot);
  if (p) p->additive = additive;
  return slot;
}

int SpawnImageParticleOnce(StageContext* stage, float x, float y, float size, float growth, float angleDegrees,
                           float turnDegrees, int fade, float vx, float vy, int life, int image, std::uint32_t colour) {
  int slot = 0;
  // This variant leaves additive at 0 from the cleared record.
  NewImageParticle(stage, x, y, size, growth, angleDegrees, turnDegrees, fade, vx, vy, life, image, colour, &slot);
  return slot;
}

int SpawnRectParticle(StageContext* stage, float x1, float y1, float x2, float y2, int fade, float vx, float vy,
                      int life, std::uint32_t colour) {
  int slot = 0;
  Particle* p = NewRect(stage, kRectImage, x1, y1, x2, y2, vx, vy, &slot);
  if (p) {
    p->fade = fade;
    p->life = life;
    p->colour = colour;
  }
  return slot;
}

int SpawnRectFlash(StageContext* stage, float x1, float y1, float x2, float y2, float vx, float vy) {
  int slot = 0;
  Particle* p = NewRect(stage, kRectFlashImage, x1, y1, x2, y2, vx, vy, &slot);
  if (p) {
    p->fade = 12;
    p->life = 24;
    p->colour = kParticleWhite;
    // The flash is drawn additively in two layers, with alpha falling by 12 a frame and ending at
    // its 24th step at the latest.
    p->additive = 2;
  }
  return slot;
}

void AdjustParticle(int slot, StageContext* stage, int code, float value) {
  if (slot < 0 || slot >= kParticleCount) return;
  Particle* p = &stage->particles[slot];
  if (p->active == 0 || !std::isfinite(value)) return;
  switch (code) {
    case kAdjustFade:
      // Cut to a whole number that an int can hold.
      if (value > static_cast<float>(INT_MIN) && value < static_cast<float>(INT_MAX)) p->fade = static_cast<int>(value);
      break;
    // This keeps the direction and sets the speed. A resting particle's zero vector has direction
    // 0, so giving it a speed sends it straight up.
    case kAdjustSpeed: VelocityAlong(value, DirectionRadians(p->vx, p->vy), &p->vx, &p->vy); break;
    case kAdjustDirection:
      // This keeps the speed and sets the direction in degrees. For example, (0, -2) turned to 90
      // becomes vx = -2 and vy about 0, so it moves left.
      VelocityAlong(std::sqrt(p->vx * p->vx + p->vy * p->vy), value * std::numbers::pi / 180.0, &p->vx, &p->vy);
      break;
    case kAdjustOffsetX: p->offsetX = value; break;
    case kAdjustOffsetY: p->offsetY = value; break;
    default: break;
  }
}

bool StepParticle(Particle* p) {
  if (p->parent) {
    ParticleAnchor anchor;
    // The parent is read as a ParticleAnchor copy. While it is active, the particle sits at the
    // parent's position plus its offset and its own velocity is ignored.
    std::memcpy(&anchor, p->parent, sizeof anchor);
    if (anchor.active == 0) {
      p->active = 0;
      return false;
    }
    p->x = anchor.x + p->offsetX;
    p->y = anchor.y + p->offsetY;
  } else {
    p->x += p->vx;
    p->y += p->vy;
  }
  // Only squares and images grow, so a negative growth eventually drives the size below 0 and ends
  // the particle.
  if (p->shape == kParticleSquare || p->shape == kParticleImage) p->size += p->growth;
  if (p->shape == kParticleImage) p->angle += p->turn;
  p->age += 1;
  const int alpha = Alpha(p->colour);
  // A particle ends once its alpha is below its fade. For example, alpha 127 with fade 10 steps
  // 117, 107, ... 7, and then ends.
  if (alpha < p->fade) {
    p->active = 0;
    return false;
  }
  // A negative fade fades in; the alpha stops at full.
  long long faded = static_cast<long long>(alpha) - p->fade;
  // A negative fade raises the alpha, clamped at full: alpha 250 with fade -20 becomes 255.
  if (faded > 255) faded = 255;
  p->colour = (static_cast<std::uint32_t>(faded) << 24) | (p->colour & 0x00FFFFFFu);
  // Age is compared with ==, so a life of 0 or below is never reached. Such a particle ends only
  // by fading to 0, shrinking below 0 or losing its parent.
  if (p->age == p->life || faded == 0 || p->size < 0) {
    p->active = 0;
    return false;
  }
  return true;
}

void DrawParticle(const Particle* p, float cameraX, float cameraY) {
  if (!p->image || p->shape < kParticleSquare || p->shape > kParticleRect) return;
  const int alpha = Alpha(p->colour);
  // The RGB bytes tint the picture through the draw brightness, and the alpha drives the blend.
  kit::SetDrawBrightness((p->colour >> 16) & 0xFF, (p->colour >> 8) & 0xFF, p->colour & 0xFF);
  kit::SetBlendMode(kit::kBlendAlpha, alpha);
  if (p->additive > 0) {
    // Drawn `additive` times over, which the kit sums in one pass.
    kit::SetBlendMode(kit::kBlendAdd, alpha);
    kit::SetAddLayers(p->additive);
  }
  const float px = p->x - cameraX;
  const float py = p->y - cameraY;
  const int picture = p->image->image;
  switch (p->shape) {
    case kParticleSquare: {
      const float s = p->size;
      kit::DrawImageQuadF(px - s, py - s, px + s + 1, py - s, px + s + 1, py + s + 1, px - s, py + s + 1, picture, 1);
      break;
    }
    case kParticlePulse: {
      // Stretches from a square to 1 + amplitude times its height over its
      // life; a life of 0 would divide by zero and stays a square.
      const double phase = p->life != 0 ? std::numbers::pi / 2 * p->age / p->life : 0.0;
      const float k = static_cast<float>(1 + p->angle * Sin(phase));
      const float e = p->size, q = p->size * k;
      const float c = Cos(p->turn), s = Sin(p->turn);
      kit::DrawImageQuadF(px - (c * e + s * q), py - (c * q - s * e), px + 1 + (c * e - s * q), py - (c * q + s * e),
                          px + 1 + (c * e + s * q), py + 1 + (c * q - s * e), px - (c * e - s * q),
                          py + 1 + (c * q + s * e), picture, 1);
      break;
    }
    case kParticleImage:
      // A picture without a width (missing file) has nothing to scale.
      if (p->image->width > 0) {
        // The scale makes the drawn width 2 * size. The angle is negated for drawing.
        kit::DrawImageRotatedF(px, py, p->size * 2.0 / p->image->width, -p->angle, picture, 1, 0);
      }
      break;
    // A rect is stretched from its position to its position plus the stored width and height.
    case kParticleRect: kit::DrawImageStretchedF(px, py, px + p->angle, py + p->turn, picture, 1); break;
  }
  // The kit state is restored so the next draw starts with one layer, full brightness and no
  // blending.
  kit::SetAddLayers(1);
  kit::SetDrawBrightness(255, 255, 255);
  kit::SetBlendMode(kit::kBlendNone, 0);
}

void ClearParticles(StageContext* stage) {
  for (Particle& p : stage->particles) p.active = 0;
  stage->particleCursor = 0;
}

void UpdateParticles(StageContext* stage) {
  // Resetting the cursor means spawns after this pass search from slot 0 again.
  stage->particleCursor = 0;
  for (Particle& p : stage->particles) {
    if (p.active != 0 && StepParticle(&p)) DrawParticle(&p, stage->map.cameraX, stage->map.cameraY);
  }
}

void DrawParticles(StageContext* stage) {
  stage->particleCursor = 0;
  for (const Particle& p : stage->particles) {
    if (p.active != 0) DrawParticle(&p, stage->map.cameraX, stage->map.cameraY);
  }
}
