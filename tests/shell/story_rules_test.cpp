// The pure rules of the results and events: the rank of a clear, the stage
// the map opens at afterwards, and the animals that join in the events.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "save/save_data.h"
#include "shell/results.h"
#include "shell/story_scenes.h"
#include "stage/stage_context.h"

namespace {

// rank counts from 0 for S, so 1 is A, 2 is B and 3 is C, as the case comments read.
struct RankCase {
  int timeMs, target, misses;
  int rank;
};

TEST(ComputeRankTest, TimeAgainstTargetAndMissCaps) {
  // The time limits are the target, 1.2 times it and 1.5 times it: with target 60000, 72000 is
  // still A and 72001 is B. Misses only cap the rank and never raise it, and the last case, about
  // 1.43 times its target, stays B.
  const RankCase cases[] = {
      {60000, 60000, 0, 0},  // on the target
      {60000, 60000, 5, 0},  // five misses still S
      {60000, 60000, 6, 1},  // more than 5 misses: at best A
      {10, 60000, 10, 1},
      {10, 60000, 11, 2},   // more than 10 misses: at best B
      {10, 60000, 999, 2},  // misses alone never give C
      {60001, 60000, 0, 1},
      {72000, 60000, 0, 1},  // 1.2 x target
      {72001, 60000, 0, 2},
      {90000, 60000, 0, 2},  // 1.5 x target
      {90001, 60000, 0, 3},
      {90001, 60000, 11, 3},
      {0, 0, 0, 0},  // no target known
      {1, 0, 0, 3},
      // The products are taken in floating point: no overflow near INT_MAX.
      {2147483647, 1500000000, 0, 2},
  };
  for (const RankCase& c : cases) {
    EXPECT_EQ(ComputeRank(c.timeMs, c.target, c.misses), c.rank)
        << c.timeMs << " ms, target " << c.target << ", " << c.misses << " misses";
  }
}

// Shared by the rule tests below. Each test sets the fields it reads before every call, since
// NextStageSlot writes world back and GiveAnimal writes the animal slots.
StageContext rulesStage;

struct NextCase {
  int world, stage;
  int slot, worldAfter;
};

TEST(NextStageSlotTest, NextStageOrNextWorld) {
  // slot is the zero-based index of the stage the map opens at, with four slots per world. After
  // 1-4 it opens world 2 stage 1: (2 - 1) x 4 + 0 = 4, and world moves to 2.
  const NextCase cases[] = {
      {1, 1, 1, 1},  {1, 3, 3, 1},  {1, 4, 4, 2},   // first stage of world 2
      {5, 4, 20, 6}, {6, 3, 23, 6}, {6, 4, 23, 6},  // worlds 6 and 7 stay on their last stage
      {7, 2, 26, 7}, {7, 4, 27, 7}, {8, 1, 28, 8},
  };
  for (const NextCase& c : cases) {
    rulesStage.world = c.world;
    rulesStage.stage = c.stage;
    EXPECT_EQ(NextStageSlot(&rulesStage), c.slot) << c.world << "-" << c.stage;
    EXPECT_EQ(rulesStage.world, c.worldAfter) << c.world << "-" << c.stage;
  }
}

using Slots = std::array<int, 11>;

// Animal slot n of the stage: the five buttons, then the stock.
int& StageSlot(int n) {
  Player& player = rulesStage.player;
  // Slots below kEquipCount are the buttons; the rest index the stock from zero.
  return n < kEquipCount ? player.equip[n] : player.equipStock[n - kEquipCount];
}

struct AnimalCase {
  const char* what;
  Slots before;
  int kind;
  Slots after;
};

TEST(GiveAnimalTest, JoinsTheStageAndTheSaveRecord) {
  // A new kind takes the first -1 slot, buttons before stock, and a kind already held is not added
  // again. Kind 1 is not added while 7 is held, and 7 takes kind 1's slot when there is one, even
  // over a free slot. With no free slot, nothing changes.
  const AnimalCase cases[] = {
      {"first empty slot", {3, -1, 0, -1, -1, -1, -1, -1, -1, -1, -1}, 2, {3, 2, 0, -1, -1, -1, -1, -1, -1, -1, -1}},
      {"already in the stock", {3, -1, 0, -1, -1, -1, -1, 2, -1, -1, -1}, 2, {3, -1, 0, -1, -1, -1, -1, 2, -1, -1, -1}},
      {"kind 1 when 7 is held",
       {3, 7, 0, -1, -1, -1, -1, -1, -1, -1, -1},
       1,
       {3, 7, 0, -1, -1, -1, -1, -1, -1, -1, -1}},
      {"kind 7 replaces kind 1",
       {3, -1, 0, 1, -1, -1, -1, -1, -1, -1, -1},
       7,
       {3, -1, 0, 7, -1, -1, -1, -1, -1, -1, -1}},
      {"kind 7 without kind 1", {3, 2, 0, -1, -1, -1, -1, -1, -1, -1, -1}, 7, {3, 2, 0, 7, -1, -1, -1, -1, -1, -1, -1}},
      {"no empty slot, kind 1 replaced", {3, 1, 0, 2, 4, 5, 6, 11, 12, 13, 0}, 7, {3, 7, 0, 2, 4, 5, 6, 11, 12, 13, 0}},
      {"no room", {3, 7, 0, 2, 4, 11, 6, 11, 12, 13, 0}, 5, {3, 7, 0, 2, 4, 11, 6, 11, 12, 13, 0}},
      {"stock slot when the buttons are full",
       {3, 1, 0, 2, 4, -1, -1, -1, -1, -1, -1},
       5,
       {3, 1, 0, 2, 4, 5, -1, -1, -1, -1, -1}},
  };
  for (const AnimalCase& c : cases) {
    SaveData save{};
    // Both copies start from the same table and are checked against the same result, so GiveAnimal
    // must keep the stage and the save record in step.
    for (int n = 0; n < 11; ++n) {
      save.animalSlots[n] = c.before[n];
      StageSlot(n) = c.before[n];
    }
    GiveAnimal(c.kind, &rulesStage, &save);
    for (int n = 0; n < 11; ++n) {
      EXPECT_EQ(StageSlot(n), c.after[n]) << c.what << ", slot " << n;
      EXPECT_EQ(save.animalSlots[n], c.after[n]) << c.what << ", saved slot " << n;
    }
  }
}

struct BackdropCase {
  int param, world, stage;
  Backdrop backdrop;
};

TEST(ChooseBackdropTest, FirstMatchingRuleWins) {
  // -1 brings the sea in 2-1 and 4-1, and params 1 to 3 pick pictures in 4-4. -9999 gives black in
  // 6-4 and 8-1 but the stage picture in 6-1, where that stage's own rules match first. In 6-1,
  // params -1 to -99 show Bg09, with the gap ground from -6 on. Anything unmatched falls back to
  // kBackdropStage.
  const BackdropCase cases[] = {
      {-1, 2, 1, {kBackdropSea2, 0, 0, kGroundNone}},
      {0, 2, 1, {kBackdropStage, 640, 0, kGroundOfWorld}},
      {-1, 4, 1, {kBackdropSea4, 0, 0, kGroundNone}},
      {1, 4, 4, {kBackdropBg04, 0, 0, kGroundWorld4Full}},
      {2, 4, 4, {kBackdropBlack, 0, 0, kGroundNone}},
      {3, 4, 4, {kBackdropStudy, 0, 0, kGroundNone}},
      {0, 4, 4, {kBackdropStage, 640, 0, kGroundOfWorld}},
      {4, 4, 4, {kBackdropStage, 640, 0, kGroundOfWorld}},
      {-9999, 6, 4, {kBackdropBlack, 0, 0, kGroundNone}},
      {-9998, 6, 4, {kBackdropStage, 640, 0, kGroundOfWorld}},
      {-9999, 8, 1, {kBackdropBlack, 0, 0, kGroundNone}},
      {-9999, 6, 1, {kBackdropStage, 2048, 0, kGroundOfWorld}},
      // World 6 stage 1: the first part's pages -1 - page, the second's -101 - page.
      {-1, 6, 1, {kBackdropBg09, 2048, 0, kGroundOfWorld}},
      {-5, 6, 1, {kBackdropBg09, 2048, 0, kGroundOfWorld}},
      {-6, 6, 1, {kBackdropBg09, 2048, 0, kGroundWorld6Gap}},
      {-99, 6, 1, {kBackdropBg09, 2048, 0, kGroundWorld6Gap}},
      {-101, 6, 1, {kBackdropStage, 2048, 0, kGroundOfWorld}},
      {0, 6, 1, {kBackdropStage, 2048, 0, kGroundOfWorld}},
      {-1, 6, 2, {kBackdropStage, 0, -1020, kGroundOfWorld}},
      {0, 6, 2, {kBackdropStage, 0, 0, kGroundOfWorld}},
      {0, 7, 4, {kBackdropPrologue, 0, 0, kGroundNone}},
      {-1, 7, 4, {kBackdropStage, 640, 0, kGroundOfWorld}},
      {-1, 1, 1, {kBackdropStage, 640, 0, kGroundOfWorld}},
  };
  for (const BackdropCase& c : cases) {
    // Each field is compared on its own, so a failure names the one that differs.
    const Backdrop b = ChooseBackdrop(c.param, c.world, c.stage);
    const std::string where =
        std::to_string(c.world) + "-" + std::to_string(c.stage) + " param " + std::to_string(c.param);
    EXPECT_EQ(b.picture, c.backdrop.picture) << where;
    EXPECT_EQ(b.width, c.backdrop.width) << where;
    EXPECT_EQ(b.y, c.backdrop.y) << where;
    EXPECT_EQ(b.ground, c.backdrop.ground) << where;
  }
}

}  // namespace
