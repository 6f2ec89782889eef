// Scene 120, the first staff roll: the credit cards as white text on black,
// each for 300 frames, then the maker's logo, then epilogue 1.
#include "platform/kit.h"
#include "shell/ending_scenes.h"
#include "shell/game_record.h"
#include "shell/scene_machine.h"
#include "shell/staff_roll_credits.h"

namespace {

constexpr int kCardFrames = 300;
constexpr int kLogoStart = kCreditCardCount * kCardFrames;  // 2400
constexpr int kLogoFadeOut = 2640;
constexpr kit::Colour kWhiteText = 0xFFFFFFFFu;

}  // namespace

int SceneStaffRoll1(GameRecord* game) {
  const int t = game->sceneTimer;
  if (t >= kStaffRoll1Frames) {
    ChangeScene(game, kSceneEpilogue1);
    game->lineIndex = 0;
    game->eventPart = 0;
  } else if (t >= kLogoStart) {
    kit::DrawImage(0, 0, game->images.makerLogo, 1);
    if (t < kLogoStart + 60) FadeFromBlack(t - kLogoStart);
    if (t >= kLogoFadeOut) FadeToBlack((t - kLogoFadeOut) / 2);
  } else if (t >= 0) {
    const int card = t / kCardFrames;
    const int into = t - card * kCardFrames;
    DrawCreditCard(card, 100, 100, kWhiteText);
    if (into < 60) FadeFromBlack(into);
    FadeToBlack(into - 240);  // draws only over the card's last 60 frames
  }
  game->sceneTimer += 1;
  return 0;
}
