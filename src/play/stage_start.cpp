/*
 * Prepares a StageContext for play. It resets the per-attempt state, loads the stage file, and
 * applies the difficulty and play-mode rules. It then places the heroine at the map start or at
 * the last reached checkpoint, frees every pooled actor and effect, and starts the stage music. A
 * fresh start wipes the secret, checkpoint and challenge bookkeeping. A restart keeps it and rolls
 * the taken secrets back to the copy saved at the last checkpoint.
 */
#include "play/stage_start.h"

#include "boss/boss_damage.h"
#include "boss/boss_framework.h"
#include "core/sound.h"
#include "platform/kit.h"
#include "player/heroine.h"
#include "save/achievement.h"
#include "save/save_data.h"
#include "stage/stage_context.h"
#include "stage/stage_files.h"
#include "stage/tile_map.h"

namespace {

void ClearCheckpoints(StageContext* stage) {
  // State 0 clears both the placed (1) and reached (2) marks that ReachCheckpoints tests; index -1
  // means none reached.
  for (Checkpoint& checkpoint : stage->checkpoints) checkpoint.state = 0;
  stage->checkpointCount = 0;
  stage->checkpointIndex = -1;
}

// Frees every pooled actor and effect and rewinds the pool cursors.
void FreePools(StageContext* stage) {
  stage->thrownCompanion.state = 0;
  stage->pullingCompanion.state = 0;
  stage->calledCompanion.state = 0;
  for (Projectile& projectile : stage->projectiles) projectile.kind = 0;
  stage->projectileCursor = 0;
  for (Beam& beam : stage->beams) beam.active = 0;
  stage->beamCursor = 0;
  for (Enemy& enemy : stage->enemies) enemy.active = 0;
  stage->enemyCursor = 0;
  stage->boss.active = 0;
  for (BossPart& part : stage->bossParts) part.body.active = 0;
  for (Particle& particle : stage->particles) particle.active = 0;
  stage->particleCursor = 0;
  for (Popup& popup : stage->popups) popup.active = 0;
  stage->popupCursor = 0;
  for (AttackArea& area : stage->attacks) area.active = 0;
  stage->attackCursor = 0;
}

}  // namespace

// Worked cases: world 2 stage 3 gives 2. World 4 stage 4 gives 8, because the shared stage-4 rule
// comes before the world-4 line. World 6 stage 4 gives 9, since that rule stops at world 5. World
// 8 stage 11 gives -1.
int StageMusicSlot(int world, int stage) {
  if (world == 8) {
    if (stage == 4) return 9;
    if (stage == 11) return -1;
    return 13;
  }
  if (world == 7) return (stage >= 1 && stage <= 4) ? 7 : -1;
  if (stage == 4 && world >= 1 && world <= 5) return 8;
  if (world == 6) return stage == 4 ? 9 : (stage >= 1 && stage <= 3 ? 6 : -1);
  if (world == 4) return stage == 3 ? 14 : (stage == 1 || stage == 2 ? 4 : -1);
  if ((world == 1 || world == 2 || world == 3 || world == 5) && stage >= 1 && stage <= 3) return world;
  return -1;
}

bool StartStage(StageContext* stage, int world, int stageNumber, const Settings* settings, const SaveData* saveData,
                int restart) {
  bool fresh = restart == 0;
  stage->settings = *settings;
  stage->keys.lastDirection = 0;
  stage->stage = stageNumber;
  stage->world = world;

  for (Block& block : stage->blocks) block.active = 0;
  stage->blockCount = 0;
  for (Secret& secret : stage->secrets) secret.active = 0;
  stage->secretCount = 0;

  // Only a fresh start forgets secrets, checkpoints and challenge state; a restart needs them for
  // the resume below.
  if (fresh) {
    for (int i = 0; i < kSecretCount; ++i) {
      stage->secretTaken[i] = 0;
      stage->secretKept[i] = 0;
    }
    ClearCheckpoints(stage);
    for (unsigned char& flag : stage->challengeFlags) flag = 0;
    ResetChallenges(stage);
  }

  // The slot comes from the requested stage number, before world 8 stage 11 is renumbered to stage
  // 1 on the next lines.
  stage->bgmSlot = StageMusicSlot(world, stageNumber);
  bool startMusic = world != 9 && stage->bgmSlot >= 0;
  if (world == 8 && stageNumber == 11) stage->stage = 1;

  bool loaded = LoadStageFile(stage, restart != 0);

  if (stage->settings.difficulty == 0) {
    // On difficulty 0 every secret the file placed is switched off, so none are drawn or picked
    // up.
    for (Secret& secret : stage->secrets) secret.active = 0;
  }
  // Play mode 1 drops the checkpoints the file just placed, so a restart in that mode begins at
  // the map start.
  if (stage->settings.playMode == 1) ClearCheckpoints(stage);
  if (!fresh) {
    for (int i = 0; i < kSecretCount; ++i) {
      // Secrets taken after the last checkpoint count as untaken again; those kept at it stay
      // hidden.
      stage->secretTaken[i] = stage->secretKept[i];
      if (stage->secretKept[i] != 0) stage->secrets[i].active = 0;
    }
  }

  const StageMap& map = stage->map;
  // The map start is the start tile's corner, plus 16 px across and one tile down.
  float x = static_cast<float>(kTileSize * map.startTileX + 16);
  float y = static_cast<float>(kTileSize * (map.startTileY + 1));
  int reached = stage->checkpointIndex;
  // Only a reached checkpoint (state 2) on a restart moves the start; she appears 32 px below its
  // point.
  if (!fresh && reached >= 0 && reached < kCheckpointCount && stage->checkpoints[reached].state == 2) {
    x = stage->checkpoints[reached].x;
    y = stage->checkpoints[reached].y + 32.0f;
  }

  Player& player = stage->player;
  ResetHeroine(&player, saveData, &stage->playerImages[0], x, y);
  for (int i = 0; i < kPoseCount; ++i) player.poses[i] = &stage->playerImages[i];
  player.glowImage = &stage->effectImages[4];

  int difficulty = stage->settings.difficulty;
  // Life points: 1 on difficulty 2, 10 on difficulty 0, 5 otherwise.
  stage->maxLife = difficulty == 2 ? 1 : (difficulty == 0 ? 10 : 5);
  stage->life = stage->maxLife;
  stage->missTimer = 0;
  stage->clearTimer = 0;

  // Pools are emptied after she is placed and before SpawnStageBoss runs.
  FreePools(stage);
  stage->stageFrames = 0;

  // A failed load starts no music.
  if (startMusic && loaded) {
    SetBgmVolume(stage->bgmSlot, VolumeOfSetting(stage->settings.bgmVolume));
    PlayBgm(stage->bgmSlot);
  }

  stage->menuAllowed = 1;
  // Reads the stage field after renumbering, not stageNumber.
  stage->lowGravity = (world == 3 || (world == 6 && stage->stage == 1)) ? 1 : 0;
  stage->bossDefeatShot.active = 0;

  // The camera is placed on her before the boss is spawned.
  UpdateCamera(&stage->map, player.x, player.y);
  SpawnStageBoss(stage);

  stage->shakeScreen = 0;
  StopQuakeSound();
  stage->mirrorScreen = 0;
  return loaded;
}

// Takes saveData before settings, the reverse of StartStage's parameter order.
bool RestartStage(StageContext* stage, const SaveData* saveData, const Settings* settings, int restart) {
  return StartStage(stage, stage->world, stage->stage, settings, saveData, restart);
}
