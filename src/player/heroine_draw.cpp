// Drawing the heroine: one pose per state, the afterimages of dashes and the
// charge, the brush stroke and the glow of a charge.
#include "platform/kit.h"
#include "player/heroine.h"
#include "player/heroine_internal.h"

namespace {

// playerImages indexes of her poses.
enum Pose {
  kPoseStand1 = 0,
  kPoseStand2 = 1,
  kPoseStand3 = 2,
  kPoseStand4 = 3,
  kPoseAttack2 = 4,
  kPoseJump1 = 5,
  kPoseRun1 = 6,
  kPoseKnockback = 7,
  kPoseAttack1 = 8,
  kPoseAttack5 = 11,
  kPoseRun2 = 12,
  kPoseBrush1 = 13,
  kPoseRun3 = 14,
  kPoseRun4 = 15,
  kPoseBird = 16,
  kPoseThrow1 = 17,
  kPoseThrow2 = 18,
  kPoseThrow3 = 19,
  kPoseBrush2 = 20,
  kPoseBrush3 = 21,
  kPoseBrush4 = 22,
  kPoseBrush5 = 23,
  kPoseJump2 = 24,
  kPoseDash = 25,
  kPoseFox3 = 28,
};

constexpr int kTrailAlpha[kTrailLength] = {200, 160, 120, 80, 40};

struct Camera {
  float x, y;
};

int ImageOf(const ImageInfo* info) { return info != nullptr ? info->image : -1; }
int HalfWidth(const ImageInfo* info) { return info != nullptr ? info->width / 2 : 0; }
int HalfHeight(const ImageInfo* info) { return info != nullptr ? info->height / 2 : 0; }

// Top-left at (x, y) on screen; pictures face right as stored.
void Put(float x, float y, const ImageInfo* pose, bool mirrored) {
  if (mirrored)
    kit::DrawImageMirroredF(x, y, ImageOf(pose), 1);
  else
    kit::DrawImageF(x, y, ImageOf(pose), 1);
}

// Centred on (x, y) using the size of `sizeOf`.
void PutCentred(float x, float y, const ImageInfo* pose, const ImageInfo* sizeOf, bool mirrored, Camera cam) {
  Put(x - HalfWidth(sizeOf) - cam.x, y - HalfHeight(sizeOf) - cam.y, pose, mirrored);
}

// The dash: fading birds along the trail, then the bird at her place.
void DrawDash(const Player* p, Camera cam) {
  const ImageInfo* bird = p->poses[kPoseBird];
  int h = HalfHeight(p->info);
  for (int i = 0; i < kTrailLength; ++i) {
    kit::SetBlendMode(kit::kBlendAlpha, kTrailAlpha[i]);
    Put(p->trailX[i] - 32 - cam.x, p->trailY[i] - h - 32 - cam.y, bird, p->trailFacing[i] != 0);
  }
  kit::SetBlendMode(kit::kBlendNone, 0);
  Put(p->x - 32 - cam.x, p->y - h - 32 - cam.y, bird, p->facing != 0);
}

// The charge: fading afterimages, her dash pose, and a glow behind her.
void DrawCharge(const Player* p, Camera cam) {
  const ImageInfo* dash = p->poses[kPoseDash];
  for (int i = 0; i < kTrailLength; ++i) {
    kit::SetBlendMode(kit::kBlendAlpha, kTrailAlpha[i]);
    PutCentred(p->trailX[i], p->trailY[i], dash, p->info, p->trailFacing[i] != 0, cam);
  }
  kit::SetBlendMode(kit::kBlendNone, 0);
  PutCentred(p->x, p->y, dash, dash, p->facing != 0, cam);
  kit::SetBlendMode(kit::kBlendAdd, 255);
  // Charging left the square is given right to left, which mirrors the glow.
  float gx = p->state == 4 ? p->x - 23 : p->x + 23;
  float half = p->state == 4 ? 64.0f : -64.0f;
  kit::DrawImageStretchedF(gx - half - cam.x, p->y - 64 - cam.y, gx + half - cam.x, p->y + 64 - cam.y,
                           ImageOf(p->glowImage), 1);
  kit::SetBlendMode(kit::kBlendNone, 0);
}

// A pose of the action states, centred with her standing size; looking left it
// is mirrored and drawn 32 pixels further left.
void PutActionPose(const Player* p, int pose, bool left, Camera cam) {
  float shift = left && pose != kPoseStand1 ? 32.0f : 0.0f;
  PutCentred(p->x - shift, p->y, p->poses[pose], p->info, left, cam);
}

void DrawBrush(const Player* p, Camera cam) {
  int t = p->stateFrames;
  bool left = p->state == 11;
  int stroke = -1;
  if (t >= 13)
    stroke = kPoseBrush1;
  else if (t >= 11)
    stroke = kPoseBrush2;
  else if (t >= 7)
    stroke = kPoseBrush3;
  else if (t >= 5)
    stroke = kPoseBrush4;
  else if (t >= 3)
    stroke = kPoseBrush5;
  if (stroke >= 0) {
    float sx = left ? p->x - 50 : p->x + 18;
    Put(sx - cam.x, p->y - 40 - cam.y, p->poses[stroke], left);
  }
  int body;
  if (t > 10)
    body = kPoseAttack1;
  else if (t >= 9)
    body = kPoseAttack2;
  else if (t >= 0)
    body = kPoseAttack5;
  else
    body = kPoseStand1;
  PutActionPose(p, body, left, cam);
}

int ThrowPose(int t) {
  if (t > 10) return kPoseThrow1;
  if (t >= 9) return kPoseThrow2;
  return kPoseThrow3;
}

int RunPose(int age) {
  int a = age % 40;
  if (a <= 10) return kPoseRun1;
  if (a <= 19) return kPoseRun2;
  if (a <= 29) return kPoseRun3;
  return kPoseRun4;
}

int StandPose(int age) { return (age % 88) / 22; }

// Idle, jumping, recovering, leaping and knocked back: half transparent while
// hurt-invulnerable.
void DrawBody(const Player* p, Camera cam) {
  if (p->invulnerable > 0) kit::SetBlendMode(kit::kBlendAlpha, 128);
  bool left = p->facing != 0;
  int s = p->state;
  if (s == kStateIdle && p->walking) {
    const ImageInfo* pose = p->poses[RunPose(p->age)];
    PutCentred(p->x, p->y + 2, pose, pose, left, cam);
  } else {
    int pose;
    if (s == kStateJump)
      pose = p->stateFrames < 19 ? kPoseJump2 : kPoseJump1;
    else if (s >= 102 && s <= 105)
      pose = kPoseKnockback;
    else if ((s == kStateIdle || s == kStateRecovery || s == 14 || s == 15) && p->airborne)
      pose = kPoseJump2;
    else
      pose = StandPose(p->age);
    PutCentred(p->x, p->y + 4, p->poses[pose], p->poses[pose], left, cam);
  }
  if (p->invulnerable > 0) kit::SetBlendMode(kit::kBlendNone, 0);
}

}  // namespace

void DrawHeroine(const Player* player, float cameraX, float cameraY) {
  Camera cam{cameraX, cameraY};
  int s = player->state;
  if (IsDashState(s)) {
    DrawDash(player, cam);
  } else if (s == 4 || s == 5) {
    DrawCharge(player, cam);
  } else if (s == 10 || s == 11) {
    DrawBrush(player, cam);
  } else if (s == 12 || s == 13) {
    PutActionPose(player, ThrowPose(player->stateFrames), s == 13, cam);
  } else if (s == 16 || s == 17) {
    PutActionPose(player, kPoseThrow2, s == 17, cam);
  } else if (s == 18 || s == 19) {
    PutActionPose(player, kPoseFox3, s == 19, cam);
  } else {
    DrawBody(player, cam);
  }
}
