#include "actors/companion_ops.h"

#include <cmath>
#include <numbers>

#include "actors/direction.h"
#include "actors/particle_ops.h"
#include "core/random.h"
#include "core/sound.h"
#include "platform/kit.h"
#include "stage/stage_context.h"
#include "stage/tile_map.h"

namespace {

constexpr int kThrownType = 1;
constexpr int kSlidingType = 2;
constexpr int kPullingType = 3;
constexpr int kCalledType = 4;
constexpr int kCalledActType = 5;
constexpr int kLeaveSmokeImage = 38;

// A caught companion comes within 20 pixels of the heroine (squared).
constexpr float kCatchDistanceSq = 400;
constexpr float kReturnSpeed = 20;
// The pulling companion is back with her within 8 pixels across.
constexpr float kPullCatchX = 8;
constexpr float kPullSpeed = 3;

struct Box {
  float left, top, right, bottom;
};

Box BoxOf(const ImageInfo* image) {
  if (!image) return {0, 0, 0, 0};
  return {static_cast<float>(image->boxLeft), static_cast<float>(image->boxTop), static_cast<float>(image->boxRight),
          static_cast<float>(image->boxBottom)};
}

bool OutsideMap(const StageContext* stage, float x, float y) {
  return y > stage->map.height * kTileSize || x > stage->map.width * kTileSize || y < 0 || x < 0;
}

// Sets the velocity of the held block, if the companion holds an active one.
void SetHeldBlockVelocity(StageContext* stage, int block, float vx, float vy) {
  if (block < 0 || block >= kBlockCount) return;
  Block* b = &stage->blocks[block];
  if (b->active == 0) return;
  b->vx = vx;
  b->vy = vy;
}

// Draws a picture centred on (x, y), mirrored or not; the halves are whole
// pixels, so an odd-sized picture sits half a pixel left and up.
void DrawCentred(const ImageInfo* image, float x, float y, bool mirrored) {
  if (!image) return;
  const int halfWidth = image->width / 2;
  const int halfHeight = image->height / 2;
  const float left = x - static_cast<float>(halfWidth);
  const float top = y - static_cast<float>(halfHeight);
  if (mirrored) {
    kit::DrawImageMirroredF(left, top, image->image, 1);
  } else {
    kit::DrawImageF(left, top, image->image, 1);
  }
}

}  // namespace

void LaunchThrownCompanion(StageContext* stage, float x, float y, int leftward, int damage) {
  ThrownCompanion* c = &stage->thrownCompanion;
  *c = ThrownCompanion{};
  c->x = x;
  c->y = y;
  c->state = kThrownFlyingOut;
  c->image = &stage->enemyTypes[kThrownType];
  c->leftward = leftward;
  c->damage = damage;
}

void SendPullingCompanion(StageContext* stage, float x, float y, int leftward) {
  PullingCompanion* c = &stage->pullingCompanion;
  *c = PullingCompanion{};
  c->x = x;
  c->y = y;
  c->state = kPullingSliding;
  c->image = &stage->enemyTypes[kSlidingType];
  c->leftward = leftward;
  c->block = -1;
  c->pullImage = &stage->enemyTypes[kPullingType];
}

void PlaceCalledCompanion(StageContext* stage, float x, float y, int leftward) {
  CalledCompanion* c = &stage->calledCompanion;
  *c = CalledCompanion{};
  c->x = x;
  c->y = y;
  c->state = kCalledArriving;
  c->image = &stage->enemyTypes[kCalledType];
  c->leftward = leftward;
  c->actImage = &stage->enemyTypes[kCalledActType];
}

bool StepThrownCompanion(StageContext* stage, float heroineX, float heroineY, bool scripted) {
  ThrownCompanion* c = &stage->thrownCompanion;
  if (c->state == kThrownFlyingOut) {
    // Level for 20 frames, then dipping a whole pixel more every 5 frames.
    c->vx = c->leftward ? -5.0f : 5.0f;
    const int dip = c->age <= 20 ? 0 : (c->age - 20) / 5;  // whole pixels
    c->vy = static_cast<float>(dip);
    const Box box = BoxOf(c->image);
    const int contact =
        QueryContacts(stage, Vec2{c->x, c->y}, Vec2{c->vx, c->vy}, box.left, box.top, box.right, box.bottom);
    if (contact != 0 || OutsideMap(stage, c->x, c->y)) {
      if (scripted) {
        c->state = kThrownAbsent;
        return false;
      }
      c->state = kThrownReturning;
    }
  }
  if (c->state == kThrownReturning && !scripted) {
    const float dx = heroineX - c->x;
    const float dy = heroineY - c->y;
    const float distanceSq = dx * dx + dy * dy;
    if (!(distanceSq >= kCatchDistanceSq)) {  // also catches a position that is not a number
      c->state = kThrownAbsent;
      return false;
    }
    const float distance = std::sqrt(distanceSq);
    c->vx = kReturnSpeed * dx / distance;
    c->vy = kReturnSpeed * dy / distance;
  }
  c->x += c->vx;
  c->y += c->vy;
  c->age += 1;
  c->spinDegrees += 30;
  return true;
}

bool StepPullingCompanion(StageContext* stage, float heroineX) {
  PullingCompanion* c = &stage->pullingCompanion;
  if (c->state == kPullingSliding) {
    // Slides out, slows down, stops near age 17 and slides back to her.
    const double speed = 20 - 1.2 * c->age;
    c->vx = static_cast<float>(c->leftward ? -speed : speed);
    c->vy = 0;
    const Box box = BoxOf(c->image);
    const int hit = FindBlockHit(stage, Vec2{c->x, c->y}, Vec2{c->vx, c->vy}, box.left, box.top, box.right, box.bottom);
    if (hit >= 0) {
      c->state = kPullingBlock;
      c->block = hit;
      PlaySe(kSeGrab);
    }
    if (c->age > 16 && std::fabs(heroineX - c->x) <= kPullCatchX) {
      SetHeldBlockVelocity(stage, c->block, 0, 0);
      c->state = kPullingAbsent;
      return false;
    }
  }
  if (c->state == kPullingBlock) {
    // Drags the block back towards her.
    c->vx = c->leftward ? kPullSpeed : -kPullSpeed;
    c->vy = 0;
    SetHeldBlockVelocity(stage, c->block, c->vx, c->vy);
    if (std::fabs(heroineX - c->x) <= kPullCatchX) {
      SetHeldBlockVelocity(stage, c->block, 0, 0);
      c->state = kPullingAbsent;
      return false;
    }
  }
  // One that missed her (she was knocked away meanwhile) would slide on for
  // ever and keep her from sending it again: it is gone once it leaves the map.
  if (stage->map.width > 0 && (c->x < 0 || c->x > stage->map.width * kTileSize)) {
    SetHeldBlockVelocity(stage, c->block, 0, 0);
    c->state = kPullingAbsent;
    return false;
  }
  c->x += c->vx;
  c->y += c->vy;
  c->age += 1;
  return true;
}

bool StepCalledCompanion(StageContext* stage) {
  CalledCompanion* c = &stage->calledCompanion;
  if (c->state == kCalledArriving && c->counter >= 10) {
    c->state = kCalledActing;
    c->counter = 0;
  } else if (c->state == kCalledActing && c->counter >= 40) {
    c->state = kCalledLeaving;
    c->counter = 0;
  } else if (c->state == kCalledLeaving) {
    if (c->counter == 1) {
      // Three puffs of smoke rising from its feet as it leaves.
      for (int i = 0; i < 3; ++i) {
        const float vx = static_cast<float>(GameRand() % 200 - 100) / 100.0f;
        SpawnImageParticleOnce(stage, c->x, c->y + 32, 32, 0, 0, 0, 10, vx, -2, 24, kLeaveSmokeImage, kParticleWhite);
      }
    }
    if (c->counter >= 15) {
      c->state = kCalledAbsent;
      return false;
    }
  }
  c->x += c->vx;
  c->y += c->vy;
  c->counter += 1;
  return true;
}

void DrawThrownCompanion(const ThrownCompanion* c, float cameraX, float cameraY) {
  if (!c->image) return;
  kit::DrawImageRotatedF(c->x - cameraX, c->y - cameraY, 1.0, -c->spinDegrees * std::numbers::pi / 180.0,
                         c->image->image, 1, 0);
}

void DrawPullingCompanion(const PullingCompanion* c, float cameraX, float cameraY) {
  // The pictures face right; they are mirrored while it moves left.
  bool mirrored = false;
  if (c->state == kPullingSliding) mirrored = c->leftward ? c->age <= 16 : c->age > 16;
  if (c->state == kPullingBlock) mirrored = c->leftward == 0;
  DrawCentred(c->state == kPullingBlock ? c->pullImage : c->image, c->x - cameraX, c->y - cameraY, mirrored);
}

void DrawCalledCompanion(const CalledCompanion* c, float cameraX, float cameraY) {
  // The pictures face left; it fades out while leaving.
  const bool leaving = c->state == kCalledLeaving;
  if (leaving) {
    int alpha = 255 - 17 * c->counter;
    if (alpha < 0) alpha = 0;
    kit::SetBlendMode(kit::kBlendAlpha, alpha);
  }
  DrawCentred(c->state == kCalledActing ? c->actImage : c->image, c->x - cameraX, c->y - cameraY, c->leftward == 0);
  if (leaving) kit::SetBlendMode(kit::kBlendNone, 0);
}
