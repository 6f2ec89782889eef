// Floating texts of the stage HUD.
#pragma once

struct Popup {
  int active;
};
