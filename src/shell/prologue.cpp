// Scene 100, the prologue of a new game: the heroine's monologue, a hidden
// voice, the scripted moment when did is flung in, their talk, and the fade
// to the world map with her first animals.
#include <cstring>

#include "core/input.h"
#include "event/game_text.h"
#include "event/message_window.h"
#include "platform/kit.h"
#include "shell/ending_scenes.h"
#include "shell/game_record.h"
#include "shell/scene_machine.h"

namespace {

constexpr int kSpeakerHeroine = 1;
constexpr int kSpeakerDid = 5;
constexpr int kHiddenPlate = 3;
constexpr int kLastLine = 11;
constexpr int kFlungLine = 5;  // runs by itself on the sub-timer

// The line whose text a line index shows.
const char* TextOf(int line) {
  // The story texts are the game's texts, one per line index 0..10 (line 5
  // repeats line 4's text and line 11 line 10's). Each begins with a line
  // break, as script pages do, so the first visible line sits under the plate.
  if (line == kFlungLine) line = 4;
  if (line >= kLastLine) line = 10;
  if (line < 0) line = 0;
  return GameText(kTextPrologue + line);
}

void DrawHeroineLine(int line) { DrawMessageWindow(300, 138, 1, kSpeakerHeroine, TextOf(line)); }

void DrawDidLine(int line) { DrawMessageWindow(300, 517, 2, kSpeakerDid, TextOf(line)); }

// The hidden speaker: the window and plate 3 with a name that gives nothing
// away, the text line by line, broken as the window breaks it.
void DrawHiddenLine(const SharedImages& images, int line) {
  kit::DrawImage(5, 5, images.messageBox[1], 1);
  kit::DrawImage(5, 5, images.messageBoxName[kHiddenPlate], 1);
  kit::DrawText(90, 23, GameText(kTextHiddenSpeaker), 0);
  const char* text = TextOf(line);
  constexpr int kMaxLines = 16;
  MessageLine lines[kMaxLines];
  const int count = MessageLines(text, lines, kMaxLines);
  char buffer[256];
  for (int k = 0; k < count && k < kMaxLines; ++k) {
    const std::size_t length = static_cast<std::size_t>(lines[k].length);
    const std::size_t kept = length < sizeof buffer - 1 ? length : sizeof buffer - 1;
    std::memcpy(buffer, text + lines[k].offset, kept);
    buffer[kept] = '\0';
    kit::DrawFormattedText(60, lines[k].y, 0, "%s", buffer);
  }
}

// did is flung in from the right, spinning, and lands beside the heroine.
void RunFlungMoment(GameRecord* game) {
  const int s = game->subTimer;
  if (s == 1) kit::PlaySoundFile("Sound/se/burashi.wav", 1);
  if (s == 30) kit::PlaySoundFile("Sound/se/chain03.wav", 1);
  if (s > 59) {
    const int x = (480 - 8 * s) / 3 + 640;
    const int y = (s - 60) * (s - 60) * 6 / 100 + 200;
    const double angle = 30.0 * s * 3.141592653589793 / 180.0;
    kit::DrawImageRotated(x, y, 1.0, angle, game->images.unit01, 1, 0);
  }
  if (s == 120) game->lineIndex = 6;
  game->subTimer = s + 1;
}

}  // namespace

int ScenePrologue(GameRecord* game) {
  const SharedImages& images = game->images;
  const int t = game->sceneTimer;
  kit::DrawImage(0, 0, images.prologueBg, 0);
  kit::DrawImage(112, 320, images.playerLarge, 1);
  if (game->lineIndex >= 6) kit::DrawImageMirrored(480, 416, images.harry, 1);

  if (t <= 60) {
    kit::DrawImage(0, 0, images.black, 1);
    game->sceneTimer = t + 1;
    return 0;
  }
  if (t <= 120) {
    kit::DrawImage(5, 5, images.messageBox[1], 1);
    FadeFromBlack(t - 60);
    game->sceneTimer = t + 1;
    return 0;
  }

  // Decide turns the line shown at the start of the frame, so the line that
  // the scripted moment brings up is never skipped on the frame it appears.
  const int line = game->lineIndex;
  switch (line) {
    case 0:
    case 1:
    case 2:
    case 6:
    case 7:
    case 10: DrawHeroineLine(line); break;
    case 8:
    case 9: DrawDidLine(line); break;
    case 3:
    case 4: DrawHiddenLine(images, line); break;
    case kFlungLine:
      DrawHiddenLine(images, line);
      RunFlungMoment(game);
      break;
    default: {
      const int s = game->subTimer;
      DrawHeroineLine(kLastLine);
      if (s <= 60) FadeToBlack(s);
      if (s == 60) {
        // A new game's first animals, then the world map.
        game->saveData.animalSlots[0] = 3;
        game->saveData.animalSlots[2] = 0;
        ChangeScene(game, kSceneWorldMap);
        game->sceneTimer += 1;
        return 0;
      }
      game->subTimer = s + 1;
      break;
    }
  }

  if (DecidePressed(&game->menuKeys) && (line < kFlungLine || (line > kFlungLine && line < kLastLine))) {
    game->lineIndex = line + 1;
    game->subTimer = 1;
  }
  game->sceneTimer += 1;
  return 0;
}
