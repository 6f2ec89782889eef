/*
 * Draws the records page of one stored stage slot over the dimmed world-map backdrop and pages
 * between cleared slots. SceneRecords takes the slot from cursor2 and draws the header and records
 * only when that slot is in range; otherwise it draws the empty panel alone. Left and Right
 * replace cursor2 with the result of NextRecordsSlot or PreviousRecordsSlot, which scan
 * SaveData::cleared.
 */
#include "shell/records_view.h"

#include <cstdio>

#include "core/input.h"
#include "core/sound.h"
#include "event/game_text.h"
#include "platform/kit.h"
#include "save/save_data.h"
#include "save/world_table.h"
#include "shell/game_record.h"
#include "shell/scene_machine.h"
#include "shell/world_map_menus.h"

namespace {

constexpr kit::Colour kBlack = 0;
constexpr kit::Colour kGrey = 0xff888888;

bool SlotValid(int slot) { return slot >= 0 && slot < kStoredSlotCount; }

// A digit picture drawn in black.
void DrawDigit(int x, int y, int digit, const SharedImages& images) {
  if (digit >= 0 && digit <= 9) kit::DrawImage(x, y, images.number[digit], 1);
}

void DrawHeader(int slot, const SharedImages& images) {
  kit::DrawImage(0, 0, images.scoreViewPanel, 1);
  kit::DrawImage(240, 70, images.scoreViewLeft[1], 1);
  kit::DrawImage(400, 70, images.scoreViewRight[1], 1);
  kit::SetDrawBrightness(0, 0, 0);
  // Slot 9 shows 3 and 2 on either side of the dash: 9 / 4 + 1 = 3 and 9 % 4 + 1 = 2.
  DrawDigit(290, 70, slot / 4 + 1, images);
  DrawDigit(350, 70, slot % 4 + 1, images);
  kit::DrawText(323, 77, "-", kBlack);
  kit::SetDrawBrightness(255, 255, 255);
}

void DrawRecords(const GameRecord* game, int slot) {
  const SharedImages& images = game->images;
  const SaveData& save = game->saveData;
  const ProgressTables& tables = TheProgress();

  for (int d = 0; d < kDifficultyCount; ++d) {
    int time = save.bestTime[slot][d];
    // A best time of 0 or less means no clear on that difficulty, so that column stays blank.
    if (time > 0) {
      char text[16];
      FormatRecordTime(time, text);
      kit::DrawText(215 + 125 * d, 224, text, kBlack);
    }
    int rank = save.bestRank[slot][d];
    if (rank >= 0 && rank <= 3) kit::DrawImage(250 + 125 * d, 261, images.rank[rank], 1);
  }

  int secrets = tables.slotSecretCount[slot];
  if (secrets > kMaxSecretsPerStage) secrets = kMaxSecretsPerStage;
  // Bit m of save.secrets[slot] picks the found picture or the label for icon m; the icons are 45
  // pixels apart.
  for (int m = 0; m < secrets; ++m) {
    bool found = (save.secrets[slot] >> m & 1) != 0;
    kit::DrawImage(230 + 45 * m, 122, found ? images.secretItem : images.secretLabel, 1);
  }

  const AchievementTable& achievements = tables.achievements[slot];
  int rows = achievements.count;
  if (rows > kAchievementNameRoom) rows = kAchievementNameRoom;
  for (int l = 0; l < rows; ++l) {
    int y = 366 + 35 * l;
    kit::DrawImage(80, y - 6, images.scoreViewContent, 1);
    // Bit l of the slot's achievement mask picks star 2 (earned) or star 1.
    bool earned = (save.achievements[slot] >> l & 1) != 0;
    kit::DrawImage(85, y - 6, images.scoreViewStar[earned ? 2 : 1], 1);
    // Names of achievements not yet earned stay hidden until an ending was seen.
    if (earned || save.endingsSeen != 0) {
      kit::DrawText(117, y, achievements.namesUtf8[l], kBlack);
    } else {
      kit::DrawText(117, y, GameText(kTextHiddenAchievement), kGrey);
    }
  }
}

}  // namespace

void FormatRecordTime(int timeMs, char out[16]) {
  // 83456 ms gives 01:23:45: 83456 / 60000 = 1 minute, 83 % 60 = 23 seconds, and 8345 % 100 = 45
  // hundredths.
  std::snprintf(out, 16, "%02d:%02d:%02d", timeMs / 60000, timeMs / 1000 % 60, timeMs / 10 % 100);
}

int NextRecordsSlot(const SaveData* save, int slot) {
  for (int s = slot + 1; s < kStoredSlotCount; ++s) {
    // The s >= 0 test skips negative indices. With no cleared slot above, the slot is kept, so
    // Right on the last cleared slot does nothing.
    if (s >= 0 && save->cleared[s]) return s;
  }
  return slot;
}

int PreviousRecordsSlot(const SaveData* save, int slot) {
  // A slot past the stored range scans down from the last stored slot. With none cleared below, 0
  // is returned rather than the current slot.
  int top = slot < kStoredSlotCount ? slot : kStoredSlotCount;
  for (int s = top - 1; s >= 0; --s) {
    if (save->cleared[s]) return s;
  }
  return 0;
}

int SceneRecords(GameRecord* game) {
  bool leaving = game->menuKeys.pressed[kKeyEscape] != 0;
  if (leaving) {
    StopBgm(kMusicMenus);
    // The scene changes at once, yet the page is still drawn this frame; the return further down
    // skips paging.
    ChangeScene(game, kSceneWorldMap);
  }

  DrawMapMenuBackdrop(game);
  DrawBlackOver(150);
  int slot = game->cursor2;
  if (SlotValid(slot)) {
    DrawHeader(slot, game->images);
    DrawRecords(game, slot);
  } else {
    kit::DrawImage(0, 0, game->images.scoreViewPanel, 1);
  }
  if (leaving) return 0;

  if (game->menuKeys.pressed[kKeyRight]) {
    game->cursor2 = NextRecordsSlot(&game->saveData, slot);
    PlaySe(kSeCursor);
  } else if (game->menuKeys.pressed[kKeyLeft]) {
    game->cursor2 = PreviousRecordsSlot(&game->saveData, slot);
    PlaySe(kSeCursor);
  }
  return 0;
}
