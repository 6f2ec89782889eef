/*
 * Runs the game inside this process without a window, one frame at a time, feeding each frame's
 * held keys to the platform as scripted key flags. Save and Restore copy the game record and stage
 * context as raw bytes, along with the random generator state, the tile grid's contents and the
 * frame counter, so a run can be put back to an earlier moment. StartGame comes first, then
 * EnterStage, then frames. Restore expects the grid allocation of the stage that was saved.
 * KeyScriptText and PadsFromKeyScript convert per-frame pads to and from key-script text through
 * the same name table.
 */
#include "session.h"

#include <cstdio>
#include <cstring>
#include <type_traits>

#include "core/random.h"
#include "core/sound.h"
#include "key_script.h"
#include "platform/host.h"
#include "platform/kit.h"
#include "save/save_data.h"
#include "save/work_dir.h"
#include "save/world_table.h"
#include "shell/app.h"
#include "shell/game_record.h"
#include "shell/play_scenes.h"
#include "stage/stage_context.h"

// Save and Restore copy these records with memcpy, so they must stay trivially copyable; a
// non-trivial member would stop the build here.
static_assert(std::is_trivially_copyable_v<GameRecord>);
static_assert(std::is_trivially_copyable_v<StageContext>);

namespace {

// Counts frames since StartGame; Restore sets it back with the snapshot, so frame numbers match
// the run being replayed.
int g_frame = 0;

struct PadName {
  Pad bit;
  const char* name;
};
// The order here is the order in which key names appear on each key-script line.
constexpr PadName kPadNames[] = {
    {kPadLeft, "LEFT"}, {kPadRight, "RIGHT"}, {kPadUp, "UP"},         {kPadDown, "DOWN"},
    {kPadButton1, "A"}, {kPadButton2, "S"},   {kPadButton3, "SPACE"}, {kPadButton4, "D"},
    {kPadButton5, "F"}, {kPadEnter, "ENTER"}, {kPadEscape, "ESCAPE"},
};

// For example, kPadLeft|kPadButton1 sets the entries for the codes of LEFT and A to 1 and leaves
// every other entry 0.
void KeyBytes(Pad keys, unsigned char out[256]) {
  std::memset(out, 0, 256);
  for (const PadName& p : kPadNames) {
    if ((keys & p.bit) != 0) out[KeyCodeOfName(p.name)] = 1;
  }
}

}  // namespace

GameRecord& Game() { return TheGame(); }
StageContext& Stage() { return TheStage(); }

bool StartGame(const std::string& dataDir, const std::string& workDir) {
  kit::SetHeadless(true);
  if (!dataDir.empty()) kit::SetDataDirectory(dataDir);
  if (!workDir.empty() && !SetWorkDirectory(workDir.c_str())) {
    std::fprintf(stderr, "tovela-player: cannot use the work directory %s\n", workDir.c_str());
    return false;
  }
  // A fixed seed with no keys held keeps start-up the same on every run.
  SeedGameRandom(1);
  unsigned char keys[256];
  KeyBytes(0, keys);
  kit::SetScriptedKeys(keys);
  if (StartUp(&TheGame()) != 0) {
    std::fprintf(stderr, "tovela-player: start-up failed\n");
    return false;
  }
  g_frame = 0;
  return true;
}

bool EnterStage(int world, int stage, int difficulty) {
  GameRecord* game = &TheGame();
  game->settings.difficulty = difficulty;
  LoadSaveData(&game->saveData);
  // Four save slots per world: slots 0 to 3 give world 1, and slots 4 to 7 give world 2.
  LoadWorld(game->saveData.lastSlot / 4 + 1);
  StopBgm(kMusicTitle);
  if (!EnterStageFromMap(world, stage)) return false;
  game->sceneTimer += 1;
  game->subTimer += 1;
  return true;
}

int RunFrame(Pad keys) {
  unsigned char bytes[256];
  KeyBytes(keys, bytes);
  kit::SetScriptedKeys(bytes);
  kit::SetDrawSkipping(true);
  kit::ProcessMessages();
  SceneFrame(&TheGame());
  return ++g_frame;
}

int FrameNumber() { return g_frame; }

void Save(Snapshot* snap) {
  snap->game.resize(sizeof(GameRecord));
  std::memcpy(snap->game.data(), &TheGame(), sizeof(GameRecord));
  snap->stage.resize(sizeof(StageContext));
  std::memcpy(snap->stage.data(), &TheStage(), sizeof(StageContext));
  snap->random = GameRandomState();
  const StageMap& map = TheStage().map;
  // The byte copy of StageContext carries only the grid pointer, so the cells are copied here; the
  // sizes are widened before multiplying so width*height cannot overflow int.
  snap->grid.assign(map.grid, map.grid + static_cast<std::size_t>(map.width) * static_cast<std::size_t>(map.height));
  snap->frame = g_frame;
}

void Restore(const Snapshot& snap) {
  std::memcpy(&TheGame(), snap.game.data(), sizeof(GameRecord));
  std::memcpy(&TheStage(), snap.stage.data(), sizeof(StageContext));
  SetGameRandomState(snap.random);
  // The grid's storage is the same allocation throughout one stage.
  std::memcpy(TheStage().map.grid, snap.grid.data(), snap.grid.size() * sizeof(int));
  g_frame = snap.frame;
}

void EndGame() { kit::PlatformEnd(); }

// The first frame always gets a line, even with no keys held; for example, frames
// {0,0,RIGHT,RIGHT,0} with firstFrame 1 give "1", "3 RIGHT", "5".
std::string KeyScriptText(const std::vector<Pad>& frames, int firstFrame) {
  std::string text;
  Pad held = 0;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    if (i > 0 && frames[i] == held) continue;
    held = frames[i];
    text += std::to_string(firstFrame + static_cast<int>(i));
    for (const PadName& p : kPadNames) {
      if ((held & p.bit) != 0) text += std::string(" ") + p.name;
    }
    text += "\n";
  }
  return text;
}

bool PadsFromKeyScript(const std::string& text, std::vector<Pad>* frames) {
  KeyScript script;
  std::string error;
  if (!ParseKeyScript(text, &script, &error)) return false;
  frames->clear();
  // Frames run from 1 to the last line's frame inclusive; an empty script yields no frames and
  // still returns true.
  int last = script.lines.empty() ? 0 : script.lines.back().frame;
  for (int f = 1; f <= last; ++f) {
    unsigned char bytes[256];
    KeysAtFrame(script, f, bytes);
    Pad pad = 0;
    for (const PadName& p : kPadNames) {
      if (bytes[KeyCodeOfName(p.name)] != 0) pad |= p.bit;
    }
    frames->push_back(pad);
  }
  return true;
}
