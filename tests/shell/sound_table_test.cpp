/*
 * Checks the game's fixed sound tables and how they are loaded. EffectFile maps an effect slot to
 * its file; slots 15 and 19 are empty and no name appears twice. kEffectRows gives the load order,
 * with the three menu sounds first. MusicRowOf and kMusicRows give each track's file, loop start
 * and load order. LoadSoundTable runs on the headless platform and fills the handles, and a quit
 * event waiting in SDL's queue cuts the loading short. VolumeOfSetting clamps a settings value
 * into 0..255.
 */
#include "shell/sound_table.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <iterator>
#include <set>
#include <string>

#include "platform/host.h"
#include "platform/kit.h"
#include "shell/game_record.h"

namespace {

TEST(SoundTable, EffectSlotsByFileName) {
  // Slot numbers every scene, stage and boss plays effects by.
  const struct {
    int slot;
    const char* file;
  } slots[] = {
      {0, "chain01.wav"},
      {3, "burashi.wav"},
      {5, "jibundamage.wav"},
      {6, "jump.wav"},
      {11, "pagemekuri.wav"},
      {12, "okaminakigoe.wav"},
      {13, "kettei.wav"},
      {14, "menusentaku.wav"},
      {16, "bomb01.wav"},
      {18, "gekiha.wav"},
      {20, "gekihaF.wav"},
      {22, "gekihaB.wav"},
      {23, "6boss_crow.wav"},
      {28, "chameleon_fire_shot_1.wav"},
      {32, "chameleon_water_splash.wav"},
      {37, "nodamage.wav"},
      {40, "quake.wav"},
      {41, "menu_open.wav"},
      {42, "menu_close.wav"},
      {49, "skull_fall.wav"},
      {55, "middle.wav"},
      {56, "result.wav"},
      {57, "metal.wav"},
  };
  for (const auto& s : slots) {
    // ASSERT stops at the first slot with no file, before EXPECT_STREQ compares names.
    ASSERT_NE(EffectFile(s.slot), nullptr) << s.slot;
    EXPECT_STREQ(EffectFile(s.slot), s.file) << "slot " << s.slot;
  }
  // Every slot but the two empty ones holds a file of its own.
  std::set<std::string> names;
  // Walks every slot from 0 to kEffectSlotCount - 1. set::insert reports false for a name it
  // already holds, which catches a file in two slots.
  for (int slot = 0; slot < kEffectSlotCount; ++slot) {
    const char* f = EffectFile(slot);
    if (slot == 15 || slot == 19) {
      EXPECT_EQ(f, nullptr) << slot;
    } else if (f == nullptr) {
      ADD_FAILURE() << "slot " << slot << " has no file";
    } else {
      EXPECT_TRUE(names.insert(f).second) << f << " in two slots";
    }
  }
  // The first index on each side of the range must give nullptr, not a neighbouring row.
  EXPECT_EQ(EffectFile(-1), nullptr);
  EXPECT_EQ(EffectFile(kEffectSlotCount), nullptr);
}

TEST(SoundTable, MenuSoundsLoadFirstThenTheRestInSlotOrder) {
  EXPECT_EQ(kEffectRows[0].slot, kSeDecide);
  EXPECT_EQ(kEffectRows[1].slot, kSeCursor);
  EXPECT_EQ(kEffectRows[2].slot, kSePage);
  // From the sixth boss's crow on, the rows follow the slots.
  int from = 0;
  while (kEffectRows[from].slot != kSeCrow) ++from;
  for (std::size_t i = from + 1; i < std::size(kEffectRows); ++i) {
    EXPECT_EQ(kEffectRows[i].slot, kEffectRows[i - 1].slot + 1) << i;
  }
}

TEST(SoundTable, MusicSlotsAndLoopStarts) {
  const struct {
    int slot;
    const char* file;
    // Every track here has a positive loop start except staffroll.ogg, whose row holds -1.
    long long loop;
  } music[] = {
      {0, "stage_clear.ogg", 148308},  {4, "stage04_1.ogg", 1448244}, {8, "boss.ogg", 598349},
      {10, "staffroll.ogg", -1},       {11, "title.ogg", 886366},     {12, "stageselect.ogg", 425786},
      {13, "FinalBoss2.ogg", 2949364}, {14, "stage04_2.ogg", 698676},
  };
  for (const auto& m : music) {
    const MusicRow* row = MusicRowOf(m.slot);
    ASSERT_NE(row, nullptr) << m.file;
    EXPECT_STREQ(row->file, m.file);
    EXPECT_EQ(row->loopStart, m.loop) << m.file;
  }
  // Load order differs from slot order: slot 14 loads right after 4, and 13 right after 9. The
  // size check keeps the loop's index inside both arrays.
  const int order[] = {0, 1, 2, 3, 4, 14, 5, 6, 7, 8, 9, 13, 10, 11, 12};
  ASSERT_EQ(std::size(order), std::size(kMusicRows));
  for (std::size_t i = 0; i < std::size(order); ++i) EXPECT_EQ(kMusicRows[i].slot, order[i]) << i;
}

// The table loaded from the sample data: every named slot holds a sound, the
// two unnamed slots stay empty, and a window closed during the music stops
// the loading after the file in hand.
TEST(SoundTable, LoadingFillsTheSlotsAndStopsWhenTheWindowCloses) {
  // The data directory comes from TOVELA_DATA, and PlatformInit must succeed before any load, with
  // PlatformEnd closing the platform after both runs.
  kit::SetHeadless(true);
  kit::SetDataDirectory(std::getenv("TOVELA_DATA"));
  ASSERT_EQ(kit::PlatformInit(), 0);
  for (bool closeFirst : {false, true}) {
    SCOPED_TRACE(closeFirst ? "window closed" : "window open");
    SoundTable sounds;
    // -7 is a value a loaded handle (0 or more) cannot take, so a slot still at -7 was never
    // loaded.
    for (int& h : sounds.music) h = -7;  // shows which music slots were loaded
    if (closeFirst) {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      // With SDL_QUIT already queued, LoadSoundTable returns -1.
      ASSERT_EQ(SDL_PushEvent(&quit), 1);
    }
    EXPECT_EQ(LoadSoundTable(&sounds), closeFirst ? -1 : 0);
    for (int slot = 0; slot < kEffectSlotCount; ++slot) {
      if (EffectFile(slot) == nullptr) {
        // Empty effect slots end at -1 whether or not the loading was cut short.
        EXPECT_EQ(sounds.effects[slot], -1) << "effect " << slot;
      } else {
        EXPECT_GE(sounds.effects[slot], 0) << "effect " << slot;
      }
    }
    // Music slot 0 loads even when the quit is already queued; the later music slots keep -7, so
    // the loading stops after the file in hand.
    EXPECT_GE(sounds.music[0], 0);
    for (int slot = 1; slot < kMusicSlotCount; ++slot) {
      if (closeFirst) {
        EXPECT_EQ(sounds.music[slot], -7) << "music " << slot;
      } else {
        EXPECT_GE(sounds.music[slot], 0) << "music " << slot;
      }
    }
  }
  kit::PlatformEnd();
}

TEST(SoundTable, VolumeSettingsScaleTo0To255) {
  const struct {
    int setting, volume;
  } cases[] = {{0, 0}, {1, 25}, {8, 204}, {10, 255}, {11, 255}, {-3, 0}, {INT_MAX, 255}, {INT_MIN, 0}};
  for (const auto& c : cases) EXPECT_EQ(VolumeOfSetting(c.setting), c.volume) << c.setting;
}

}  // namespace
