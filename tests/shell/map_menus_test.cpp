// The world-map menu, the animal menu and the records view.
#include <cstring>
#include <vector>

#include "core/input.h"
#include "menu_fixture.h"
#include "shell/records_view.h"
#include "shell/scene_machine.h"

namespace {

// The map of world `world` at `cursor` with its menu open on item `item`.
void OpenMenu(GameRecord* game, int world, int cursor, int item) {
  // cursor2 is set after ChangeScene, so the frame sees the requested item whatever ChangeScene
  // leaves in it.
  LoadWorld(world);
  game->SceneId = 5;
  game->cursor = cursor;
  ChangeScene(game, 6);
  game->cursor2 = item;
}

TEST_F(MenuTest, WorldMapMenuItems) {
  // Each row opens the menu on one item, presses one key, then checks scene, timer and item. Back
  // and Escape set sceneTimer 70; the rest leave -1. The records item lands on the stage's slot,
  // four per world: world 3 at cursor 2 gives 2*4+2 = 10, world 8 at cursor 0 gives 7*4+0 = 28.
  const struct {
    const char* name;
    int world, item, key;
    int scene, sceneTimer, cursor2;
  } cases[] = {
      {"back", 1, 0, kKeyEnter, 5, 70, 0},
      {"Escape", 1, 3, kKeyEscape, 5, 70, 3},
      {"animals", 1, 1, kKeyEnter, 7, -1, 0},
      {"records of the stage under the map cursor", 3, 2, kKeySpace, 4, -1, 10},
      {"records of world 8", 8, 2, kKeyEnter, 4, -1, 28},
      {"settings", 1, 3, kKeyEnter, 11, -1, 0},
      {"title", 1, 4, kKeyEnter, 1, -1, 4},
      {"Up", 1, 2, kKeyUp, 6, -1, 1},
      {"Up at the top", 1, 0, kKeyUp, 6, -1, 0},
      {"Down", 1, 3, kKeyDown, 6, -1, 4},
      {"Down at the bottom", 1, 4, kKeyDown, 6, -1, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // World 8 rows open at map cursor 0, the others at 2, matching the cursor expected below.
    OpenMenu(game, c.world, c.world == 8 ? 0 : 2, c.item);
    Frame({c.key});
    EXPECT_EQ(game->SceneId, c.scene);
    EXPECT_EQ(game->sceneTimer, c.sceneTimer);
    EXPECT_EQ(game->cursor2, c.cursor2);
    // Going to the title (scene 1) clears the map cursor; every other outcome keeps it.
    EXPECT_EQ(game->cursor, c.scene == 1 ? 0 : c.world == 8 ? 0 : 2);
  }
}

TEST_F(MenuTest, AnimalSlotMenu) {
  // Left and Right stay within slots 0..3; Escape returns to the menu with its cursor on item 1;
  // decide enters scene 8 keeping the slot.
  const struct {
    const char* name;
    int cursor2, key;
    int scene, expectCursor2;
  } cases[] = {
      {"Right", 2, kKeyRight, 7, 3},
      {"Right at the end", 3, kKeyRight, 7, 3},
      {"Left", 1, kKeyLeft, 7, 0},
      {"Left at the start", 0, kKeyLeft, 7, 0},
      {"Escape back to the menu", 3, kKeyEscape, 6, 1},
      {"decide picks the slot", 2, kKeyEnter, 8, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OpenMenu(game, 1, 0, 1);
    ChangeScene(game, 7);
    game->cursor2 = c.cursor2;
    // Non-zero so the decide row can show column2 being reset to 0.
    game->column2 = 5;
    Frame({c.key});
    EXPECT_EQ(game->SceneId, c.scene);
    EXPECT_EQ(game->cursor2, c.expectCursor2);
    if (c.scene == 8) {
      EXPECT_EQ(game->column2, 0);
    }
  }
}

TEST_F(MenuTest, AnimalPickCursorWalksTheStockRows) {
  // Stock columns: 0..3 on the first row, 4 and 5 under 0 and 1.
  const struct {
    int column, key, expected;
  } cases[] = {
      {0, kKeyRight, 1}, {2, kKeyRight, 3}, {3, kKeyRight, 3}, {4, kKeyRight, 5}, {5, kKeyRight, 5},
      {1, kKeyLeft, 0},  {0, kKeyLeft, 0},  {4, kKeyLeft, 3},  {0, kKeyDown, 4},  {1, kKeyDown, 5},
      {2, kKeyDown, 2},  {5, kKeyDown, 5},  {4, kKeyUp, 0},    {5, kKeyUp, 1},    {3, kKeyUp, 3},
  };
  // The scene is set directly, without ChangeScene, so only the pick's key handling is exercised.
  for (const auto& c : cases) {
    game->SceneId = 8;
    game->column2 = c.column;
    Frame({c.key});
    EXPECT_EQ(game->SceneId, 8);
    EXPECT_EQ(game->column2, c.expected) << "from " << c.column << " key " << c.key;
  }
  // Moving the pick cursor never writes score.dat.
  EXPECT_FALSE(WorkFileExists("score.dat"));
}

TEST_F(MenuTest, AnimalPickSwapsAndWritesTheSave) {
  // Shown equipped slots 0, 1, 3, 4 (slot 2 is never shown); stock 5..10.
  const struct {
    int cursor2, column2;
    int equippedSlot, stockSlot;
  } cases[] = {{0, 0, 0, 5}, {1, 3, 1, 8}, {2, 4, 3, 9}, {3, 5, 4, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE("slot " + std::to_string(c.cursor2) + ", stock " + std::to_string(c.column2));
    SaveData save = FreshSave();
    // Distinct values in each slot make any wrong swap visible; cleared[5] checks the written file
    // keeps fields other than the slots.
    for (int i = 0; i < kAnimalSlotCount; ++i) save.animalSlots[i] = i == 2 ? 0 : i + 1;
    save.cleared[5] = true;
    game->saveData = save;
    game->SceneId = 8;
    game->cursor2 = c.cursor2;
    game->column2 = c.column2;
    Frame({kKeyEnter});
    EXPECT_EQ(game->SceneId, 7);
    EXPECT_EQ(game->cursor2, c.cursor2);

    SaveData expected = save;
    // The pair exchanged in place, compared both in memory and in the file LoadSaveData reads
    // back.
    std::swap(expected.animalSlots[c.equippedSlot], expected.animalSlots[c.stockSlot]);
    SaveData stored = FreshSave();
    ASSERT_TRUE(LoadSaveData(&stored));
    for (int i = 0; i < kAnimalSlotCount; ++i) {
      EXPECT_EQ(game->saveData.animalSlots[i], expected.animalSlots[i]) << "slot " << i;
      EXPECT_EQ(stored.animalSlots[i], expected.animalSlots[i]) << "stored slot " << i;
    }
    EXPECT_TRUE(stored.cleared[5]);
  }
}

TEST_F(MenuTest, AnimalPickEscapeChangesNothing) {
  game->saveData.animalSlots[0] = 3;
  game->SceneId = 8;
  game->cursor2 = 0;
  game->column2 = 0;
  Frame({kKeyEscape});
  EXPECT_EQ(game->SceneId, 7);
  EXPECT_EQ(game->saveData.animalSlots[0], 3);
  // Slot 5 keeps FreshSave's value, so Escape did not swap anything.
  EXPECT_EQ(game->saveData.animalSlots[5], -1);
  EXPECT_FALSE(WorkFileExists("score.dat"));
}

// Paging skips uncleared slots: Right goes to the next cleared slot or stays, Left to the previous
// one, or to 0 below the lowest or when nothing is cleared.
TEST_F(MenuTest, RecordsViewPagesThroughClearedSlots) {
  const struct {
    const char* name;
    std::vector<int> cleared;
    int slot, key, expected;
  } cases[] = {
      {"Right to the next cleared slot", {1, 5, 9}, 1, kKeyRight, 5},
      {"Right past uncleared slots", {1, 5, 9}, 5, kKeyRight, 9},
      {"Right with nothing above stays", {1, 5, 9}, 9, kKeyRight, 9},
      {"Right reaches world 8", {3, 28}, 3, kKeyRight, 28},
      {"Left to the previous cleared slot", {1, 5, 9}, 9, kKeyLeft, 5},
      {"Left from the lowest cleared slot goes to 0", {1, 5, 9}, 1, kKeyLeft, 0},
      {"Left from an uncleared slot", {1, 5, 9}, 7, kKeyLeft, 5},
      {"nothing cleared", {}, 6, kKeyLeft, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    game->saveData = FreshSave();
    for (int slot : c.cleared) game->saveData.cleared[slot] = true;
    // Item 2 on world 1 at cursor 0 opens the records view (scene 4); cursor2 is overwritten
    // afterwards with the row's start slot.
    OpenMenu(game, 1, 0, 2);
    Frame({kKeyEnter});
    ASSERT_EQ(game->SceneId, 4);
    game->cursor2 = c.slot;
    Frame({c.key});
    EXPECT_EQ(game->SceneId, 4);
    EXPECT_EQ(game->cursor2, c.expected);
    // -1 shows paging starts no fade.
    EXPECT_EQ(game->sceneTimer, -1);
  }
}

TEST_F(MenuTest, RecordsViewLoadsTheSlotTablesAndEscapeReturnsToTheMap) {
  OpenMenu(game, 2, 1, 2);
  Frame({kKeyEnter});
  ASSERT_EQ(game->SceneId, 4);
  // World 2 at map cursor 1 gives slot (2-1)*4+1 = 5.
  EXPECT_EQ(game->cursor2, 5);
  // The secret counts of every slot of worlds 1..7 come with the view.
  EXPECT_EQ(progress->slotSecretCount[5], 3);
  EXPECT_EQ(progress->slotSecretCount[26], 1);
  Frame({kKeyEscape});
  EXPECT_EQ(game->SceneId, 5);
  EXPECT_EQ(game->cursor, 1);
  EXPECT_EQ(game->sceneTimer, -1);  // the map fades in
}

TEST(FormatRecordTime, MinutesSecondsHundredths) {
  const struct {
    int ms;
    const char* text;
  } cases[] = {{83456, "01:23:45"}, {9, "00:00:00"}, {59999, "00:59:99"}, {600000, "10:00:00"}};
  for (const auto& c : cases) {
    char text[16];
    FormatRecordTime(c.ms, text);
    EXPECT_STREQ(text, c.text);
  }
}

}  // namespace
