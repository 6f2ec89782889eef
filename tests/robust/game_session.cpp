/*
 * Runs the whole game headless in-process over a fresh temporary work directory, one frame loop
 * turn at a time with scripted keys. The constructor sets the work and data directories, the
 * random seed and zeroed keys before StartUp. The destructor ends the platform and deletes the
 * directory's entries. The stage helpers scan the sample data for stage files and load them into
 * the live stage.
 */
#include "robust/game_session.h"

#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "core/random.h"
#include "platform/host.h"
#include "platform/kit.h"
#include "save/save_data.h"
#include "save/settings.h"
#include "save/work_dir.h"
#include "shell/app.h"
#include "shell/game_record.h"
#include "stage/stage_context.h"
#include "stage/stage_files.h"

namespace {

std::string DataDir() {
  const char* data = std::getenv("TOVELA_DATA");
  return data != nullptr ? data : TOVELA_DATA_DIR;
}

}  // namespace

GameSession::GameSession() {
  char pattern[] = "/tmp/tovela-robust-XXXXXX";
  // If mkdtemp fails, ok_ stays false and workDir_ stays empty, so the destructor skips both
  // PlatformEnd and the removal.
  if (mkdtemp(pattern) == nullptr) return;
  workDir_ = pattern;
  kit::SetHeadless(true);
  kit::SetDataDirectory(DataDir());
  SetWorkDirectory(workDir_.c_str());
  SeedGameRandom(1);
  // Every key byte is zero, so no key is held when StartUp runs.
  unsigned char none[256] = {};
  kit::SetScriptedKeys(none);
  ok_ = StartUp(&TheGame()) == 0;
}

GameSession::~GameSession() {
  if (ok_) kit::PlatformEnd();
  SetWorkDirectory(nullptr);
  if (workDir_.empty()) return;
  if (DIR* dir = opendir(workDir_.c_str())) {
    while (const dirent* e = readdir(dir)) {
      const std::string name = e->d_name;
      if (name != "." && name != "..") unlink((workDir_ + "/" + name).c_str());
    }
    closedir(dir);
  }
  rmdir(workDir_.c_str());
}

GameRecord* GameSession::game() const { return &TheGame(); }
StageContext* GameSession::stage() const { return &TheStage(); }

int GameSession::Frame(const unsigned char keys[256]) {
  kit::SetScriptedKeys(keys);
  // A -1 from the message pump is returned before the frame function runs.
  if (kit::ProcessMessages() == -1) return -1;
  return SceneFrame(&TheGame());
}

void GameSession::GiveAllAnimals() {
  // The last slot holds -1, which leaves it empty.
  constexpr int kKinds[kAnimalSlotCount] = {1, 2, 3, 4, 5, 6, 7, 11, 12, 13, -1};
  for (int i = 0; i < kAnimalSlotCount; ++i) TheGame().saveData.animalSlots[i] = kKinds[i];
}

std::vector<StageId> GameSession::SampleStages() {
  std::vector<StageId> stages;
  for (int world = 1; world <= 8; ++world) {
    // World 8 is tried only for stage 1, and worlds 1..7 for stages 1..4. A stage is kept only
    // when its difficulty-1 path resolves.
    for (int number = 1; number <= (world == 8 ? 1 : 4); ++number) {
      char path[kTextBufferSize];
      StageFilePath(path, world, number, 1);
      if (!kit::ResolveDataPath(path).empty()) stages.push_back({world, number});
    }
  }
  return stages;
}

StageId GameSession::BusiestStage() {
  StageContext* s = stage();
  StageId best{0, 0};
  int most = -1;
  for (const StageId& id : SampleStages()) {
    s->world = id.world;
    s->stage = id.stage;
    // Loads into the live stage, overwriting its world, stage and difficulty, and leaves it
    // holding the last file tried.
    s->settings.difficulty = 1;
    if (!LoadStageFile(s, false)) continue;
    const int count = s->placedObjectCount + s->blockCount + s->secretCount;
    // With strict >, a tie keeps the earlier stage. The result is {0, 0} when no stage loads.
    if (count > most) {
      most = count;
      best = id;
    }
  }
  return best;
}
