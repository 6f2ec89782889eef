// How the 640 x 480 picture reaches the window: the window's size, sharp or
// smooth scaling, and which renderer draws it. Kept between runs in
// "display.cfg" beside "config.cfg" (see save/display_file.h).
#pragma once

#include <string>

namespace kit {

// Which renderer draws the window. Auto takes the accelerated one unless it is
// a software rasteriser posing as a GPU (or there is none), and then SDL's
// software renderer on the window's own surface.
enum class RendererChoice { Auto, Gpu, Software };

struct DisplaySettings {
  int width = 0;  // windowed size; 0 (or anything unusable) gives the default window
  int height = 0;
  bool smooth = false;  // false: sharp whole-number scaling; true: fill the window smoothly
  RendererChoice renderer = RendererChoice::Auto;
};

struct PictureRect {
  int x, y, w, h;
};

// Where the 640 x 480 picture lands in an output of outW x outH pixels,
// centred with black bars. Sharp: the largest whole factor that fits (below
// 640 x 480 the picture is shrunk to fit, keeping 4:3). Smooth: the largest
// 4:3 rectangle that fits.
PictureRect ScaledPicture(int outW, int outH, bool smooth);

// The part of a renderer's output of outW x outH pixels (the size SDL takes
// the window to have) that the window really shows, when the display server
// says the window is shownW x shownH (0 when it cannot say). They differ
// without a window manager: a full-screen switch then changes SDL's idea of
// the size but not the window, which shows only the corner of the output at
// the origin of the window's pixels: the top left, or the bottom left when the
// renderer counts rows from the bottom (OpenGL).
PictureRect ShownArea(int outW, int outH, int shownW, int shownH, bool bottomUp);
// ScaledPicture within that shown area, in the output's coordinates.
PictureRect ShownPicture(int outW, int outH, int shownW, int shownH, bool bottomUp, bool smooth);

struct WindowSize {
  int w, h;
};
// The window size to open with on a desktop whose usable area is
// boundsW x boundsH: the stored size when it is at least the smallest window
// and fits on that area, else the default: the largest whole multiple of
// 640 x 480 that fits (at least 640 x 480).
WindowSize StartWindowSize(const DisplaySettings& settings, int boundsW, int boundsH);
constexpr int kMinWindowWidth = 320;
constexpr int kMinWindowHeight = 240;

// True when the renderer SDL names (SDL_RendererInfo) or the GL renderer
// string of its context is a software rasteriser (llvmpipe, softpipe,
// swrast) or SDL's own software renderer. Either may be null.
bool IsSoftwareRasteriser(const char* sdlRenderer, const char* glRenderer);

// "auto", "gpu", "software"; false for anything else.
bool ParseRendererChoice(const std::string& text, RendererChoice* choice);
const char* RendererChoiceName(RendererChoice choice);

// The text of "display.cfg": "key=value" lines (width, height, scale
// sharp|smooth, renderer auto|gpu|software). Unknown keys, broken lines and
// bad values leave that entry at its default; numbers are read, not judged
// (StartWindowSize decides whether a size is usable).
DisplaySettings ParseDisplaySettings(const std::string& text);
std::string FormatDisplaySettings(const DisplaySettings& settings);

}  // namespace kit
