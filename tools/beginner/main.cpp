// tovela-beginner: plays one stage headless with the beginner's policy
// (policy.h) and prints one JSON line: stage, difficulty, cleared, misses,
// frames (from the READY banner to the results) and playFrames (the
// play frames the clear time counts, over every try).
// --shot N:FILE.png writes the picture of frame N. --trace prints each jump
// and swing with its reason on standard error.
// Exit 0 when the stage was cleared within --max-misses misses, 1 when it was
// not, 2 on bad options or unreadable data.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "core/input.h"
#include "core/random.h"
#include "platform/host.h"
#include "platform/kit.h"
#include "policy.h"
#include "save/save_data.h"
#include "save/work_dir.h"
#include "save/world_table.h"
#include "shell/app.h"
#include "shell/game_record.h"
#include "shell/play_scenes.h"
#include "shell/scene_machine.h"
#include "stage/stage_context.h"

namespace {

struct Options {
  std::string dataDir, workDir;
  int world = 0, stage = 0;
  int difficulty = 1;
  int maxMisses = 5;
  int frames = 36000;  // ten minutes of play
  std::uint32_t seed = 1;
  bool trace = false;
  std::map<int, std::string> shots;  // frame -> PNG path
};

[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "tovela-beginner: %s\n", message.c_str());
  std::exit(2);
}

long Number(const std::string& option, const char* text, long low, long high) {
  char* end = nullptr;
  errno = 0;
  long v = std::strtol(text, &end, 10);
  if (errno != 0 || *end != '\0' || end == text || v < low || v > high) {
    Fail(option + " expects a number " + std::to_string(low) + ".." + std::to_string(high) + ", got '" + text + "'");
  }
  return v;
}

Options Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string name = argv[i];
    if (name == "--trace") {
      o.trace = true;
      continue;
    }
    if (i + 1 >= argc) Fail("option " + name + " needs a value (or is unknown)");
    const char* v = argv[++i];
    if (name == "--data") {
      o.dataDir = v;
    } else if (name == "--workdir") {
      o.workDir = v;
    } else if (name == "--stage") {
      int w = 0, s = 0;
      char tail = 0;
      if (std::sscanf(v, "%d-%d%c", &w, &s, &tail) != 2 || w < 1 || w > 8 || s < 1 || s > (w == 8 ? 1 : 4)) {
        Fail("--stage expects W-S (world 1..8, stage 1..4), got '" + std::string(v) + "'");
      }
      o.world = w;
      o.stage = s;
    } else if (name == "--difficulty") {
      o.difficulty = static_cast<int>(Number(name, v, 0, 2));
    } else if (name == "--max-misses") {
      o.maxMisses = static_cast<int>(Number(name, v, 0, 1000));
    } else if (name == "--frames") {
      o.frames = static_cast<int>(Number(name, v, 1, 10000000));
    } else if (name == "--shot") {
      int n = 0, used = 0;
      if (std::sscanf(v, "%d:%n", &n, &used) != 1 || used == 0 || n < 1 || v[used] == '\0') {
        Fail("--shot expects N:FILE.png, got '" + std::string(v) + "'");
      }
      o.shots[n] = v + used;
    } else if (name == "--seed") {
      o.seed = static_cast<std::uint32_t>(Number(name, v, 0, 0x7FFFFFFF));
    } else {
      Fail("unknown option '" + name + "'");
    }
  }
  if (o.world == 0) Fail("--stage W-S is required");
  return o;
}

// The animals on her buttons when the story reaches a stage: the hedgehog's
// throw on button 1 and the brush on button 3 from the start, then each
// rescued animal in the first free slot (Muses in Sality's).
void StoryAnimals(int world, int stage, SaveData* save) {
  for (int& slot : save->animalSlots) slot = -1;
  save->animalSlots[0] = 3;
  save->animalSlots[2] = 0;
  struct Rescue {
    int world, stage, kind;
  };
  static constexpr Rescue kRescues[] = {{1, 3, 1}, {2, 1, 2}, {3, 1, 4}, {3, 2, 5}, {4, 1, 7}, {4, 2, 6}};
  for (const Rescue& r : kRescues) {
    if (r.world * 10 + r.stage > world * 10 + stage) break;
    // Muses (7) takes Sality's (1) place; anyone else the first free slot.
    int* target = nullptr;
    for (int& slot : save->animalSlots) {
      if (r.kind == 7 && slot == 1) target = &slot;
    }
    for (int& slot : save->animalSlots) {
      if (target == nullptr && slot == -1) target = &slot;
    }
    if (target != nullptr) *target = r.kind;
  }
}

const char* ReasonName(BeginnerReason r) {
  switch (r) {
    case BeginnerReason::kWall: return "wall";
    case BeginnerReason::kPit: return "pit";
    case BeginnerReason::kEnemy: return "enemy";
    case BeginnerReason::kShot: return "shot";
    case BeginnerReason::kSwing: return "swing";
    default: return "";
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options o = Parse(argc, argv);
  kit::SetHeadless(true);
  if (!o.dataDir.empty()) kit::SetDataDirectory(o.dataDir);
  if (!o.workDir.empty() && !SetWorkDirectory(o.workDir.c_str())) Fail("cannot use work directory " + o.workDir);
  SeedGameRandom(o.seed);
  unsigned char keys[256] = {};
  kit::SetScriptedKeys(keys);
  GameRecord* game = &TheGame();
  if (StartUp(game) != 0) Fail("start-up failed (data directory " + kit::DataDirectory() + ")");
  game->settings.difficulty = o.difficulty;
  game->settings.playMode = 0;
  LoadSaveData(&game->saveData);
  StoryAnimals(o.world, o.stage, &game->saveData);
  LoadWorld(o.world);
  if (!EnterStageFromMap(o.world, o.stage)) Fail("cannot load stage " + std::to_string(o.world));
  game->sceneTimer += 1;
  game->subTimer += 1;

  const StageContext& stage = TheStage();
  BeginnerState state;
  bool cleared = false;
  int frame = 0;
  for (frame = 1; frame <= o.frames; ++frame) {
    std::memset(keys, 0, sizeof keys);
    if (game->SceneId == kScenePlay) {
      BeginnerKeys k = DecideBeginnerKeys(stage, &state);
      keys[kCodeRight] = k.right;
      keys[kCodeUp] = k.up;
      keys[kCodeSpace] = k.brush;
      if (o.trace && state.reason != BeginnerReason::kNone) {
        std::fprintf(stderr, "%d %s x=%.0f y=%.0f life=%d\n", frame, ReasonName(state.reason), stage.player.x,
                     stage.player.y, stage.life);
      }
    } else {
      state = BeginnerState{};
      keys[kCodeRight] = 1;
    }
    kit::SetScriptedKeys(keys);
    // Frame N's picture is presented, and written, during frame N + 1.
    kit::SetDrawSkipping(o.shots.count(frame) == 0);
    if (kit::ProcessMessages() == -1) break;
    if (SceneFrame(game) != 0) break;
    auto shot = o.shots.find(frame - 1);
    if (shot != o.shots.end() && !kit::SavePresentedFrame(shot->second.c_str())) {
      Fail("cannot write " + shot->second);
    }
    if (game->SceneId == kSceneResults) {
      cleared = true;
      break;
    }
    if (game->missCount > o.maxMisses || game->SceneId == kSceneWorldMap) break;
  }
  std::printf("{\"stage\":\"%d-%d\",\"difficulty\":%d,\"cleared\":%s,\"misses\":%d,\"frames\":%d,\"playFrames\":%u}\n",
              o.world, o.stage, o.difficulty, cleared ? "true" : "false", game->missCount,
              frame > o.frames ? o.frames : frame, game->clearFrames);
  kit::PlatformEnd();
  return cleared && game->missCount <= o.maxMisses ? 0 : 1;
}
