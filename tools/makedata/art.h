// Picture sets of the sample data set; each writes its files through Output.
#pragma once
#include "output.h"

namespace makedata {

// The heroine's poses, portraits and the large prologue picture.
void MakeHeroine(Output& out);
// The animals: HUD icons, companions and speaker portraits.
void MakeAnimals(Output& out);
// Enemy pictures "Unit%02d.PNG" and the boss image sets "boss%d_%d.PNG".
void MakeEnemies(Output& out);
void MakeBosses(Output& out);
// Tiles, blocks, backgrounds, gate, flags, bullets and effects.
void MakeStageArt(Output& out);
// Menus, banners, digits, HUD, message window, panels, world maps, story pictures.
void MakeInterface(Output& out);
// Only the interface pictures that carry text of the language's table.
void MakeTextInterface(Output& out);
void MakeWorldMaps(Output& out);
// The program's icons in the sizes desktops ask for, written as
// "hicolor/NxN/apps/tovela.png" (an icon theme's layout).
constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256};
void MakeIcons(Output& out);

// Draw helpers shared by the picture sets.
struct Pose {
  float legA = 0, legB = 0;  // leg swing in pixels (+ forward)
  float arm = 20;            // brush arm angle in degrees, 0 = down, 90 = forward
  float lean = 0;            // body lean in pixels at the head
  bool tuck = false;         // knees pulled up (jumping)
  bool hurt = false;         // eyes shut
  bool brush = true;         // holds her brush
  float bob = 0;             // vertical shift of the upper body
  float hair = 0;            // ponytail sway
};
// The heroine facing right in a 32 x 64 box whose top-left is (ox, oy), scaled by s.
void DrawGirl(Canvas& c, float ox, float oy, float s, const Pose& p);
// A round creature face: eyes looking in direction dx, a mouth.
void DrawFace(Canvas& c, float cx, float cy, float size, float dx, bool angry, bool happy = false);

}  // namespace makedata
