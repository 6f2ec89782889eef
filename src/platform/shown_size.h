// The size a window really has on the display server, asked of the server
// itself. SDL keeps its own idea of the size, which a full-screen switch sets
// to the screen's even when nothing (no window manager) resizes the window.
#pragma once

#include <SDL.h>

namespace kit::detail {

// False when the display server cannot be asked (not X11): SDL's size holds.
bool QueryShownWindowSize(SDL_Window* window, int* w, int* h);

}  // namespace kit::detail
