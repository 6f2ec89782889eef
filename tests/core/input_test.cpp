/*
 * Checks menu and stage key reading against scripted key states. Hold writes a 256-byte held table
 * for the host, and each test reads it back through the key or letter functions. TheGame is
 * shared, so the tests that use it reset it before and after.
 */
#include "core/input.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

#include "platform/host.h"
#include "save/settings.h"
#include "shell/game_record.h"
#include "shell/scene_machine.h"

namespace {

void Hold(std::initializer_list<int> codes) {
  unsigned char state[256] = {};
  // Each listed code is marked held; every other code in the table reads up.
  for (int code : codes) state[code] = 1;
  kit::SetScriptedKeys(state);
}

class Keys : public ::testing::Test {
 protected:
  void SetUp() override {
    kit::SetHeadless(true);
    Hold({});
    Settings s{};
    SetDefaultSettings(&s);
    SetMenuKeyCodes(&keys, &s);
  }
  void TearDown() override { Hold({}); }
  MenuKeys keys{};
};

TEST_F(Keys, AKeyFiresOnceUntilSeenUp) {
  const struct {
    bool down;
    bool fires;
  } frames[] = {{true, true}, {true, false}, {true, false}, {false, false}, {true, true}, {false, false}};
  for (const auto& f : frames) {
    Hold(f.down ? std::initializer_list<int>{kCodeUp} : std::initializer_list<int>{});
    UpdateMenuKeys(&keys);
    EXPECT_EQ(keys.pressed[kKeyUp], f.fires ? 1 : 0);
  }
}

TEST_F(Keys, KeyHeldThroughASceneChangeDoesNotFireInTheNewScene) {
  GameRecord& game = TheGame();
  game = GameRecord{};
  game.SceneId = kSceneWorldMapMenu;
  Hold({kCodeEnter});
  UpdateMenuKeys(&game.menuKeys);
  ASSERT_TRUE(DecidePressed(&game.menuKeys));
  // Enter stays held across ChangeScene, and the next update must not report a decide for it.
  ChangeScene(&game, kSceneAnimalSlot);
  UpdateMenuKeys(&game.menuKeys);
  EXPECT_FALSE(DecidePressed(&game.menuKeys));
  game = GameRecord{};
}

TEST_F(Keys, EnterAndSpaceTogetherAreOneDecide) {
  GameRecord& game = TheGame();
  game = GameRecord{};
  game.cursor = 1;
  Hold({kCodeEnter, kCodeSpace});
  UpdateMenuKeys(&game.menuKeys);
  EXPECT_TRUE(game.menuKeys.pressed[kKeyEnter] && game.menuKeys.pressed[kKeySpace]);
  // With Enter and Space both pressed the call must act once: sceneTimer becomes 1, the cursor
  // stays at 1 and no cancel is chosen.
  MenuNavigate(&game, 3);
  EXPECT_EQ(game.sceneTimer, 1);
  EXPECT_EQ(game.cancelChosen, 0);
  EXPECT_EQ(game.cursor, 1);
  game = GameRecord{};
}

TEST_F(Keys, WatchedKeysMapToTheirSlotsIncludingConfiguredOnes) {
  Settings s{};
  SetDefaultSettings(&s);
  s.keyCode[1] = kCodeX;  // a configured key may be a fixed one too
  s.keyCode[3] = 999;     // out of range codes never read as held
  SetMenuKeyCodes(&keys, &s);
  Hold({kCodeX, kCodeEscape, 32, kCodeRight});
  UpdateMenuKeys(&keys);
  // Five slots fire from four held codes, so at least one code fills two slots, which mapping
  // keyCode[1] to kCodeX allows.
  const unsigned char expected[kMenuKeyCount] = {0, 0, 0, 1, 0, 1, 1, 0, 1, 0, 1, 0};
  for (int i = 0; i < kMenuKeyCount; ++i) EXPECT_EQ(keys.pressed[i], expected[i]) << "watched key " << i;
}

TEST_F(Keys, UpdateClearsTheSpareBytes) {
  // Filling with 7 makes any byte the update skips show up as nonzero.
  std::memset(keys.spare, 7, sizeof keys.spare);
  UpdateMenuKeys(&keys);
  for (unsigned char b : keys.spare) EXPECT_EQ(b, 0);
}

TEST_F(Keys, StageKeysBitsAndLastDirection) {
  StageKeys sk{0, 0};
  const struct {
    std::initializer_list<int> held;
    int bits;
    int lastDirection;
  } frames[] = {
      {{kCodeRightShift, kCodeZ}, kHeldShift | kHeldZ, 0},
      {{kCodeLeftShift, kCodeRight, kCodeC}, kHeldShift | kHeldRight | kHeldC, kHeldShift | kHeldRight | kHeldC},
      {{kCodeX}, kHeldX, kHeldShift | kHeldRight | kHeldC},  // no direction: kept
      {{kCodeUp, kCodeDown, kCodeLeft}, kHeldUp | kHeldDown | kHeldLeft, kHeldUp | kHeldDown | kHeldLeft},
  };
  for (const auto& f : frames) {
    Hold(f.held);
    // lastDirection keeps the whole held mask, shift and C included, from the last frame that held
    // a direction. The first frame holds none, so it stays at the initial 0.
    ReadStageKeys(&sk);
    EXPECT_EQ(sk.held, f.bits);
    EXPECT_EQ(sk.lastDirection, f.lastDirection);
  }
}

TEST(Letters, FindPressedLetterTakesTheAlphabeticallyFirst) {
  const struct {
    std::initializer_list<int> held;
    int expected;
  } cases[] = {
      {{}, -1},       {{kCodeEnter, kCodeSpace, 2}, -1},  // no letter
      {{44, 30}, 30},                                     // Z and A: A
      {{16, 48}, 48},                                     // Q and B: B
      {{21, 44}, 21},                                     // Y and Z: Y
  };
  for (const auto& c : cases) {
    char state[256] = {};
    for (int code : c.held) state[code] = 1;
    // By the rows in the next test 16 is Q and 48 is B, so the pick goes by letter order, not by
    // the lower code.
    EXPECT_EQ(FindPressedLetter(state), c.expected);
  }
}

TEST(Letters, LetterOfCodeMatchesTheLetterTable) {
  const char* qwertyRows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  const int rowStart[] = {16, 30, 44};
  for (int r = 0; r < 3; ++r) {
    for (int i = 0; qwertyRows[r][i] != '\0'; ++i) {
      EXPECT_EQ(LetterOfCode(rowStart[r] + i), qwertyRows[r][i] - 'A') << qwertyRows[r][i];
    }
  }
  // 15, 26, 29, 39, 43 and 51 sit just before or after the three rows, which run 16 to 25, 30 to
  // 38 and 44 to 50.
  for (int code : {-1, 0, 1, 15, 26, 29, 39, 43, 51, 57, 200, 256}) EXPECT_EQ(LetterOfCode(code), -1) << code;
}

}  // namespace
