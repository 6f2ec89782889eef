// The world map: moving between stages and worlds as the routes open, the
// way into its menu, and the decide that sets the chosen stage up.
#include <cstring>
#include <vector>

#include "core/input.h"
#include "menu_fixture.h"
#include "stage/stage_context.h"

namespace {

// Bits for the two save flags each case may set.
enum Flag { kSecretEvent = 1, kFinalRoute = 2 };

// cursor is the zero-based stage within the world, and cleared slots count four per world, so
// world 7's last stage is slot 6 x 4 + 3 = 27. Left always moves and Right needs the current stage
// cleared. Up and Down link worlds 5, 6 and 7 as their flags and clears allow, and world 8 has one
// stage.
TEST_F(MenuTest, MapCursorFollowsTheOpenRoutes) {
  const struct {
    const char* name;
    int world, cursor, key;
    std::vector<int> cleared;
    int flags;
    int expectWorld, expectCursor;
  } cases[] = {
      {"fresh save: Right waits for the clear", 1, 0, kKeyRight, {}, 0, 1, 0},
      {"a cleared stage opens the next", 1, 0, kKeyRight, {0}, 0, 1, 1},
      {"Right needs the current stage cleared", 1, 1, kKeyRight, {0}, 0, 1, 1},
      {"Left within the world", 2, 2, kKeyLeft, {}, 0, 2, 1},
      {"Left onto the first stage stays in the world", 2, 1, kKeyLeft, {}, 0, 2, 0},
      {"Left from world 1's first stage", 1, 0, kKeyLeft, {}, 0, 1, 0},
      {"Left to the previous world's last stage", 2, 0, kKeyLeft, {}, 0, 1, 3},
      {"Right from a cleared last stage", 1, 3, kKeyRight, {3}, 0, 2, 0},
      {"Right from an uncleared last stage", 1, 3, kKeyRight, {}, 0, 1, 3},
      {"Right at stage 3 with stage 4 cleared", 1, 2, kKeyRight, {2, 3}, 0, 1, 3},
      {"world 5 to world 7 after the secret event", 5, 3, kKeyUp, {}, kSecretEvent, 7, 0},
      {"no route to world 7 before the secret event", 5, 3, kKeyUp, {}, 0, 5, 3},
      {"Up elsewhere in world 5", 5, 2, kKeyUp, {}, kSecretEvent, 5, 2},
      {"world 6 up to world 7's last stage", 6, 0, kKeyUp, {27}, 0, 7, 3},
      {"world 6 Up before world 7 is cleared", 6, 0, kKeyUp, {}, 0, 6, 0},
      {"world 7 down to world 5", 7, 0, kKeyDown, {}, 0, 5, 3},
      {"world 7 down to world 6", 7, 3, kKeyDown, {27}, 0, 6, 0},
      {"world 7 Down before its last stage is cleared", 7, 3, kKeyDown, {}, 0, 7, 3},
      {"Down outside world 7", 1, 0, kKeyDown, {}, 0, 1, 0},
      {"world 7 Left goes back to world 5", 7, 0, kKeyLeft, {}, 0, 5, 3},
      {"world 7 Right goes on to world 6", 7, 3, kKeyRight, {27}, 0, 6, 0},
      {"world 6 to world 8 once the final route is open", 6, 3, kKeyRight, {23}, kFinalRoute, 8, 0},
      {"world 6's last stage before the final route", 6, 3, kKeyRight, {23}, 0, 6, 3},
      {"world 8 Left returns to world 6's last stage", 8, 0, kKeyLeft, {}, 0, 6, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    game->saveData = FreshSave();
    // Every case starts from a fresh save plus only its listed clears and flags.
    for (int slot : c.cleared) game->saveData.cleared[slot] = true;
    game->saveData.secretEventSeen = (c.flags & kSecretEvent) != 0;
    game->saveData.finalRouteOpen = (c.flags & kFinalRoute) != 0;
    OnMap(c.world, c.cursor);
    Frame({c.key});
    EXPECT_EQ(game->SceneId, 5);
    EXPECT_EQ(progress->currentWorld, c.expectWorld);
    EXPECT_EQ(progress->world.worldStageCount, c.expectWorld == 8 ? 1 : 4);
    EXPECT_EQ(game->cursor, c.expectCursor);
    // The table expects 71 whether the cursor moved or not.
    EXPECT_EQ(game->sceneTimer, 71);
  }
}

// mapStage is the one-based stage, so cursor 2 gives 3, and the menu's cursor2 starts again at 0.
TEST_F(MenuTest, EscapeOpensTheMenuRememberingTheStage) {
  OnMap(3, 2);
  game->cursor2 = 4;
  Frame({kKeyEscape});
  EXPECT_EQ(game->SceneId, 6);
  EXPECT_EQ(game->cursor2, 0);
  EXPECT_EQ(game->mapStage, 3);
  EXPECT_EQ(game->subTimer, -1);
}

// After decide, subTimer counts the fade frames, and Right, Escape and Enter all go unread.
TEST_F(MenuTest, TheMapIsFrozenWhileItFadesOut) {
  OnMap(1, 0);
  game->saveData.cleared[0] = true;
  Frame({kKeyEnter});
  EXPECT_EQ(game->subTimer, 1);
  for (int key : {kKeyRight, kKeyEscape, kKeyEnter}) {
    Frame({key});
    EXPECT_EQ(game->SceneId, 5);
    EXPECT_EQ(game->cursor, 0);
  }
  EXPECT_EQ(game->subTimer, 4);
}

// Stage files of tests/fixtures/shell/menus: stages 1 and 2 of world 1, the second
// with a before-event; there is no stage 3.
class MapDecideTest : public MenuTest {
 protected:
  // Zeroes the stage record but puts back the grid buffer and capacity left by MenuTest::SetUp, so
  // the memset does not lose them.
  void SetUp() override {
    MenuTest::SetUp();
    StageContext* stage = &TheStage();
    int* grid = stage->map.grid;
    int capacity = stage->map.gridCapacity;
    std::memset(static_cast<void*>(stage), 0, sizeof *stage);
    stage->map.grid = grid;
    stage->map.gridCapacity = capacity;
    stage->popupFont = -1;
    OnMap(1, 0);
  }
};

// missCount and clearFrames start non-zero to show that starting a stage resets them. The 61st
// frame after decide leaves for scene 9 with world 1 stage 1 set up.
TEST_F(MapDecideTest, DecideFadesOutThenStartsTheStage) {
  game->missCount = 3;
  game->clearFrames = 99;
  Frame({kKeySpace});
  for (int t = 1; t < 60; ++t) {
    Frame();
    ASSERT_EQ(game->SceneId, 5) << "left early at fade frame " << t;
  }
  Frame();
  EXPECT_EQ(game->SceneId, 9);
  EXPECT_EQ(game->sceneTimer, 0);
  EXPECT_EQ(game->subTimer, 0);
  EXPECT_EQ(game->mapStage, 1);
  EXPECT_EQ(game->eventPart, 0);
  EXPECT_EQ(game->missCount, 0);
  EXPECT_EQ(game->clearFrames, 0u);
  EXPECT_EQ(TheStage().world, 1);
  EXPECT_EQ(TheStage().stage, 1);
}

// eventPart starts at 2 to show that each decide resets it. The before-event, scene 30, plays on a
// first visit, and after a clear only when replayEvents is set; otherwise the stage starts at
// once.
TEST_F(MapDecideTest, TheBeforeEventPlaysUntilTheStageIsCleared) {
  const struct {
    const char* name;
    int cursor;
    bool cleared;
    int replayEvents;
    int scene;
  } cases[] = {
      {"a stage without an event", 0, false, 0, 9},
      {"first visit", 1, false, 0, 30},
      {"cleared before", 1, true, 0, 9},
      {"cleared, events replayed", 1, true, 1, 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OnMap(1, c.cursor);
    game->saveData.cleared[c.cursor] = c.cleared;
    game->settings.replayEvents = c.replayEvents;
    game->eventPart = 2;
    Frame({kKeyEnter});
    Frames(60);
    EXPECT_EQ(game->SceneId, c.scene);
    EXPECT_EQ(game->mapStage, c.cursor + 1);
    EXPECT_EQ(game->eventPart, 0);
    EXPECT_EQ(TheStage().stage, c.cursor + 1);
  }
}

// Cursor 2 is stage 3, which has no file. The map stays, fades in again from sceneTimer 0 and
// still answers input.
TEST_F(MapDecideTest, AStageThatCannotBeReadKeepsTheMap) {
  game->saveData.cleared[1] = true;
  game->cursor = 2;
  Frame({kKeyEnter});
  Frames(60);
  EXPECT_EQ(game->SceneId, 5);
  EXPECT_EQ(game->subTimer, 0);
  EXPECT_EQ(game->sceneTimer, 0);  // fades in again
  Frame({kKeyLeft});
  EXPECT_EQ(game->cursor, 1);
}

}  // namespace
