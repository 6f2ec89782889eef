// Recording: the key changes of every frame of an attempt go into a buffer
// allocated once with the program; the file is written when the attempt ends.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

#include "core/bit_cast.h"
#include "core/random.h"
#include "hud/hud.h"
#include "platform/kit.h"
#include "player/animal_slots.h"
#include "replay/data_hash.h"
#include "replay/replay.h"
#include "replay/replay_stage.h"
#include "save/atomic_file.h"
#include "save/work_dir.h"
#include "shell/game_record.h"
#include "shell/results.h"
#include "shell/scene_machine.h"
#include "stage/stage_context.h"

namespace {

// One global instance. enabled gates pending, pending becomes active on the next RecordFrameKeys,
// and Finish ends active. held mirrors which key codes were down on the last recorded frame, so
// only changes become events.
struct Recorder {
  bool enabled;
  bool pending;     // an attempt starts with the next frame
  bool active;      // an attempt is being recorded
  bool overflow;    // more key changes or frames than a replay holds: not stored
  char path[1024];  // "" : replays/ in the work directory
  ReplayStart start;
  unsigned int frames;
  std::uint32_t eventCount;
  unsigned char held[256];
};

Recorder g_rec;
// Filled in frame order by RecordFrameKeys and never past kReplayMaxEvents entries; changes beyond
// that only set overflow.
ReplayKeyEvent g_events[kReplayMaxEvents];
unsigned char g_file[kReplayMaxFileSize];

// False when writes are blocked during playback or when any atomic step fails; Store ignores the
// result.
bool WriteFile(const char* path, const unsigned char* bytes, std::size_t size) {
  AtomicFile file;
  if (!BeginAtomicFile(&file, path)) return false;
  WriteAtomicFile(&file, bytes, size);
  return CommitAtomicFile(&file);
}

// The best clear stored at path is at least as fast as timeMs.
bool StoredClearAsFast(const char* path, int timeMs) {
  int fd = open(path, O_RDONLY);
  if (fd < 0) return false;
  unsigned char bytes[kReplayHeaderSize];
  ssize_t n = read(fd, bytes, sizeof bytes);
  close(fd);
  ReplayHeader stored;
  // Anything shorter than a full header, or one that fails to decode, counts as no stored clear.
  if (n != static_cast<ssize_t>(sizeof bytes) || !DecodeReplayHeader(bytes, sizeof bytes, &stored, nullptr, 0)) {
    return false;  // damaged: a new clear replaces it
  }
  // A tie keeps the stored file: a stored 41000 ms against a new 41000 ms gives true, so only a
  // strictly faster clear replaces the best.
  return stored.outcome.end == kReplayCleared && stored.outcome.clearTimeMs <= timeMs;
}

// Writes the attempt: to the named file, or as the stage's last attempt and,
// when it is the fastest clear, its best. Failures change nothing else.
void Store(const ReplayOutcome& outcome) {
  // An overflowed attempt is written nowhere, neither to a named file nor as last or best.
  if (g_rec.overflow) return;
  ReplayHeader header;
  FillHeader(g_rec.start, outcome, g_rec.eventCount, &header);
  std::size_t size = EncodeReplay(header, g_events, g_file);
  // A path set with RecordAttemptsInto takes every attempt, and the last and best files are then
  // left alone.
  if (g_rec.path[0] != '\0') {
    WriteFile(g_rec.path, g_file, size);
    return;
  }
  char dir[1024];
  if (!WorkPath("replays", dir, sizeof dir)) return;
  // The result is not checked: an existing directory is the usual case, and any other failure
  // shows up as failed writes below.
  mkdir(dir, 0755);
  const ReplayStart& s = g_rec.start;
  char name[64], path[1100];
  // settings[7] is the difficulty in the order packed by CaptureStart; the last file keys on world
  // and stage only, the best file on difficulty as well.
  ReplayFileName(false, s.world, s.stage, s.settings[7], name, sizeof name);
  if (WorkPath(name, path, sizeof path)) WriteFile(path, g_file, size);
  // Only clears compete for best; a quit or a left stage is still stored as the last attempt.
  if (outcome.end != kReplayCleared) return;
  ReplayFileName(true, s.world, s.stage, s.settings[7], name, sizeof name);
  if (WorkPath(name, path, sizeof path) && !StoredClearAsFast(path, outcome.clearTimeMs)) {
    WriteFile(path, g_file, size);
  }
}

// active is cleared first, so a later RecordFrameEnd cannot finish the same attempt again.
void Finish(const GameRecord* game, int end) {
  g_rec.active = false;
  Store(CurrentOutcome(game, &TheStage(), end, g_rec.frames));
}

}  // namespace

// Leaving these scenes ends both a recording (RecordFrameEnd) and a playback (PlaybackFrameEnd).
bool InStageScene(int sceneId) {
  return sceneId == kSceneReady || sceneId == kScenePlay || sceneId == kScenePause ||
         sceneId == kSceneStageAnimalSlot || sceneId == kSceneStageAnimalPick;
}

// Any other scene outside the stage counts as the stage being left.
int EndOfScene(int sceneId) {
  return sceneId == kSceneResults || sceneId == kSceneEventAfter ? kReplayCleared : kReplayLeft;
}

void CaptureStart(const GameRecord* game, const StageContext* stage, ReplayStart* s) {
  s->randomState = GameRandomState();
  s->world = stage->world;
  s->stage = stage->stage;
  const Settings& set = game->settings;
  // Volumes only set loudness; config.cfg keeps whatever number it was given,
  // and the replay takes the loudest step for anything above it.
  const int seVolume = std::clamp(set.seVolume, 0, 10), bgmVolume = std::clamp(set.bgmVolume, 0, 10);
  // This order is the one StartPlayback reads back: indices 0-3 key codes, 4 reserved, 5-6
  // volumes, 7 difficulty, 8 replayEvents, 9 playMode.
  const int settings[10] = {set.keyCode[0], set.keyCode[1], set.keyCode[2], set.keyCode[3],   set.reserved,
                            seVolume,       bgmVolume,      set.difficulty, set.replayEvents, set.playMode};
  std::memcpy(s->settings, settings, sizeof settings);
  std::memcpy(s->saveAnimals, game->saveData.animalSlots, sizeof s->saveAnimals);
  StageAnimalSlots(stage, s->stageAnimals);
  s->finalCleared = game->saveData.cleared[kFinalSlot] ? 1 : 0;
  s->sceneTimer = game->sceneTimer;
  s->subTimer = game->subTimer;
  s->cursor = game->cursor;
  s->cursor2 = game->cursor2;
  s->column = game->column;
  s->column2 = game->column2;
  s->lineIndex = game->lineIndex;
  s->eventPart = game->eventPart;
  s->mapStage = game->mapStage;
  // Bit i stands for held menu key i; pressed flags are not kept, and playback starts them at
  // zero.
  s->heldMenuKeys = 0;
  for (int i = 0; i < kMenuKeyCount; ++i) {
    if (game->menuKeys.held[i] != 0) s->heldMenuKeys |= 1u << i;
  }
}

void FillHeader(const ReplayStart& start, const ReplayOutcome& outcome, std::uint32_t eventCount,
                ReplayHeader* header) {
  std::memset(header->gameVersion, 0, sizeof header->gameVersion);
  // After zeroing the field, copying at most size - 1 bytes keeps it terminated even when the
  // version string would fill it.
  std::strncpy(header->gameVersion, kReplayGameVersion, sizeof header->gameVersion - 1);
  header->dataHash = PlayDataHash();
  header->start = start;
  header->outcome = outcome;
  header->eventCount = eventCount;
}

ReplayOutcome CurrentOutcome(const GameRecord* game, const StageContext* stage, int end, unsigned int frames) {
  // clearTimeMs and rank stay -1 unless the end is a clear.
  ReplayOutcome o{end, -1, -1, game->missCount, frames, 0};
  const Player& player = stage->player;
  // These values are hashed into the single endState that OutcomeDifference compares. The player's
  // position enters by its bits, so it has to match exactly. Changing this list or its order
  // changes every hash, so replays already stored would then report a different end state.
  const std::int64_t state[] = {GameRandomState(),
                                stage->life,
                                stage->maxLife,
                                stage->stageFrames,
                                game->clearFrames,
                                BitCast<std::uint32_t>(player.x),
                                BitCast<std::uint32_t>(player.y),
                                stage->checkpointIndex,
                                stage->secretCount,
                                player.commandGauge,
                                game->SceneId};
  o.endState = Fnv1a(kFnvBasis, state, sizeof state);
  if (end == kReplayCleared) {
    o.clearTimeMs = FramesToMs(game->clearFrames);
    o.rank = ComputeRank(o.clearTimeMs, ResultTargetTime(game), game->missCount);
  }
  return o;
}

void ReplayFileName(bool best, int world, int stage, int difficulty, char* out, std::size_t size) {
  static const char* const kDifficulty[3] = {"easy", "normal", "hard"};
  if (!best) {
    std::snprintf(out, size, "replays/last_%d-%d.rpl", world, stage);
  } else {
    // A difficulty outside 0..2 falls back to "normal"; for example, 5 gives "best_1-2_normal.rpl"
    // for world 1 stage 2.
    std::snprintf(out, size, "replays/best_%d-%d_%s.rpl", world, stage,
                  kDifficulty[difficulty >= 0 && difficulty <= 2 ? difficulty : 1]);
  }
}

void EnableAttemptRecording(bool on) {
  g_rec.enabled = on;
  // Turning recording off drops an attempt in progress without storing it.
  if (!on) g_rec.active = g_rec.pending = false;
}

void RecordAttemptsInto(const char* path) {
  g_rec.path[0] = '\0';
  // A path that does not fit leaves path empty, so attempts go to the default replays files
  // instead.
  if (path != nullptr && std::strlen(path) < sizeof g_rec.path) std::strcpy(g_rec.path, path);
}

// Only marks the start; the state is captured by the next RecordFrameKeys, before that frame runs.
void MarkAttemptStart() { g_rec.pending = g_rec.enabled; }

void DropPendingAttempt() { g_rec.pending = false; }

bool RecordingAttempt() { return g_rec.active; }

void EndRecordingOnQuit(const GameRecord* game) {
  if (g_rec.active) Finish(game, kReplayQuit);
}

void RecordFrameKeys(GameRecord* game) {
  if (g_rec.pending) {
    g_rec.pending = false;
    PlayDataHash();  // read once here, not when the attempt is stored
    CaptureStart(game, &TheStage(), &g_rec.start);
    g_rec.active = true;
    g_rec.overflow = false;
    g_rec.frames = 0;
    g_rec.eventCount = 0;
    std::memset(g_rec.held, 0, sizeof g_rec.held);
  }
  if (!g_rec.active) return;
  g_rec.frames += 1;
  // Past kReplayMaxFrames recording goes on, but Store will then write nothing.
  if (g_rec.frames > kReplayMaxFrames) g_rec.overflow = true;
  char keys[256];
  kit::GetHeldKeys(keys);
  // Code 0 is never recorded. A key held from frame 3 through frame 7 gives two events: {3, code,
  // 1} and {8, code, 0}.
  for (int code = 1; code < 256; ++code) {
    unsigned char down = keys[code] != 0 ? 1 : 0;
    if (down == g_rec.held[code]) continue;
    g_rec.held[code] = down;
    // held is updated before this check, so later changes still compare against the true key state
    // even once no more events fit.
    if (g_rec.eventCount >= static_cast<std::uint32_t>(kReplayMaxEvents)) {
      g_rec.overflow = true;
      continue;
    }
    // The first recorded frame is numbered 1, which matches PlaybackFrameKeys: it raises its
    // counter before applying that frame's events.
    g_events[g_rec.eventCount++] = ReplayKeyEvent{g_rec.frames, static_cast<std::uint8_t>(code), down};
  }
}

void RecordFrameEnd(const GameRecord* game) {
  // Runs after every frame; the first frame that ends outside the stage finishes the attempt with
  // EndOfScene's result.
  if (g_rec.active && !InStageScene(game->SceneId)) Finish(game, EndOfScene(game->SceneId));
}
