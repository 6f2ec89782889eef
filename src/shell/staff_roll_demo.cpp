// Scene 121, the second staff roll: short played scenes of the demo stages of
// world 9 with the credit cards laid over them, then epilogue 2. The demo
// stages run on the game's stage record but on a stand-in save record, so the
// player's progress is never touched; the heroine there is driven by a key
// record of her own that only this scene writes.
#include "actors/enemy.h"
#include "actors/enemy_pass.h"
#include "actors/particle_ops.h"
#include "actors/projectile_ops.h"
#include "core/input.h"
#include "core/sound.h"
#include "platform/kit.h"
#include "play/stage_frame.h"
#include "play/stage_start.h"
#include "player/heroine.h"
#include "save/save_data.h"
#include "shell/ending_scenes.h"
#include "shell/game_record.h"
#include "shell/scene_machine.h"
#include "shell/staff_roll_credits.h"
#include "stage/stage_context.h"
#include "stage/tile_map.h"

namespace {

constexpr int kDemoWorld = 9;
constexpr kit::Colour kWhiteText = 0xFFFFFFFFu;
constexpr kit::Colour kBlackText = 0xFF000000u;

// The played scene running now: the stage set up last, and whether its file
// was read (a stage that failed to load is not run).
struct DemoState {
  MenuKeys keys;
  bool loaded;
};

DemoState g_demo;

// Sets demo stage 9-`number` up on a freshly reset stand-in save record.
void SetUpDemo(GameRecord* game, StageContext* stage, int number, int firstAnimal) {
  SaveData* demoSave = &game->demoSaveData;
  ResetSaveData(demoSave);
  if (firstAnimal >= 0) demoSave->animalSlots[0] = firstAnimal;
  g_demo.keys = MenuKeys{};
  g_demo.loaded = StartStage(stage, kDemoWorld, number, &game->settings, demoSave, 0);
}

// 9-9: the heroine uses her first action; the camera sweeps down after a fake
// target; enemy 0 is thrown up again and again.
void PlaySky(GameRecord* game, StageContext* stage, int t) {
  if (t == 430) SetUpDemo(game, stage, 9, 3);
  if (!g_demo.loaded) return;
  for (unsigned char& p : g_demo.keys.pressed) p = 0;
  stage->keys.held = 0;
  if (t == 490) g_demo.keys.pressed[kKeyAction0] = 1;
  if (t > 600 && t <= 730) UpdateCamera(&stage->map, 0.0f, static_cast<float>(9 * t - 5016));
  if (t >= 710 && (t - 710) % 36 == 0) {
    Enemy* enemy = &stage->enemies[0];
    SetVelocityByAngle(enemy, 17.333332f, 0.0f);
    enemy->ax = 0.0f;
    enemy->ay = 0.6666667f;
    PlaySe(kSeJump);
  }
  DrawParallaxBackground(&stage->map);
  UpdateBlocks(stage);
  UpdateActors(stage);
  UpdateShotsScripted(stage);
  UpdateAndDrawHeroineScripted(&g_demo.keys, stage);
  UpdateParticles(stage);
  DrawLateProjectiles(stage);
}

// 9-8: the stage's animals seen from a fixed camera.
void PlaySquare(GameRecord* game, StageContext* stage, int t) {
  if (t == 1250) {
    SetUpDemo(game, stage, 8, -1);
    stage->map.cameraX = 0.0f;
    stage->map.cameraY = 960.0f;
  }
  if (!g_demo.loaded) return;
  stage->keys.held = 0;
  DrawParallaxBackground(&stage->map);
  UpdateBlocks(stage);
  UpdateActors(stage);
  DrawSecrets(stage);
}

// 9-7: the heroine by the sea, looking left, then walking off to the right.
void PlayShore(GameRecord* game, StageContext* stage, int t) {
  if (t == 2120) {
    SetUpDemo(game, stage, 7, -1);
    stage->player.facing = 1;
  }
  if (!g_demo.loaded) return;
  stage->keys.held = t < 2360 ? 0 : kHeldRight;
  DrawParallaxBackground(&stage->map);
  UpdateBlocks(stage);
  kit::DrawImage(0, 0, game->images.seaBg, 1);
  UpdateAndDrawHeroineScripted(&g_demo.keys, stage);
  kit::DrawImage(64, 352, game->images.fueki, 1);
}

// 9-6: enemy 0 walks and stops in turns, carrying a placed object's picture.
void PlayMeadow(GameRecord* game, StageContext* stage, int t) {
  if (t == 2820) {
    SetUpDemo(game, stage, 6, -1);
    stage->map.cameraX = 3572.0f;
    stage->map.cameraY = 284.0f;
  }
  if (!g_demo.loaded) return;
  Enemy* enemy = &stage->enemies[0];
  if ((t - 2820) % 120 == 0) enemy->vx = 0.0f;
  if ((t - 2820) % 120 == 60) enemy->vx = 0.53333336f;
  stage->keys.held = 0;
  DrawParallaxBackground(&stage->map);
  UpdateBlocks(stage);
  UpdateActors(stage);
  const float x = enemy->x - stage->map.cameraX + 16.0f;
  kit::DrawImage(static_cast<int>(x), 256, stage->objectTypes[4].image, 1);
}

// 9-5: the heroine walks right under a camera that moves on its own.
void PlayEvening(GameRecord* game, StageContext* stage, int t) {
  if (t == 3720) SetUpDemo(game, stage, 5, -1);
  if (!g_demo.loaded) return;
  UpdateCamera(&stage->map, static_cast<float>(3 * (t - 3720)), 960.0f);
  stage->keys.held = kHeldRight;
  DrawParallaxBackground(&stage->map);
  UpdateBlocks(stage);
  UpdateAndDrawHeroineScripted(&g_demo.keys, stage);
  UpdateActors(stage);
}

void PlayDemoScene(GameRecord* game, StageContext* stage, int t) {
  if (t >= 430 && t <= 949) {
    PlaySky(game, stage, t);
  } else if (t >= 1250 && t <= 1819) {
    PlaySquare(game, stage, t);
  } else if (t >= 2120 && t <= 2519) {
    PlayShore(game, stage, t);
  } else if (t >= 2820 && t <= 3419) {
    PlayMeadow(game, stage, t);
  } else if (t >= 3720 && t <= 4319) {
    PlayEvening(game, stage, t);
  } else if (t == 6060) {
    // Back to the real save record: the stage record is left as world 8's
    // for the scenes that follow.
    StartStage(stage, 8, 11, &game->settings, &game->saveData, 0);
  }
}

void DrawFullScreen(int image) { kit::DrawImageStretched(0, 0, 641, 481, image, 1); }

// A credit card laid over the played scene: black, a picture and the card's
// text, all at one alpha.
struct FadingCard {
  int start, end;  // first and last frame
  int picture;     // ending picture 1..6
  int pictureX;
  int card;
  int textX, textY;
  bool fadesOut;  // false: stays full to its end
};

constexpr FadingCard kFadingCards[] = {
    {890, 1309, 1, 0, kCardProgram, 420, 100, true},
    {1760, 2179, 2, 320, kCardScenario, 100, 250, true},
    {2460, 2879, 3, 0, kCardSystemGraphics, 330, 150, true},
    {3360, 3779, 4, 320, kCardCharacterGraphics, 50, 100, true},
    {4260, 4679, 5, 0, kCardSound, 400, 100, false},
};

int CardAlpha(const FadingCard& card, int t) {
  if (t < card.start + 60) return (t - card.start) * 255 / 60;
  if (card.fadesOut && t > card.end - 60) return (card.end + 1 - t) * 255 / 60;
  return 255;
}

void DrawFadingCard(const GameRecord* game, const FadingCard& card, int t) {
  kit::SetBlendMode(kit::kBlendAlpha, CardAlpha(card, t));
  DrawFullScreen(game->images.black);
  kit::DrawImage(card.pictureX, 0, game->images.ending[card.picture], 1);
  DrawCreditCard(card.card, card.textX, card.textY, kWhiteText);
  kit::SetBlendMode(kit::kBlendNone, 0);
}

void DrawWhiteCard(const GameRecord* game, int card) {
  DrawFullScreen(game->images.white);
  DrawCreditCard(card, 100, 100, kBlackText);
}

void DrawOverlay(const GameRecord* game, int t) {
  const SharedImages& images = game->images;
  if (t < 140) {
    DrawFullScreen(images.black);
    return;
  }
  if (t < 430) {
    DrawWhiteCard(game, kCardTitle);
    FadeFromBlack((t - 140) / 2 < 60 ? (t - 140) / 2 : 60);
    return;
  }
  if (t < 490) {
    kit::SetBlendMode(kit::kBlendAlpha, (490 - t) * 255 / 60);
    DrawWhiteCard(game, kCardTitle);
    kit::SetBlendMode(kit::kBlendNone, 0);
    return;
  }
  for (const FadingCard& card : kFadingCards) {
    if (t >= card.start && t <= card.end) {
      DrawFadingCard(game, card, t);
      if (t >= 4620 && card.card == kCardSound) FadeToWhite(t - 4620);
      return;
    }
  }
  if (t >= 4680 && t < 5040) {
    DrawWhiteCard(game, kCardStages);
    FadeFromWhite(t - 4680);
    if (t >= 4980) FadeToWhite(t - 4980);
  } else if (t >= 5040 && t < 5400) {
    DrawWhiteCard(game, kCardThanks);
    FadeFromWhite(t - 5040);
    if (t >= 5340) FadeToWhite(t - 5340);
  } else if (t >= 5400 && t < 5820) {
    kit::DrawImage(0, 0, images.ending[6], 1);
    FadeFromWhite(t - 5400);
    if (t >= 5760) FadeToBlack(t - 5760);
  } else if (t >= 5820 && t < 6060) {
    kit::DrawImage(0, 0, images.makerLogo, 1);
  } else if (t >= 6060) {
    kit::DrawImage(0, 0, images.makerLogo, 1);
    FadeToWhite((t - 6060) / 3);
  }
}

}  // namespace

int SceneStaffRoll2(GameRecord* game) {
  const int t = game->sceneTimer;
  // Once an ending has been seen, Enter (not Space) skips the roll.
  const bool skipped =
      t >= kStaffRoll2SkipFrom && game->saveData.endingsSeen != 0 && game->menuKeys.pressed[kKeyEnter] != 0;
  if (skipped || t >= kStaffRoll2Frames) {
    ChangeScene(game, kSceneEpilogue2);
  } else {
    PlayDemoScene(game, &TheStage(), t);
    DrawOverlay(game, t);
  }
  game->sceneTimer += 1;
  return 0;
}
