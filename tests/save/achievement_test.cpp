/*
 * Tests the achievement logic of a single stage. MergeSecrets and MergeAchievements fold the
 * secrets taken and the flags held on a stage into a stored bit mask. UpdateAchievementRules
 * clears or sets challengeFlags and challengeBits by rules that belong to one world and stage.
 * Every case starts from FreshStage, which zeroes one shared static StageContext and sets a
 * middling gauge, so a stage reference is only good until the next FreshStage call. Rule cases
 * come from a table: Arm sets the watched value, a setup lambda creates the condition and one
 * update runs. The same state is then replayed on world 8 stage 1, where the value must not
 * change.
 */
#include "save/achievement.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/input.h"
#include "stage/stage_context.h"

namespace {

// Hands back the same static context on every call and wipes it with memset first, so a reference
// held from an earlier call is reset too.
StageContext& FreshStage(int world, int stage) {
  static StageContext ctx;
  std::memset(&ctx, 0, sizeof ctx);
  ctx.world = world;
  ctx.stage = stage;
  ctx.player.commandGauge = 5;  // neither empty nor full
  return ctx;
}

// ---- Merges -------------------------------------------------------------------------

struct SecretMergeCase {
  int old;
  int count;
  const char* taken;  // one digit per secretTaken entry
  int expected;
};

// Old bits below the count are kept and each secretTaken entry equal to 1 adds its bit. In {0x01,
// 3, "010"}, bit 1 is taken and old bit 0 stays, giving 0x03. In {0xFF, 3, "000"}, bits 3 and up
// are cleared, giving 0x07.
TEST(MergeSecrets, KeepsOnlyBitsBelowTheCount) {
  const SecretMergeCase cases[] = {
      {0x00, 3, "000", 0x00},
      {0x01, 3, "010", 0x03},
      {0x20, 3, "100", 0x01},  // a stored bit 5 of a three-secret stage is cleared
      {0xFF, 3, "000", 0x07},
      {0x00, 8, "11111111", 0xFF},
      {0x00, 0, "1", 0x00},  // no secrets: nothing kept
      {0x00, 10, "0000000001", 0x200},
      {0xFFF, 40, "", 0x3FF},  // a count past the ten secret records is held to ten
      {0xFF, -2, "", 0x00},
      {0x00, 4, "2000", 0x00},  // only the value 1 means taken
  };
  for (const SecretMergeCase& c : cases) {
    StageContext& stage = FreshStage(1, 1);
    stage.secretCount = c.count;
    // Stops at the end of the digit string or at kSecretCount, so an empty string leaves every
    // secretTaken entry at zero, as FreshStage set it.
    for (int i = 0; c.taken[i] != '\0' && i < kSecretCount; ++i) {
      stage.secretTaken[i] = static_cast<unsigned char>(c.taken[i] - '0');
    }
    EXPECT_EQ(MergeSecrets(c.old, &stage), c.expected)
        << "old " << c.old << " count " << c.count << " taken " << c.taken;
  }
}

// The result is the low eight bits of the old mask, ORed with bit i for each challengeFlags[i]
// equal to 1. For example, 0x1F0 with flag 0 gives 0xF0 | 0x01 = 0xF1.
TEST(MergeAchievements, OrsTheEightFlags) {
  struct Case {
    int old;
    const char* flags;  // eight entries
    int expected;
  };
  const Case cases[] = {
      {0x00, "00000000", 0x00}, {0x05, "01000000", 0x07},
      {0x00, "11111111", 0xFF}, {0x1F0, "10000000", 0xF1},  // bits above 7 are dropped
      {0x00, "00000002", 0x00},                             // only the value 1 means held
  };
  for (const Case& c : cases) {
    StageContext& stage = FreshStage(1, 1);
    for (int i = 0; i < 8; ++i) stage.challengeFlags[i] = static_cast<unsigned char>(c.flags[i] - '0');
    EXPECT_EQ(MergeAchievements(c.old, &stage), c.expected) << c.flags;
  }
}

// ---- Rules --------------------------------------------------------------------------

constexpr int kBits = -1;  // the case checks challengeBits instead of a flag

// One rule: the stage it applies on, a setup that creates the triggering state, which value is
// watched, and that value before and after one update.
struct RuleCase {
  const char* name;
  int world, stage;
  void (*setup)(StageContext*);
  int flag;  // 1, 2 or kBits
  int before, after;
};

void PlaceBlock(StageContext* s, int type, float x, float y) {
  s->blocks[5].active = 1;
  s->blocks[5].type = &s->objectTypes[type];
  s->blocks[5].x = x;
  s->blocks[5].y = y;
}

// The boss rule is exercised only through active and state; InactiveBoss sets a state and then
// clears active to show that both are needed.
void BossInState(StageContext* s, int state) {
  s->boss.active = 1;
  s->boss.state = state;
}

// Most cases show that one use of an action on the named stage drops the flag from 1 to 0, and the
// Allowed cases show that the same action leaves the flag alone on another stage. A full gauge of
// 10 sets flag 2 on W1S1 and 9 does not. On W5S3 a gauge of 3 clears flag 1 but 2 keeps it. Five
// chain hits on W7S3 set flag 2 and four do not. An enemyKilled of 2 is not treated like 1.
const RuleCase kRuleCases[] = {
    {"BrushOnW1S1", 1, 1, [](StageContext* s) { s->actionCounters[0] = 1; }, 1, 1, 0},
    {"CallOnW1S2", 1, 2, [](StageContext* s) { s->actionCounters[6] = 2; }, 1, 1, 0},
    {"JumpsAreNoAnimalOnW1S1", 1, 1, [](StageContext* s) { s->actionCounters[7] = 9; }, 1, 1, 1},
    {"DashOnW1S4", 1, 4, [](StageContext* s) { s->actionCounters[1] = 1; }, 1, 1, 0},
    {"ThrowOnW2S4", 2, 4, [](StageContext* s) { s->actionCounters[3] = 1; }, 1, 1, 0},
    {"CallOnW6S4", 6, 4, [](StageContext* s) { s->actionCounters[6] = 1; }, 1, 1, 0},
    {"BrushAllowedOnW1S4", 1, 4, [](StageContext* s) { s->actionCounters[0] = 3; }, 1, 1, 1},
    {"BrushOnW4S1", 4, 1, [](StageContext* s) { s->actionCounters[0] = 1; }, 1, 1, 0},
    {"ChargeOnW5S1", 5, 1, [](StageContext* s) { s->actionCounters[2] = 1; }, 1, 1, 0},
    {"DashAllowedOnW4S1", 4, 1, [](StageContext* s) { s->actionCounters[1] = 4; }, 1, 1, 1},
    {"LeapOnW5S4", 5, 4, [](StageContext* s) { s->actionCounters[4] = 1; }, 1, 1, 0},
    {"ThrowAllowedOnW5S4", 5, 4, [](StageContext* s) { s->actionCounters[3] = 1; }, 1, 1, 1},
    {"JumpOnW2S3", 2, 3, [](StageContext* s) { s->actionCounters[7] = 1; }, 2, 1, 0},
    {"DashOnW4S4", 4, 4, [](StageContext* s) { s->actionCounters[1] = 1; }, 1, 1, 0},
    {"CallOnW4S4", 4, 4, [](StageContext* s) { s->actionCounters[6] = 1; }, 2, 1, 0},
    {"PullOnW5S2", 5, 2, [](StageContext* s) { s->actionCounters[5] = 1; }, 1, 1, 0},
    {"ChargeOnW3S1", 3, 1, [](StageContext* s) { s->actionCounters[2] = 1; }, 2, 1, 0},
    {"ChargeOnW3S2", 3, 2, [](StageContext* s) { s->actionCounters[2] = 1; }, 1, 1, 0},
    {"ThrowOnW3S4", 3, 4, [](StageContext* s) { s->actionCounters[3] = 1; }, 2, 1, 0},
    {"FullGaugeOnW1S1", 1, 1, [](StageContext* s) { s->player.commandGauge = 10; }, 2, 0, 1},
    {"GaugeNineOnW1S1", 1, 1, [](StageContext* s) { s->player.commandGauge = 9; }, 2, 0, 0},
    {"EmptyGaugeOnW2S2", 2, 2, [](StageContext* s) { s->player.commandGauge = 0; }, 1, 1, 0},
    {"EmptyGaugeOnW4S1", 4, 1, [](StageContext* s) { s->player.commandGauge = 0; }, 2, 1, 0},
    {"GaugeThreeOnW5S3", 5, 3, [](StageContext* s) { s->player.commandGauge = 3; }, 1, 1, 0},
    {"GaugeTwoOnW5S3", 5, 3, [](StageContext* s) { s->player.commandGauge = 2; }, 1, 1, 1},
    {"FiveChainHitsOnW7S3", 7, 3, [](StageContext* s) { s->chainHits = 5; }, 2, 0, 1},
    {"FourChainHitsOnW7S3", 7, 3, [](StageContext* s) { s->chainHits = 4; }, 2, 0, 0},
    {"KillOnW3S1", 3, 1, [](StageContext* s) { s->enemyKilled = 1; }, 1, 1, 0},
    {"KillOnW4S2", 4, 2, [](StageContext* s) { s->enemyKilled = 1; }, 1, 1, 0},
    {"KillOnW6S3", 6, 3, [](StageContext* s) { s->enemyKilled = 1; }, 1, 1, 0},
    {"KillOnW7S2", 7, 2, [](StageContext* s) { s->enemyKilled = 1; }, 1, 1, 0},
    {"KilledTwoIsNotOneOnW3S1", 3, 1, [](StageContext* s) { s->enemyKilled = 2; }, 1, 1, 1},
    {"DownOnW1S2", 1, 2, [](StageContext* s) { s->keys.held = kHeldDown; }, 2, 1, 0},
    {"LeftOnW1S2", 1, 2, [](StageContext* s) { s->keys.held = kHeldLeft | kHeldZ; }, 2, 1, 0},
    {"UpAllowedOnW1S2", 1, 2, [](StageContext* s) { s->keys.held = kHeldUp; }, 2, 1, 1},
    {"RightReleasedOnW1S3", 1, 3, [](StageContext* s) { s->keys.held = kHeldZ; }, 1, 1, 0},
    {"RightHeldOnW1S3", 1, 3, [](StageContext* s) { s->keys.held = kHeldRight | kHeldZ; }, 1, 1, 1},
    {"LeftOnW2S1", 2, 1, [](StageContext* s) { s->keys.held = kHeldLeft; }, 1, 1, 0},
    {"RightOnW2S3", 2, 3, [](StageContext* s) { s->keys.held = kHeldRight; }, 1, 1, 0},
    {"LeftOnW4S2", 4, 2, [](StageContext* s) { s->keys.held = kHeldLeft; }, 2, 1, 0},
    {"UpOnW6S1", 6, 1, [](StageContext* s) { s->keys.held = kHeldUp; }, 1, 1, 0},
    {"RightOnW7S1", 7, 1, [](StageContext* s) { s->keys.held = kHeldRight; }, 1, 1, 0},
    {"BlockInPitCorner", 3, 3, [](StageContext* s) { PlaceBlock(s, 3, 1024.0f, 800.0f); }, 1, 0, 1},
    {"BlockInPitFarCorner", 3, 3, [](StageContext* s) { PlaceBlock(s, 3, 1184.0f, 1040.0f); }, 1, 0, 1},
    {"BlockRightOfPit", 3, 3, [](StageContext* s) { PlaceBlock(s, 3, 1184.5f, 900.0f); }, 1, 0, 0},
    {"BlockAbovePit", 3, 3, [](StageContext* s) { PlaceBlock(s, 3, 1100.0f, 799.0f); }, 1, 0, 0},
    {"OtherBlockTypeInPit", 3, 3, [](StageContext* s) { PlaceBlock(s, 2, 1100.0f, 900.0f); }, 1, 0, 0},
    {"InactiveBlockInPit", 3, 3,
     [](StageContext* s) {
       PlaceBlock(s, 3, 1100.0f, 900.0f);
       // Position and type still lie inside the pit, so only the active check can reject this
       // block.
       s->blocks[5].active = 0;
     },
     1, 0, 0},
    {"BossState2", 2, 4, [](StageContext* s) { BossInState(s, 2); }, kBits, 0, 1},
    {"BossState5", 2, 4, [](StageContext* s) { BossInState(s, 5); }, kBits, 1, 3},
    {"BossState7", 2, 4, [](StageContext* s) { BossInState(s, 7); }, kBits, 0, 4},
    {"BossState1", 2, 4, [](StageContext* s) { BossInState(s, 1); }, kBits, 0, 0},
    {"BossState8", 2, 4, [](StageContext* s) { BossInState(s, 8); }, kBits, 0, 0},
    {"InactiveBoss", 2, 4,
     [](StageContext* s) {
       BossInState(s, 3);
       // State 3 is set but the boss is inactive, so no bit may be set; the state cases show state
       // 2 setting bit 0, state 5 ORing bit 1 into 1 to give 3, state 7 setting bit 2, and states
       // 1 and 8 changing nothing.
       s->boss.active = 0;
     },
     kBits, 0, 0},
    {"MarkOnW7S4", 7, 4, [](StageContext* s) { s->challengeMark = 1; }, 1, 1, 0},
};

void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

class AchievementRuleTest : public ::testing::TestWithParam<RuleCase> {};

// Reads whichever value the case watches: the bit mask for kBits, otherwise the flag at that
// index.
int Observed(const StageContext& s, int flag) { return flag == kBits ? s.challengeBits : s.challengeFlags[flag]; }

void Arm(StageContext* s, const RuleCase& c) {
  if (c.flag == kBits) {
    s->challengeBits = c.before;
  } else {
    s->challengeFlags[c.flag] = static_cast<unsigned char>(c.before);
  }
}

// Each rule is checked twice. On its own stage the value goes from before to after, and with the
// same setup on world 8 stage 1 it must stay at before. FreshStage reuses one context, so the
// first reference turns stale once elsewhere is taken, which is why its check comes first.
TEST_P(AchievementRuleTest, AppliesOnItsStageOnly) {
  const RuleCase& c = GetParam();
  StageContext& stage = FreshStage(c.world, c.stage);
  Arm(&stage, c);
  c.setup(&stage);
  UpdateAchievementRules(&stage);
  EXPECT_EQ(Observed(stage, c.flag), c.after);

  // The same state on a stage without rules changes nothing.
  StageContext& elsewhere = FreshStage(8, 1);
  Arm(&elsewhere, c);
  c.setup(&elsewhere);
  UpdateAchievementRules(&elsewhere);
  EXPECT_EQ(Observed(elsewhere, c.flag), c.before);
}

INSTANTIATE_TEST_SUITE_P(Rules, AchievementRuleTest, ::testing::ValuesIn(kRuleCases),
                         [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

// Covers all 32 stages of worlds 1 to 8. Flag 0 starts at 1 and must stay, flag 2 starts at 0 and
// must stay, and no boss is active, so challengeBits stays 0.
TEST(AchievementRules, QuietPlayKeepsEveryFlag) {
  // Nothing used, a gauge of 2, Right held: no stage loses or gains a flag,
  // except where holding Right is what loses it.
  for (int world = 1; world <= 8; ++world) {
    for (int s = 1; s <= 4; ++s) {
      StageContext& stage = FreshStage(world, s);
      stage.player.commandGauge = 2;
      stage.keys.held = kHeldRight;
      stage.challengeFlags[0] = 1;
      stage.challengeFlags[1] = 1;
      stage.challengeFlags[2] = 0;
      UpdateAchievementRules(&stage);
      // Among the rule cases, only W2S3 and W7S1 have a rule on Right, so only these two stages
      // lose flag 1 here.
      const bool rightBreaks = (world == 2 && s == 3) || (world == 7 && s == 1);
      EXPECT_EQ(stage.challengeFlags[0], 1) << world << "-" << s;
      EXPECT_EQ(stage.challengeFlags[1], rightBreaks ? 0 : 1) << world << "-" << s;
      EXPECT_EQ(stage.challengeFlags[2], 0) << world << "-" << s;
      EXPECT_EQ(stage.challengeBits, 0);
    }
  }
}

// Holding Right for 300 frames while Z toggles keeps flag 1. One frame with nothing held clears
// it, and 60 later frames of Right do not bring it back, so the loss lasts until the stage is set
// up again.
TEST(AchievementRules, ReleasingRightOnceLosesW1S3ForTheRun) {
  StageContext& stage = FreshStage(1, 3);
  stage.challengeFlags[1] = 1;
  for (int frame = 0; frame < 300; ++frame) {
    stage.keys.held = kHeldRight | (frame % 2 == 0 ? kHeldZ : 0);
    UpdateAchievementRules(&stage);
  }
  EXPECT_EQ(stage.challengeFlags[1], 1);
  stage.keys.held = 0;
  UpdateAchievementRules(&stage);
  for (int frame = 0; frame < 60; ++frame) {
    stage.keys.held = kHeldRight;
    UpdateAchievementRules(&stage);
  }
  EXPECT_EQ(stage.challengeFlags[1], 0);
}

}  // namespace
