// Playback: the loaded replay's attempt set up again, its key changes fed to
// the game frame by frame, and its end compared with the recorded one.
#include <cstdio>
#include <cstring>

#include "core/random.h"
#include "core/sound.h"
#include "platform/host.h"
#include "platform/kit.h"
#include "player/animal_slots.h"
#include "replay/data_hash.h"
#include "replay/replay.h"
#include "replay/replay_stage.h"
#include "save/atomic_file.h"
#include "save/save_data.h"
#include "shell/game_record.h"
#include "shell/play_scenes.h"
#include "shell/results.h"
#include "shell/scene_machine.h"
#include "shell/sound_table.h"
#include "stage/stage_context.h"

namespace {

struct Playback {
  PlaybackState state;
  ReplayHeader header;
  unsigned int frame;       // frames played
  std::uint32_t next;       // next key change to apply
  unsigned char keys[256];  // key bytes of the current frame
  ReplayOutcome outcome;
  const char* divergence;
  bool stopOnKey;
  bool keyArmed;  // the keyboard was seen with no key down since the start
  // In the window, a clear plays on through its results before the title:
  // frames the results have waited for decide so far.
  int resultsShown;
  Settings kept;  // the player's own, restored at the end
  SaveData keptSave;
};

Playback g_play;
ReplayKeyEvent g_events[kReplayMaxEvents];
unsigned char g_file[kReplayMaxFileSize + 1];

void Diverge(const char* why) {
  g_play.state = kPlaybackDiverged;
  g_play.divergence = why;
}

const char* OutcomeDifference(const ReplayOutcome& seen, const ReplayOutcome& recorded) {
  if (seen.end != recorded.end) return "the attempt ended differently";
  if (seen.frames != recorded.frames) return "the attempt ended on another frame";
  if (seen.misses != recorded.misses) return "another miss count";
  if (seen.clearTimeMs != recorded.clearTimeMs) return "another clear time";
  if (seen.rank != recorded.rank) return "another rank";
  if (seen.endState != recorded.endState) return "the game stood otherwise at the end";
  return nullptr;
}

void ApplyStart(GameRecord* game, StageContext* stage, const ReplayStart& s) {
  for (int n = 0; n < kAnimalSlotCount; ++n) *StageAnimalSlot(stage, n) = s.stageAnimals[n];
  game->sceneTimer = s.sceneTimer;
  game->subTimer = s.subTimer;
  game->cursor = s.cursor;
  game->cursor2 = s.cursor2;
  game->column = s.column;
  game->column2 = s.column2;
  game->lineIndex = s.lineIndex;
  game->eventPart = s.eventPart;
  game->mapStage = s.mapStage;
  for (int i = 0; i < kMenuKeyCount; ++i) {
    game->menuKeys.held[i] = (s.heldMenuKeys >> i) & 1u;
    game->menuKeys.pressed[i] = 0;
  }
  SetGameRandomState(s.randomState);
}

void PlaybackFrameKeys() {
  if (g_play.state != kPlaybackRunning) return;
  if (g_play.stopOnKey) {
    bool down = kit::AnyKeyboardKeyDown();
    if (down && g_play.keyArmed) {
      Diverge("stopped by a key");
      return;
    }
    if (!down) g_play.keyArmed = true;
  }
  g_play.frame += 1;
  const ReplayHeader& h = g_play.header;
  while (g_play.next < h.eventCount && g_events[g_play.next].frame == g_play.frame) {
    const ReplayKeyEvent& e = g_events[g_play.next++];
    g_play.keys[e.code] = e.down;
  }
  kit::SetScriptedKeys(g_play.keys);
}

void PlaybackFrameEnd(const GameRecord* game) {
  if (g_play.state != kPlaybackRunning) return;
  const ReplayOutcome& recorded = g_play.header.outcome;
  bool ended = !InStageScene(game->SceneId);
  bool last = g_play.frame >= recorded.frames;
  if (!ended && !last) return;
  int end = ended ? EndOfScene(game->SceneId) : kReplayQuit;
  g_play.outcome = CurrentOutcome(game, &TheStage(), end, g_play.frame);
  const char* difference = OutcomeDifference(g_play.outcome, recorded);
  if (difference != nullptr) {
    Diverge(difference);
  } else {
    g_play.state = kPlaybackMatched;
  }
}

// In the window, the mark in the corner that says a replay is playing.
constexpr const char* kReplayMark = "REPLAY";
constexpr int kReplayMarkX = 562;
constexpr int kReplayMarkTop = 6;
constexpr kit::Colour kReplayMarkColour = 0xFFFFFF;
constexpr kit::Colour kReplayMarkEdge = 0xC00000;
int g_markFont = -1;  // made when the first playback in the window starts

void DrawReplayMark() {
  kit::DrawTextWithFont(kReplayMarkX, kReplayMarkTop, kReplayMark, kReplayMarkColour, g_markFont, kReplayMarkEdge);
}

// A finished playback in the window: true while a clear's results still have
// to be seen. They run with no key held (so they never confirm, and nothing is
// recorded) until they have waited for decide this long, or a key is pressed.
constexpr int kResultsHoldFrames = 120;
bool ShowingResults(const GameRecord* game) {
  if (game->SceneId != kSceneResults) return false;
  std::memset(g_play.keys, 0, sizeof g_play.keys);
  kit::SetScriptedKeys(g_play.keys);
  const bool down = kit::AnyKeyboardKeyDown();
  if (down && g_play.keyArmed) return false;
  if (!down) g_play.keyArmed = true;
  if (ResultsWaitForDecide(game)) g_play.resultsShown += 1;
  return g_play.resultsShown < kResultsHoldFrames;
}

}  // namespace

void ReplayBeforeFrame(GameRecord* game) {
  if (g_play.state == kPlaybackOff) {
    RecordFrameKeys(game);
  } else {
    DropPendingAttempt();  // a playback is never recorded
    PlaybackFrameKeys();
  }
}

void ReplayAfterFrame(GameRecord* game) {
  RecordFrameEnd(game);
  PlaybackFrameEnd(game);
  if (!g_play.stopOnKey || g_play.state == kPlaybackOff) return;
  // In the window, a finished or stopped playback goes back to the title,
  // once the results of a clear have been seen.
  if (g_play.state != kPlaybackRunning && !ShowingResults(game)) {
    LeavePlaybackToTitle(game);
    return;
  }
  DrawReplayMark();
}

bool LoadReplayFile(const char* path, char* error, std::size_t errorSize) {
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) {
    std::snprintf(error, errorSize, "cannot read %s", path);
    return false;
  }
  std::size_t size = std::fread(g_file, 1, sizeof g_file, file);
  std::fclose(file);
  if (size > kReplayMaxFileSize) {
    std::snprintf(error, errorSize, "%s: larger than any replay", path);
    return false;
  }
  char reason[160];
  if (!DecodeReplay(g_file, size, &g_play.header, g_events, reason, sizeof reason)) {
    std::snprintf(error, errorSize, "%s: %s", path, reason);
    return false;
  }
  return true;
}

const ReplayHeader& LoadedReplay() { return g_play.header; }

bool StartPlayback(GameRecord* game) {
  const ReplayStart& s = g_play.header.start;
  g_play.kept = game->settings;
  LoadSaveData(&game->saveData);
  g_play.keptSave = game->saveData;
  BlockAtomicWrites(true);

  Settings& set = game->settings;
  for (int i = 0; i < 4; ++i) set.keyCode[i] = s.settings[i];
  set.reserved = s.settings[4];
  set.seVolume = s.settings[5];
  set.bgmVolume = s.settings[6];
  set.difficulty = s.settings[7];
  set.replayEvents = s.settings[8];
  set.playMode = s.settings[9];
  SetMenuKeyCodes(&game->menuKeys, &set);
  ApplyVolumes(&set);
  std::memcpy(game->saveData.animalSlots, s.saveAnimals, sizeof s.saveAnimals);
  game->saveData.cleared[kFinalSlot] = s.finalCleared != 0;

  StopBgm(kMusicTitle);
  if (!EnterStageFromMap(s.world, s.stage)) {
    LeavePlaybackToTitle(game);
    return false;
  }
  ApplyStart(game, &TheStage(), s);
  std::memset(g_play.keys, 0, sizeof g_play.keys);
  kit::SetScriptedKeys(g_play.keys);
  kit::UseScriptedKeys(true);
  g_play.frame = 0;
  g_play.next = 0;
  g_play.divergence = "";
  g_play.keyArmed = false;
  g_play.resultsShown = 0;
  g_play.state = kPlaybackRunning;
  return true;
}

PlaybackState PlaybackStatus() { return g_play.state; }
const ReplayOutcome& PlaybackOutcome() { return g_play.outcome; }
const char* PlaybackDivergence() { return g_play.divergence; }
void StopPlaybackOnAnyKey(bool on) { g_play.stopOnKey = on; }

void LeavePlaybackToTitle(GameRecord* game) {
  g_play.state = kPlaybackOff;
  kit::UseScriptedKeys(false);
  StopStageMusic(&TheStage(), kStopForClear);
  StopBgm(kMusicStageClear);  // the results' music, when the attempt reached them
  game->settings = g_play.kept;
  game->saveData = g_play.keptSave;
  SetMenuKeyCodes(&game->menuKeys, &game->settings);
  ApplyVolumes(&game->settings);
  BlockAtomicWrites(false);
  ChangeScene(game, kSceneTitle);
  game->sceneTimer = 0;
  game->cursor = 0;
  PlayBgm(kMusicTitle);
}

void PlayReplayInWindow(GameRecord* game, const char* path) {
  char error[512];
  if (!LoadReplayFile(path, error, sizeof error)) {
    std::fprintf(stderr, "tovela: %s; starting at the title\n", error);
    return;
  }
  const ReplayHeader& h = g_play.header;
  if (std::strncmp(h.gameVersion, kReplayGameVersion, sizeof h.gameVersion) != 0 || h.dataHash != PlayDataHash()) {
    std::fprintf(stderr, "tovela: %s was recorded by version %s or over other data; it may play out otherwise\n", path,
                 h.gameVersion);
  }
  StopPlaybackOnAnyKey(true);
  if (g_markFont < 0) g_markFont = kit::CreateFont("Arial", 16, 7, 1, -1, 2, 0, -1);
  if (!StartPlayback(game))
    std::fprintf(stderr, "tovela: %s: its stage cannot be loaded; starting at the title\n", path);
}
