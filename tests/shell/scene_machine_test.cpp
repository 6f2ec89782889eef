/*
 * Checks the scene machine's rules one call at a time against the single GameRecord that TheGame
 * returns. The fixture resets that record to GameRecord{} before and after each test. ChangeScene
 * is checked for its shared reset (both timers to -1, lineIndex to 0), for each target's own
 * cursor and column resets, for the copy of settings into editSettings, and for the stage it
 * remembers on leaving the world map. The fade alpha helpers, MenuNavigate, ConfigRowNavigate and
 * the scene table are checked with fixed inputs and expected numbers.
 */
#include "shell/scene_machine.h"

#include <gtest/gtest.h>

#include "shell/game_record.h"
#include "shell/scenes.h"

namespace {

class SceneMachine : public ::testing::Test {
 protected:
  void SetUp() override {
    // TheGame hands back one shared record, so clearing it here and in TearDown keeps marks left
    // by one test out of the next.
    game = &TheGame();
    *game = GameRecord{};
  }
  void TearDown() override { *game = GameRecord{}; }
  GameRecord* game;
};

// Every field ChangeScene may touch, with markers that show any change.
void Mark(GameRecord* g) {
  g->sceneTimer = 33;
  g->subTimer = 44;
  g->lineIndex = 5;
  g->cursor = 2;
  g->cursor2 = 3;
  g->column = 4;
  g->column2 = 5;
  g->mapStage = 9;
  // Live and edited volumes differ (6 against 1), so a copy of settings into editSettings shows up
  // as editSettings.bgmVolume turning 6.
  g->settings.bgmVolume = 6;
  g->editSettings.bgmVolume = 1;
}

TEST_F(SceneMachine, ChangeSceneRunsTheTargetsOnEnterAction) {
  const struct {
    int target;
    int cursor, cursor2, column, column2;
    // True only for targets 11 and 50. In the table, 8 clears only column2, 22 only column, and
    // 999 keeps every cursor, so a number without its own action gets just the shared reset.
    bool copiesSettings;
  } cases[] = {
      {1, 0, 3, 4, 5, false}, {2, 2, 3, 4, 5, false},   {4, 2, 3, 4, 5, false},   {8, 2, 3, 4, 0, false},
      {9, 2, 3, 4, 5, false}, {11, 2, 0, 4, 0, true},   {22, 2, 3, 0, 5, false},  {40, 0, 3, 4, 5, false},
      {50, 0, 3, 0, 5, true}, {111, 2, 3, 4, 5, false}, {112, 0, 3, 4, 5, false}, {999, 2, 3, 4, 5, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("target " + std::to_string(c.target));
    Mark(game);
    // Scene 10 is not the world map, so leaving it must keep the marked mapStage of 9.
    game->SceneId = 10;
    ChangeScene(game, c.target);
    EXPECT_EQ(game->SceneId, c.target);
    EXPECT_EQ(game->sceneTimer, -1);
    EXPECT_EQ(game->subTimer, -1);
    EXPECT_EQ(game->lineIndex, 0);
    EXPECT_EQ(game->cursor, c.cursor);
    EXPECT_EQ(game->cursor2, c.cursor2);
    EXPECT_EQ(game->column, c.column);
    EXPECT_EQ(game->column2, c.column2);
    EXPECT_EQ(game->editSettings.bgmVolume, c.copiesSettings ? 6 : 1);
    EXPECT_EQ(game->mapStage, 9);  // not left from the world map
  }
}

TEST_F(SceneMachine, LeavingTheWorldMapRemembersTheStage) {
  // Leaving scene 5 with cursor 3 stores mapStage 4, one past the cursor, whichever scene comes
  // next.
  for (int target : {6, 9, 30, 4}) {
    Mark(game);
    game->SceneId = 5;
    game->cursor = 3;
    ChangeScene(game, target);
    EXPECT_EQ(game->mapStage, 4) << "to " << target;
  }
  // Entering the map from elsewhere keeps it.
  Mark(game);
  game->SceneId = 6;
  ChangeScene(game, 5);
  EXPECT_EQ(game->mapStage, 9);
}

// FadeToAlpha is -1 outside 1..60 and climbs to 255 at 60. FadeFromAlpha has no such bound: it
// gives 259 at -1 and -4 at 61. The two meet at 127 when t is 30.
TEST(Fades, AlphaAtTheEnds) {
  const struct {
    int t, to, from;
  } cases[] = {
      {-1, -1, 259}, {0, -1, 255}, {1, 4, 250}, {30, 127, 127}, {59, 250, 4}, {60, 255, 0}, {61, -1, -4},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FadeToAlpha(c.t), c.to) << "t " << c.t;
    EXPECT_EQ(FadeFromAlpha(c.t), c.from) << "t " << c.t;
  }
}

TEST_F(SceneMachine, FadesSayWhetherTheyDrew) {
  // FadeToBlack draws exactly when FadeToAlpha is not -1. FadeFromWhite still draws at a negative
  // time and stops only after 60.
  EXPECT_FALSE(FadeToBlack(0));
  EXPECT_TRUE(FadeToBlack(1));
  EXPECT_TRUE(FadeToBlack(60));
  EXPECT_FALSE(FadeToBlack(61));
  EXPECT_FALSE(FadeToWhite(0));
  EXPECT_TRUE(FadeToWhite(60));
  EXPECT_TRUE(FadeFromWhite(-5));
  EXPECT_TRUE(FadeFromWhite(60));
  EXPECT_FALSE(FadeFromWhite(61));
}

// Each case starts with cancelChosen at 9, so a 9 at the end means neither decide nor cancel
// happened. A sceneTimer of 1 marks that a choice was made.
struct NavCase {
  const char* name;
  int startCursor;
  int n;
  std::initializer_list<int> pressed;
  int cursor;
  int sceneTimer;
  int cancelChosen;
};

// Enter or Space decides (cancelChosen 0) and beats Escape (cancelChosen 1). Up and Down move
// without wrapping and Up wins, and a move still applies on the frame that decides.
TEST_F(SceneMachine, MenuNavigate) {
  const NavCase cases[] = {
      {"nothing", 1, 3, {}, 1, 0, 9},
      {"decide", 1, 3, {kKeyEnter}, 1, 1, 0},
      {"space decides", 0, 3, {kKeySpace}, 0, 1, 0},
      {"escape cancels", 2, 3, {kKeyEscape}, 2, 1, 1},
      {"decide wins over escape", 2, 3, {kKeyEscape, kKeyEnter}, 2, 1, 0},
      {"up", 2, 3, {kKeyUp}, 1, 0, 9},
      {"up at the top", 0, 3, {kKeyUp}, 0, 0, 9},
      {"down", 0, 3, {kKeyDown}, 1, 0, 9},
      {"down at the bottom", 2, 3, {kKeyDown}, 2, 0, 9},
      {"up wins over down", 1, 3, {kKeyUp, kKeyDown}, 0, 0, 9},
      {"decide and move together", 0, 3, {kKeyEnter, kKeyDown}, 1, 1, 0},
      {"one item", 0, 1, {kKeyDown}, 0, 0, 9},
      {"left and right do nothing", 1, 3, {kKeyLeft, kKeyRight}, 1, 0, 9},
  };
  for (const NavCase& c : cases) {
    SCOPED_TRACE(c.name);
    *game = GameRecord{};
    game->cancelChosen = 9;
    game->cursor = c.startCursor;
    for (int k : c.pressed) game->menuKeys.pressed[k] = 1;
    MenuNavigate(game, c.n);
    EXPECT_EQ(game->cursor, c.cursor);
    EXPECT_EQ(game->sceneTimer, c.sceneTimer);
    EXPECT_EQ(game->cancelChosen, c.cancelChosen);
  }
}

// From row 4, Down reaches 5, the last of the six rows, and then stays there, while cursor is left
// alone.
TEST_F(SceneMachine, ConfigRowNavigateMovesCursor2OverSixRows) {
  game->cursor = 7;
  game->cursor2 = 4;
  game->menuKeys.pressed[kKeyDown] = 1;
  ConfigRowNavigate(game);
  EXPECT_EQ(game->cursor2, 5);
  ConfigRowNavigate(game);
  EXPECT_EQ(game->cursor2, 5);
  EXPECT_EQ(game->cursor, 7);
}

TEST(SceneTable, UnknownNumbersHaveNoBody) {
  // The list mixes numbers outside the table (-1, 100000) with gaps inside it (0, 3, 12, 131).
  for (int id : {-1, 0, 3, 12, 131, 100000}) EXPECT_EQ(SceneBodyOf(id), nullptr) << id;
}

}  // namespace
