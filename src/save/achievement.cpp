// Achievement rules and the merges of secrets and achievements.
#include "save/achievement.h"

#include "core/input.h"
#include "stage/stage_context.h"

namespace {

// Action counters: 0 brush, 1 dashes, 2 charge, 3 throw, 4 high leap, 5 pull,
// 6 call, 7 jumps.
constexpr int kAnyAnimal = 0x7F;    // counters 0..6
constexpr int kAnyButBrush = 0x7E;  // 1..6
constexpr int kAnyButDash = 0x7D;   // 0, 2..6
constexpr int kAnyButThrow = 0x77;  // 0..2, 4..6
// Bit i of a mask names action counter i, so kJump (bit 7) is the jumps counter.
constexpr int kDash = 1 << 1, kCharge = 1 << 2, kThrow = 1 << 3, kPull = 1 << 5, kCall = 1 << 6, kJump = 1 << 7;

// True when any counter named in the mask has been used.
bool Used(const StageContext* stage, int mask) {
  for (int i = 0; i < 10; ++i) {
    if ((mask & (1 << i)) != 0 && stage->actionCounters[i] > 0) return true;
  }
  return false;
}

// The block of world 3 stage 3 that must end up in its pit.
constexpr int kPitBlockType = 3;
// A block counts only when it is active, has object type kPitBlockType, and lies inside x
// 1024..1184 and y 800..1040, edges included.
bool BlockInPit(const StageContext* stage) {
  for (const Block& b : stage->blocks) {
    if (b.active != 0 && b.type == &stage->objectTypes[kPitBlockType] && b.x >= 1024 && b.x <= 1184 && b.y >= 800 &&
        b.y <= 1040) {
      return true;
    }
  }
  return false;
}

// Stages where challenge flags 1 and 2 are armed: one bit per stage 1..4,
// indexed by world 1..8.
constexpr unsigned char kFlag1Stages[9] = {0, 0b1111, 0b1111, 0b0011, 0b1011, 0b1111, 0b1101, 0b1011, 0};
constexpr unsigned char kFlag2Stages[9] = {0, 0b0010, 0b1100, 0b1001, 0b1011, 0, 0, 0, 0};

// Reads bit stage - 1 of the world's entry; for example, kFlag1Stages[3] = 0b0011 arms flag 1 on
// stages 1 and 2 of world 3.
bool Armed(const unsigned char table[9], int world, int stage) {
  // A world or stage out of range arms nothing.
  if (world < 1 || world > 8 || stage < 1 || stage > 4) return false;
  return (table[world] >> (stage - 1)) & 1;
}

bool AnySecretActive(const StageContext* stage) {
  for (const Secret& secret : stage->secrets) {
    if (secret.active != 0) return true;
  }
  return false;
}

}  // namespace

void ResetChallenges(StageContext* stage) {
  // Flag 0 is always armed. Flags 1 and 2 are set only on the stages in their tables and are
  // otherwise left as they were.
  stage->challengeFlags[0] = 1;
  if (Armed(kFlag1Stages, stage->world, stage->stage)) stage->challengeFlags[1] = 1;
  if (Armed(kFlag2Stages, stage->world, stage->stage)) stage->challengeFlags[2] = 1;
  for (int& counter : stage->actionCounters) counter = 0;
  stage->challengeBits = 0;
  stage->chainHits = 0;
  stage->challengeMark = 0;
}

void EvaluateSecretChallenges(StageContext* stage) {
  int w = stage->world;
  int s = stage->stage;
  bool allSecretsStage = (w == 3 && s == 3) || (w == 4 && s == 3) || (w == 5 && s >= 1 && s <= 3) ||
                         (w == 6 && s == 2) || (w == 7 && s == 3);
  // All secrets are found when none is still active. Worlds 3 and 5 reward this through flag 2,
  // the other listed stages through flag 1.
  if (allSecretsStage && !AnySecretActive(stage)) {
    if (w == 3 || w == 5) {
      stage->challengeFlags[2] = 1;
    } else {
      stage->challengeFlags[1] = 1;
    }
  }
  if (w == 2 && s == 2 && AnySecretActive(stage)) stage->challengeFlags[1] = 0;
  if (((w == 3 && s == 1) || (w == 4 && s == 1)) && AnySecretActive(stage)) stage->challengeFlags[2] = 0;
  // Keeps flag 2 on world 2 stage 4 only if all three boss-attack bits (1 | 2 | 4 = 7) were set by
  // UpdateAchievementRules.
  if (w == 2 && s == 4 && stage->challengeBits != 7) stage->challengeFlags[2] = 0;
  if (w == 3 && s == 4 && stage->challengeBits == 1) stage->challengeFlags[1] = 1;
  // Runs last, so on difficulty 0 every flag, flag 0 included, is cleared whatever the rules above
  // set.
  if (stage->settings.difficulty == 0) {
    for (unsigned char& flag : stage->challengeFlags) flag = 0;
  }
}

int MergeSecrets(int old, const StageContext* stage) {
  int count = stage->secretCount;
  // Clamped to 0..kSecretCount, so a negative count merges nothing and the loop never reads past
  // secretTaken.
  if (count < 0) count = 0;
  if (count > kSecretCount) count = kSecretCount;
  int merged = 0;
  for (int i = 0; i < count; ++i) {
    // Only the value 1 in secretTaken counts as taken.
    if ((old & (1 << i)) != 0 || stage->secretTaken[i] == 1) merged |= 1 << i;
  }
  return merged;
}

int MergeAchievements(int old, const StageContext* stage) {
  int merged = 0;
  for (int i = 0; i < 8; ++i) {
    // Only flags equal to 1 merge in; bits of old above 7 are dropped.
    if ((old & (1 << i)) != 0 || stage->challengeFlags[i] == 1) merged |= 1 << i;
  }
  return merged;
}

void UpdateAchievementRules(StageContext* stage) {
  const int w = stage->world;
  const int s = stage->stage;
  auto at = [w, s](int world, int stageNumber) { return w == world && s == stageNumber; };
  unsigned char& ach1 = stage->challengeFlags[1];
  unsigned char& ach2 = stage->challengeFlags[2];
  const int gauge = stage->player.commandGauge;
  const int held = stage->keys.held;

  // Stages won without the animals' actions (or some of them).
  if ((at(1, 1) || at(1, 2)) && Used(stage, kAnyAnimal)) ach1 = 0;
  // These rules only clear. Once cleared, a flag stays lost for the attempt unless a setting rule
  // below turns it back on.
  if ((at(1, 4) || at(6, 4) || at(2, 4)) && Used(stage, kAnyButBrush)) ach1 = 0;
  if ((at(4, 1) || at(5, 1)) && Used(stage, kAnyButDash)) ach1 = 0;
  if (at(5, 4) && Used(stage, kAnyButThrow)) ach1 = 0;
  if (at(2, 3) && Used(stage, kJump)) ach2 = 0;
  if (at(4, 4) && Used(stage, kDash)) ach1 = 0;
  if (at(4, 4) && Used(stage, kCall)) ach2 = 0;
  if (at(5, 2) && Used(stage, kPull)) ach1 = 0;
  if (at(3, 1) && Used(stage, kCharge)) ach2 = 0;
  if (at(3, 2) && Used(stage, kCharge)) ach1 = 0;
  if (at(3, 4) && Used(stage, kThrow)) ach2 = 0;

  // The command gauge.
  if (at(1, 1) && gauge >= 10) ach2 = 1;
  if (at(2, 2) && gauge == 0) ach1 = 0;
  if (at(4, 1) && gauge == 0) ach2 = 0;
  if (at(5, 3) && gauge >= 3) ach1 = 0;

  // Chains and kills.
  if (at(7, 3) && stage->chainHits >= 5) ach2 = 1;
  if ((at(3, 1) || at(4, 2) || at(6, 3) || at(7, 2)) && stage->enemyKilled == 1) ach1 = 0;

  // Held keys.
  if (at(1, 2) && (held & (kHeldRight | kHeldLeft | kHeldDown)) != 0) ach2 = 0;
  if (at(1, 3) && (held & kHeldRight) == 0) ach1 = 0;
  if (at(2, 1) && (held & kHeldLeft) != 0) ach1 = 0;
  if (at(2, 3) && (held & kHeldRight) != 0) ach1 = 0;
  if (at(4, 2) && (held & kHeldLeft) != 0) ach2 = 0;
  if (at(6, 1) && (held & kHeldUp) != 0) ach1 = 0;
  if (at(7, 1) && (held & kHeldRight) != 0) ach1 = 0;

  // The block pushed into its pit.
  if (at(3, 3) && BlockInPit(stage)) ach1 = 1;

  // The world 2 boss's special attacks seen: states 2-3, 4-5 and 6-7.
  if (at(2, 4) && stage->boss.active != 0) {
    const int state = stage->boss.state;
    if (state == 2 || state == 3) stage->challengeBits |= 1;
    if (state == 4 || state == 5) stage->challengeBits |= 2;
    if (state == 6 || state == 7) stage->challengeBits |= 4;
  }

  if (at(7, 4) && stage->challengeMark == 1) ach1 = 0;
}
