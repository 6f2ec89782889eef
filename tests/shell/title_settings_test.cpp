// The title menu, the difficulty question and the two settings screens.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "core/input.h"
#include "menu_fixture.h"
#include "save/settings.h"
#include "shell/scene_machine.h"
#include "shell/settings_scenes.h"
#include "shell/title_scenes.h"

namespace {

// How score.dat is prepared for a title case: absent, written by WriteSave, or written and then
// damaged.
enum class SaveFile { None, Valid, Damaged };

// The nine lines of "config.cfg" as numbers.
std::vector<int> ConfigLines(const std::string& path) {
  std::vector<int> values;
  // A missing file, or the first token that is not a number, ends the read, so the vector may hold
  // fewer than nine values.
  std::ifstream in(path);
  int v;
  while (in >> v) values.push_back(v);
  return values;
}

// The first frame with a key starts the fade at sceneTimer 1, and the item is carried out on the
// 61st frame. Frame returns 1 only when the program ends. lastSlot 6 reopens world 2 with map
// cursor 2, since 6 = (2 - 1) x 4 + 2, and slot 28 is world 8's one stage.
TEST_F(MenuTest, TitleFadesForSixtyFramesThenCarriesOutTheItem) {
  const struct {
    const char* name;
    int cursor;
    int key;
    SaveFile save;
    int lastSlot;
    int scene;  // 0: the program ends
    int sceneTimer, mapCursor, world;
  } cases[] = {
      {"start continues at the stage last left", 0, kKeyEnter, SaveFile::Valid, 6, 5, 0, 2, 2},
      {"Escape continues too; slot 28 is world 8", 0, kKeyEscape, SaveFile::Valid, 28, 5, 0, 0, 8},
      {"no save starts a new game", 0, kKeyEnter, SaveFile::None, 0, 2, 1, 0, 0},
      {"a damaged save starts a new game", 0, kKeySpace, SaveFile::Damaged, 6, 2, 1, 0, 0},
      {"settings", 1, kKeyEscape, SaveFile::None, 0, 50, 0, 0, 0},
      {"quit", 2, kKeyEnter, SaveFile::None, 0, 0, 0, 0, 0},
      {"Escape on quit quits too", 2, kKeyEscape, SaveFile::None, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the previous case's file, so a None case finds no save.
    std::remove(WorkFile("score.dat").c_str());
    if (c.save != SaveFile::None) {
      SaveData save = FreshSave();
      save.lastSlot = c.lastSlot;
      save.cleared[3] = true;
      WriteSave(save);
      if (c.save == SaveFile::Damaged) {
        // Raises the last byte by one and keeps the file at kSaveFileSize bytes, so only its
        // content is wrong.
        std::fstream f(WorkFile("score.dat"), std::ios::in | std::ios::out | std::ios::binary);
        f.seekg(kSaveFileSize - 1);
        char sum = static_cast<char>(f.get());
        f.seekp(kSaveFileSize - 1);
        f.put(static_cast<char>(sum + 1));
      }
    }
    // The in-memory record is reset, so cleared[3] can be true afterwards only if continuing
    // loaded it from the file; a new game leaves it false.
    game->saveData = FreshSave();
    progress->currentWorld = 0;
    game->SceneId = 1;
    game->sceneTimer = 0;
    game->cursor = c.cursor;

    ASSERT_EQ(Frame({c.key}), 0);
    EXPECT_EQ(game->sceneTimer, 1);
    for (int t = 1; t < 60; ++t) {
      // The cursor is frozen while the title fades.
      ASSERT_EQ(Frame({t == 30 ? kKeyDown : kKeyUp}), 0);
      ASSERT_EQ(game->SceneId, 1) << "left early at fade frame " << t;
    }
    EXPECT_EQ(game->cursor, c.cursor);
    int result = Frame();
    if (c.scene == 0) {
      EXPECT_EQ(result, 1);
      continue;
    }
    EXPECT_EQ(result, 0);
    EXPECT_EQ(game->SceneId, c.scene);
    EXPECT_EQ(game->sceneTimer, c.sceneTimer);
    if (c.scene == 5) {
      EXPECT_EQ(progress->currentWorld, c.world);
      EXPECT_EQ(game->cursor, c.mapCursor);
      EXPECT_EQ(game->subTimer, -1);
      EXPECT_TRUE(game->saveData.cleared[3]);
    }
    if (c.scene == 2) {
      EXPECT_FALSE(game->saveData.cleared[3]);
    }
    if (c.scene == 50) {
      EXPECT_EQ(game->cursor, 0);
      EXPECT_EQ(game->column, 0);
      EXPECT_EQ(game->subTimer, -1);
    }
  }
}

// The expected volumes follow 255 x setting / 10 x (60 - t) / 60, cut to an integer and kept
// within 0 to 255. For example, setting 8 at t 30 gives 255 x 0.8 x 0.5 = 102, and t -1 would give
// 259, which is held at 255.
TEST(MenuFadeMusicVolume, FollowsTheFadeAndStaysInRange) {
  const struct {
    int t, setting, volume;
  } cases[] = {
      {1, 10, 250}, {30, 8, 102}, {59, 10, 4}, {60, 10, 0}, {-1, 10, 255}, {1, 2000000000, 255}, {1, -5, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(MenuFadeMusicVolume(c.t, c.setting), c.volume) << c.t << " " << c.setting;
}

// Left and Right stay within 0 to 2, other keys are ignored, and moving never writes config.cfg.
TEST_F(MenuTest, DifficultyQuestionMovesWithinThreeChoices) {
  const struct {
    int cursor, key, expected;
  } cases[] = {
      {0, kKeyRight, 1}, {1, kKeyRight, 2},  {2, kKeyRight, 2}, {2, kKeyLeft, 1},
      {0, kKeyLeft, 0},  {1, kKeyEscape, 1}, {1, kKeyUp, 1},
  };
  for (const auto& c : cases) {
    game->SceneId = 2;
    game->cursor = c.cursor;
    Frame({c.key});
    EXPECT_EQ(game->SceneId, 2);
    EXPECT_EQ(game->cursor, c.expected) << "from " << c.cursor << " key " << c.key;
  }
  EXPECT_FALSE(WorkFileExists("config.cfg"));
}

// Decide stores difficulty 2 in the running settings and in the saved file, with the other
// settings, such as music volume 3, written alongside. It also resets the timers for scene 100.
TEST_F(MenuTest, DifficultyDecideStoresTheChoiceAndStartsThePrologue) {
  game->SceneId = 2;
  game->sceneTimer = 7;
  game->cursor = 2;
  game->settings.bgmVolume = 3;
  Frame({kKeySpace});
  EXPECT_EQ(game->SceneId, 100);
  EXPECT_EQ(game->sceneTimer, 0);
  EXPECT_EQ(game->cursor, 0);
  EXPECT_EQ(game->settings.difficulty, 2);
  Settings stored = {};
  LoadSettings(&stored);
  EXPECT_EQ(stored.difficulty, 2);
  EXPECT_EQ(stored.bgmVolume, 3);
}

TEST(EditSettingsRow, ValuesStayWithinTheirRanges) {
  // Row, start value, key (-1 Left, 1 Right), expected value.
  const struct {
    int row, start, key, expected;
  } cases[] = {
      {0, 9, 1, 10},  {0, 10, 1, 10}, {0, 0, -1, 0}, {0, 5, -1, 4},  // music volume
      {1, 10, 1, 10}, {1, 1, -1, 0},                                 // effect volume
      {2, 1, 1, 2},   {2, 2, 1, 2},   {2, 0, -1, 0},                 // difficulty
      {3, 0, 1, 1},   {3, 1, 1, 1},   {3, 1, -1, 0},                 // replayed events
      {4, 0, 1, 1},   {4, 1, 1, 1},   {4, 0, -1, 0},                 // play mode
      {5, 2, 1, 3},   {5, 3, 1, 3},   {5, 0, -1, 0},                 // key column
  };
  const char noKeys[256] = {};
  for (const auto& c : cases) {
    Settings edit = {};
    int column = 0;
    // Row n edits fields[n]; row 5 is the key column, which is held outside Settings.
    int* fields[6] = {&edit.bgmVolume, &edit.seVolume, &edit.difficulty, &edit.replayEvents, &edit.playMode, &column};
    *fields[c.row] = c.start;
    // Left and Right are passed as two flags taken from the sign of key; with no key held, row 5
    // only moves the column.
    EditSettingsRow(&edit, c.row, &column, c.key<0, c.key> 0, noKeys);
    EXPECT_EQ(*fields[c.row], c.expected) << "row " << c.row << " from " << c.start;
    // Every other field started at 0, so any stray change shows as a non-zero row.
    for (int r = 0; r < 6; ++r) {
      if (r != c.row) {
        EXPECT_EQ(*fields[r], 0) << "row " << c.row << " changed row " << r;
      }
    }
  }
}

TEST(EditSettingsRow, KeyCaptureTakesTheFirstFreeLetter) {
  // After SetDefaultSettings the keys are A, S, D, F. Held letters are taken in alphabetical order
  // and only the first counts, so Z, Q, B gives B. If that letter is already another key's, as D
  // is when D and Z are held, nothing changes even though Z is free.
  const int A = 30, S = 31, D = 32, F = 33, B = 48, Q = 16, X = 45, Z = 44;
  const struct {
    const char* name;
    std::vector<int> held;
    int row, column;
    int expected[4];
  } cases[] = {
      {"one letter", {Q}, 5, 1, {A, Q, D, F}},
      {"two letters: the alphabetically first", {Z, Q, B}, 5, 0, {B, S, D, F}},
      {"a letter another key has is ignored", {S}, 5, 2, {A, S, D, F}},
      {"the first held letter is taken even when used", {D, Z}, 5, 0, {A, S, D, F}},
      {"a fixed key's letter is allowed", {X}, 5, 3, {A, S, D, X}},
      {"only on the key row", {Q}, 4, 0, {A, S, D, F}},
  };
  for (const auto& c : cases) {
    Settings edit = {};
    SetDefaultSettings(&edit);
    char state[256] = {};
    for (int code : c.held) state[code] = 1;
    int column = c.column;
    EditSettingsRow(&edit, c.row, &column, false, false, state);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(edit.keyCode[k], c.expected[k]) << c.name << ", key " << k;
  }
}

TEST_F(MenuTest, HoldingALetterAssignsItOnce) {
  // Scene 50 keeps its row and key column in cursor / column, scene 11 in
  // cursor2 / column2.
  for (int scene : {50, 11}) {
    SCOPED_TRACE("scene " + std::to_string(scene));
    OnMap(1, 0);
    ChangeScene(game, scene);
    int* row = scene == 50 ? &game->cursor : &game->cursor2;
    int* column = scene == 50 ? &game->column : &game->column2;
    *row = 5;
    Hold({44 /* Z */, 16 /* Q */});
    // Q goes to key 0 on this frame because it comes before Z.
    Frame();
    EXPECT_EQ(game->editSettings.keyCode[0], 16);
    // Q stays held and is key 0's now; Z is held too, but only the first
    // letter counts, so key 1 keeps S until Q is released.
    Frame({kKeyRight});
    EXPECT_EQ(*column, 1);
    EXPECT_EQ(game->editSettings.keyCode[1], 31);
    // Releasing Q makes Z the first held letter, so it goes to key 1.
    Hold({44});
    Frame();
    EXPECT_EQ(game->editSettings.keyCode[1], 44);
    // Z is key 1's now, so key 2 keeps D.
    Frame({kKeyRight});
    EXPECT_EQ(game->editSettings.keyCode[2], 32);
    Hold({});
    // The volume row of the same scene.
    for (int i = 0; i < 5; ++i) Frame({kKeyUp});
    EXPECT_EQ(*row, 0);
    // Left lowers only editSettings; settings keeps the default 8 until the scene confirms.
    Frame({kKeyLeft});
    EXPECT_EQ(game->editSettings.bgmVolume, 7);
    EXPECT_EQ(game->SceneId, scene);
    EXPECT_EQ(game->settings.keyCode[0], 30);  // nothing confirmed yet
    EXPECT_EQ(game->settings.bgmVolume, 8);
  }
}

// An edit to confirm or drop: music volume 8 -> 9 and key 0 -> Q.
void EditSomething(GameRecord* game) {
  game->editSettings.bgmVolume += 1;
  game->editSettings.keyCode[0] = 16;
}

// Both decide and Escape fade for 60 frames without writing config.cfg. Only on the frame that
// returns to the title does decide copy the edit into settings and menu keys and save it; Escape
// drops it.
TEST_F(MenuTest, TitleSettingsFadeOutAndOnlyDecideConfirms) {
  for (int key : {kKeyEnter, kKeyEscape}) {
    SCOPED_TRACE(key == kKeyEnter ? "decide" : "Escape");
    std::remove(WorkFile("config.cfg").c_str());
    SetDefaultSettings(&game->settings);
    SetMenuKeyCodes(&game->menuKeys, &game->settings);
    game->SceneId = 50;
    game->sceneTimer = -1;
    game->cursor = 0;
    CopySettings(&game->settings, &game->editSettings);
    EditSomething(game);
    ASSERT_EQ(game->editSettings.bgmVolume, 9);

    Frame({key});
    EXPECT_EQ(game->sceneTimer, 1);
    for (int t = 1; t < 60; ++t) {
      Frame();
      ASSERT_EQ(game->SceneId, 50) << "left early at fade frame " << t;
    }
    EXPECT_FALSE(WorkFileExists("config.cfg"));
    Frame();
    EXPECT_EQ(game->SceneId, 1);
    EXPECT_EQ(game->cursor, 0);
    bool confirmed = key == kKeyEnter;
    EXPECT_EQ(WorkFileExists("config.cfg"), confirmed);
    EXPECT_EQ(game->settings.bgmVolume, confirmed ? 9 : 8);
    EXPECT_EQ(game->menuKeys.keyCode[0], confirmed ? 16 : 30);
    if (confirmed) {
      // config.cfg begins with the four key codes, with Q in key 0's place.
      std::vector<int> lines = ConfigLines(WorkFile("config.cfg"));
      EXPECT_EQ(lines, (std::vector<int>{16, 31, 32, 33, 8, 9, 1, 0, 0}));
    }
  }
}

// Scene 11 is reached from the map menu, scene 6, and has no fade. Escape is back on the map on
// its own frame and decide one frame later; both leave sceneTimer at -1 for the map's fade-in.
TEST_F(MenuTest, MapSettingsLeaveAtOnce) {
  const struct {
    const char* name;
    int key;
    int framesToLeave;
    bool confirmed;
  } cases[] = {
      {"decide leaves on the next frame and confirms", kKeyEnter, 2, true},
      {"Escape leaves at once without saving", kKeyEscape, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::remove(WorkFile("config.cfg").c_str());
    SetDefaultSettings(&game->settings);
    SetMenuKeyCodes(&game->menuKeys, &game->settings);
    OnMap(1, 0);
    ChangeScene(game, 6);
    ChangeScene(game, 11);
    ASSERT_EQ(game->cursor2, 0);
    EditSomething(game);

    Frame({c.key});
    if (c.framesToLeave == 2) {
      EXPECT_EQ(game->SceneId, 11);
      Frame();
    }
    EXPECT_EQ(game->SceneId, 5);
    EXPECT_EQ(game->sceneTimer, -1);  // the map fades in
    EXPECT_EQ(WorkFileExists("config.cfg"), c.confirmed);
    EXPECT_EQ(game->settings.bgmVolume, c.confirmed ? 9 : 8);
    EXPECT_EQ(game->menuKeys.keyCode[0], c.confirmed ? 16 : 30);
  }
}

}  // namespace
