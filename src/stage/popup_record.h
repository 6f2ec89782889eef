// Floating texts of the stage HUD.
#pragma once

constexpr int kPopupTextSize = 256;
constexpr int kPopupLife = 30;

struct Popup {
  float x, y;  // screen pixels of the text's top-left
  int active;
  int font;  // font handle; -1 the default font
  char text[kPopupTextSize];
  int life;    // frames left
  int colour;  // packed 0xRRGGBB
};
