// Backdrops of the story scenes: special pictures for some worlds, stages and
// event parts, else the stage's own background with two rows of its ground.
#include "core/screen.h"
#include "platform/kit.h"
#include "shell/story_scenes.h"
#include "stage/stage_map.h"

namespace {

// Screen y of ground rows 13 and 14, one tile height apart.
constexpr int kRow13Y = 13 * kTileSize;
constexpr int kRow14Y = 14 * kTileSize;

// Rows 13 and 14 from x = fromX to toX (inclusive), one tile-kind entry each.
void DrawRows(const StageMap* bg, int upper, int lower, int fromX, int toX) {
  // Steps one tile width at a time, and toX is inclusive. Passing kScreenWidth - kTileSize as toX
  // covers the full width with its last tile ending at the screen edge.
  for (int x = fromX; x <= toX; x += kTileSize) {
    kit::DrawImage(x, kRow13Y, bg->tileKinds[upper].image, 1);
    kit::DrawImage(x, kRow14Y, bg->tileKinds[lower].image, 1);
  }
}

}  // namespace

// The checks run in order and the first match wins. For example, world 6 stage 1 with param -7
// gets Bg09 stretched to 2048 wide with the gap ground, while param 5 gets the stage background
// stretched to 2048.
Backdrop ChooseBackdrop(int param, int world, int stage) {
  const bool stageOne = stage == 1;
  if (world == 2 && stageOne && param == -1) return {kBackdropSea2, 0, 0, kGroundNone};
  if (world == 4 && stageOne && param == -1) return {kBackdropSea4, 0, 0, kGroundNone};
  if (world == 4 && stage == 4) {
    if (param == 1) return {kBackdropBg04, 0, 0, kGroundWorld4Full};
    if (param == 2) return {kBackdropBlack, 0, 0, kGroundNone};
    if (param == 3) return {kBackdropStudy, 0, 0, kGroundNone};
  }
  // World 8 stage 1 with param -9999 or lower is caught here, before the generic stage rule at the
  // end.
  if (((world == 6 && stage == 4) || (world == 8 && stageOne)) && param <= -9999) {
    return {kBackdropBlack, 0, 0, kGroundNone};
  }
  if (world == 6 && stageOne) {
    if (param >= -99 && param <= -1) {
      // Params -6 down to -99 draw only the gap strip of world 6's ground; -1 to -5 draw the full
      // ground of the world.
      return {kBackdropBg09, 2048, 0, param <= -6 ? kGroundWorld6Gap : kGroundOfWorld};
    }
    return {kBackdropStage, 2048, 0, kGroundOfWorld};
  }
  if (world == 6 && stage == 2) return {kBackdropStage, 0, param == -1 ? -1020 : 0, kGroundOfWorld};
  if (world == 7 && stage == 4 && param >= 0) return {kBackdropPrologue, 0, 0, kGroundNone};
  return {kBackdropStage, kScreenWidth, 0, kGroundOfWorld};
}

void DrawGroundRows(const StageMap* bg) {
  // Tile-kind entries of rows 13 and 14 by world.
  struct Ground {
    int upper, lower;
  };
  Ground ground;
  switch (bg->mapWorld) {
    case 1: ground = {1, 2}; break;
    case 2: ground = {5, 6}; break;
    case 3: ground = {11, 12}; break;
    // World 4 changes its ground tiles after stage 2, and the upper and lower entries swap order.
    case 4: ground = bg->mapStage <= 2 ? Ground{14, 15} : Ground{17, 16}; break;
    case 5: ground = {19, 18}; break;
    case 6:
    case 8: ground = {23, 22}; break;
    case 7: ground = {21, 20}; break;
    // Worlds outside 1..8 draw no ground rows.
    default: return;
  }
  DrawRows(bg, ground.upper, ground.lower, 0, kScreenWidth - kTileSize);
}

void EventBackdrop(int param, const StageMap* bg) {
  const Backdrop choice = ChooseBackdrop(param, bg->mapWorld, bg->mapStage);
  // kBackdropStage means the stage's own bgImage; any other picture number indexes
  // specialBackgrounds.
  const int image = choice.picture == kBackdropStage ? bg->bgImage.image : bg->specialBackgrounds[choice.picture].image;
  // A positive width stretches the picture to full screen height. Width 0 draws it at natural size
  // at choice.y, e.g. -1020 for world 6 stage 2 with param -1.
  if (choice.width > 0) {
    kit::DrawImageStretched(0, 0, choice.width, kScreenHeight, image, 1);
  } else {
    kit::DrawImage(0, choice.y, image, 1);
  }
  switch (choice.ground) {
    case kGroundOfWorld: DrawGroundRows(bg); break;
    case kGroundWorld4Full: DrawRows(bg, 14, 15, 0, kScreenWidth - kTileSize); break;
    // Only the stretch from x 448 to x 608 gets ground here.
    case kGroundWorld6Gap: DrawRows(bg, 23, 22, 448, 608); break;
    default: break;
  }
}
