// Window, renderer and the frame loop's flip: start-up and shut-down of the
// kit, the choice of renderer, window messages (Alt+Enter, the scaling key,
// the mouse pointer), presenting the picture scaled into the window at a
// steady 60 frames per second, and the headless surface that presented frames
// land on.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <utility>

#include "platform/gamepad.h"
#include "platform/host.h"
#include "platform/kit.h"
#include "platform/kit_internal.h"
#include "platform/renderer_probe.h"
#include "platform/shown_size.h"

namespace kit {
namespace detail {

namespace {
Renderer g_renderer;
DrawState g_drawState = {0, 255, 255, 255, 255, 1};
// Headless on the software renderer, presenting copies nothing: the frame
// presented stays in the back buffer surface until something is drawn there.
// A clear then swaps the two surfaces' pixels (the output takes the frame, the
// back buffer the old output's pixels, about to be cleared); any other draw
// copies the frame onto the output first.
bool g_presentedInScreen = false;
// On the software renderer a clear of the back buffer waits for what comes
// next: a frame that starts with an opaque picture over the whole screen (a
// stage's background) never needs it.
bool g_clearPending = false;
// What the display server says the window's size is (0: unknown).
int g_shownW = 0;
int g_shownH = 0;
}  // namespace

Renderer& TheRenderer() { return g_renderer; }

void SetShownWindowSize(int w, int h) {
  g_shownW = w;
  g_shownH = h;
}

void ResolvePendingClear() {
  if (!g_clearPending) return;
  g_clearPending = false;
  Renderer& r = g_renderer;
  SDL_RenderFlush(r.renderer);
  SDL_FillRect(r.screen, nullptr, SDL_MapRGBA(r.screen->format, 0, 0, 0, 255));
}

void DropPendingClear() { g_clearPending = false; }

void BeforeDrawing() {
  Renderer& r = g_renderer;
  if (r.drawTarget != kBackBuffer) return;
  ResolvePendingClear();
  if (!g_presentedInScreen) return;
  std::memcpy(r.output->pixels, r.screen->pixels, static_cast<std::size_t>(r.screen->pitch) * kScreenHeight);
  g_presentedInScreen = false;
}
DrawState& TheDrawState() { return g_drawState; }

std::uint64_t NextPresentTime(FramePacer* pacer, std::uint64_t now, std::uint64_t frequency) {
  constexpr std::uint64_t kFramesPerSecond = 60;
  auto due = [&](std::uint64_t n) { return pacer->epoch + n * frequency / kFramesPerSecond; };
  if (pacer->epoch == 0 || now > due(pacer->frames + 1 + kMaxLag)) {
    pacer->epoch = now;
    pacer->frames = 0;
    return now;
  }
  ++pacer->frames;
  return due(pacer->frames);
}

void ReportFatal(const char* title, const char* message) {
  std::fprintf(stderr, "%s: %s\n", title, message);
  if (!IsHeadless()) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title, message, g_renderer.window);
}

}  // namespace detail

using namespace detail;

namespace {

struct WindowSettings {
  bool windowed = false;
  bool hasIcon = false;
  std::string iconPath;  // the icon picture's file, resolved, until the window shows it
  std::string title = "tovela";
};
WindowSettings g_window;
DisplaySettings g_display;
std::string g_rendererName;
bool g_headless = false;
std::string g_headlessDriver;  // headless render driver other than the software one
bool g_closed = false;

FramePacer g_pacer;

// The window's surface seen as ARGB8888 (its XRGB8888 pixels have the same
// layout), so that presenting the software renderer's surface is a same-format
// scale; remade only when the window's surface changes.
SDL_Surface* g_windowView = nullptr;

// The mouse pointer hides in full screen, and in a window once the mouse has
// been still this long.
constexpr Uint32 kPointerIdleMs = 2000;
Uint32 g_lastPointerMove = 0;
bool g_pointerShown = true;

// The picture the window shows as its icon: the heroine standing.
constexpr const char* kIconPicture = "Image/player_stand1.png";
// Switches between sharp and smooth scaling; like Alt+Enter, it never reaches the game.
constexpr SDL_Scancode kScalingKey = SDL_SCANCODE_F9;

// Waits until the next frame is due, sleeping most of the wait and spinning
// the last millisecond for precision.
void PaceFrame() {
  const Uint64 freq = SDL_GetPerformanceFrequency();
  const Uint64 deadline = NextPresentTime(&g_pacer, SDL_GetPerformanceCounter(), freq);
  for (;;) {
    const Uint64 t = SDL_GetPerformanceCounter();
    if (t >= deadline) break;
    const Uint64 ms = (deadline - t) * 1000 / freq;
    SDL_Delay(ms > 1 ? static_cast<Uint32>(ms - 1) : 0);
  }
}

bool IsDirectory(const std::string& path) {
  struct stat st;
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsFullScreen(SDL_Window* w) { return (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN) != 0; }

// Asks the display server for the window's size again (after any change of
// the window), so that the picture fits the window that is really there.
void RefreshShownSize() {
  int w = 0, h = 0;
  if (!QueryShownWindowSize(TheRenderer().window, &w, &h)) w = h = 0;
  SetShownWindowSize(w, h);
}

// SDL does not always tell: a window manager that resizes the window to the
// size SDL already took it for sends nothing. So the size is also asked for
// every this many frames (a round trip to the display server).
constexpr int kShownSizeEveryFrames = 15;
int g_shownSizeAge = 0;

// OpenGL renderers count the window's rows from the bottom.
bool RendersBottomUp() { return g_rendererName.rfind("opengl", 0) == 0; }

SDL_Window* OpenWindow(WindowSize size) {
  Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE;
  if (!g_window.windowed) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* w =
      SDL_CreateWindow(g_window.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h, flags);
  if (w == nullptr) return nullptr;
  SDL_SetWindowMinimumSize(w, kMinWindowWidth, kMinWindowHeight);
  // The icon is set when the game loads its picture (OfferWindowIcon), so
  // that the file is decoded once.
  if (g_window.hasIcon) g_window.iconPath = ResolveDataPath(kIconPicture);
  return w;
}

// The window at its stored size (or the default one) and the renderer the
// display settings ask for; the window shows once the renderer is settled.
bool CreateWindowAndRenderer() {
  Renderer& r = TheRenderer();
  SDL_Rect bounds{0, 0, kScreenWidth, kScreenHeight};
  if (SDL_GetDisplayUsableBounds(0, &bounds) != 0) bounds = SDL_Rect{0, 0, kScreenWidth, kScreenHeight};
  const WindowSize size = StartWindowSize(g_display, bounds.w, bounds.h);
  g_display.width = size.w;
  g_display.height = size.h;
  r.window = OpenWindow(size);
  if (r.window == nullptr) return false;
  // In auto the child process started by PlatformInit has already tried the
  // accelerated renderer: when it rasterises on the CPU (or there is none),
  // this process never loads the GL driver.
  const ProbeResult probe = g_display.renderer == RendererChoice::Auto ? FinishRendererProbe() : ProbeResult::kUnknown;
  const bool tryGpu =
      g_display.renderer == RendererChoice::Gpu ||
      (g_display.renderer == RendererChoice::Auto && (probe == ProbeResult::kGpu || probe == ProbeResult::kUnknown));
  if (tryGpu) {
    r.renderer = SDL_CreateRenderer(r.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (r.renderer != nullptr && g_display.renderer == RendererChoice::Auto && RasterisesInSoftware(r.renderer)) {
      // A new window without GL, so that the GL driver is let go as well.
      SDL_DestroyRenderer(r.renderer);
      r.renderer = nullptr;
      SDL_DestroyWindow(r.window);
      r.window = OpenWindow(size);
      if (r.window == nullptr) return false;
    }
  }
  if (r.renderer == nullptr) {
    // SDL's software renderer draws on a surface of the kit's, which presenting
    // scales onto the window's own surface: no GL texture in between.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    r.screen = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (r.screen == nullptr) return false;
    r.renderer = SDL_CreateSoftwareRenderer(r.screen);
  }
  if (r.renderer == nullptr) return false;
  SDL_ShowWindow(r.window);
  RefreshShownSize();
  return true;
}

// Keeps the windowed size for the next run; full-screen sizes are not a window's.
void NoteWindowSize() {
  SDL_Window* w = TheRenderer().window;
  if (w == nullptr || IsFullScreen(w) || (SDL_GetWindowFlags(w) & SDL_WINDOW_MINIMIZED) != 0) return;
  SDL_GetWindowSize(w, &g_display.width, &g_display.height);
}

void ApplyScaling() {
  Renderer& r = TheRenderer();
  if (r.backBuffer == nullptr || r.window == nullptr) return;
  SDL_SetTextureScaleMode(r.backBuffer, g_display.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

void ShowPointer(bool show) {
  if (show == g_pointerShown) return;
  g_pointerShown = show;
  SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void UpdatePointer() {
  SDL_Window* w = TheRenderer().window;
  if (w == nullptr || g_headless) return;
  ShowPointer(!IsFullScreen(w) && SDL_GetTicks() - g_lastPointerMove < kPointerIdleMs);
}

// Alt+Enter switches full screen and the scaling key switches sharp and
// smooth; the presses that do so never reach the game (true when the event
// was such a press).
bool HandleWindowKey(const SDL_KeyboardEvent& key) {
  SDL_Window* w = TheRenderer().window;
  const SDL_Scancode sc = key.keysym.scancode;
  const bool toggle = (sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER) && (key.keysym.mod & KMOD_ALT) != 0;
  if (key.state != SDL_PRESSED || (!toggle && sc != kScalingKey)) return false;
  if (key.repeat != 0 || w == nullptr) return true;
  if (toggle) {
    const bool full = IsFullScreen(w);
    if (!full) NoteWindowSize();
    if (SDL_SetWindowFullscreen(w, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) g_window.windowed = full;
    // The window's own size again: with no window manager SDL would keep
    // taking it for the screen's.
    if (full) SDL_SetWindowSize(w, g_display.width, g_display.height);
    RefreshShownSize();
  } else {
    g_display.smooth = !g_display.smooth;
    ApplyScaling();
  }
  return true;
}

// The window's surface as ARGB8888, or null when its pixels have another layout.
SDL_Surface* WindowView(SDL_Surface* window) {
  const Uint32 format = window->format->format;
  if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) return nullptr;
  if (g_windowView != nullptr && g_windowView->pixels == window->pixels && g_windowView->w == window->w &&
      g_windowView->h == window->h && g_windowView->pitch == window->pitch) {
    return g_windowView;
  }
  if (g_windowView != nullptr) SDL_FreeSurface(g_windowView);
  g_windowView = SDL_CreateRGBSurfaceWithFormatFrom(window->pixels, window->w, window->h, 32, window->pitch,
                                                    SDL_PIXELFORMAT_ARGB8888);
  return g_windowView;
}

// Scales the software renderer's surface into the window with bars beside
// it, nearest pixel when sharp and bilinear when smooth.
void PresentOnWindow(Renderer& r) {
  SDL_Surface* window = SDL_GetWindowSurface(r.window);
  if (window == nullptr) return;
  const PictureRect p = ShownPicture(window->w, window->h, g_shownW, g_shownH, false, g_display.smooth);
  SDL_Rect to{p.x, p.y, p.w, p.h};
  const Uint32 black = SDL_MapRGB(window->format, 0, 0, 0);
  // Only the bars are cleared: the picture covers the rest.
  const SDL_Rect bars[4] = {{0, 0, window->w, p.y},
                            {0, p.y + p.h, window->w, window->h - p.y - p.h},
                            {0, p.y, p.x, p.h},
                            {p.x + p.w, p.y, window->w - p.x - p.w, p.h}};
  for (const SDL_Rect& bar : bars) {
    if (bar.w > 0 && bar.h > 0) SDL_FillRect(window, &bar, black);
  }
  SDL_Surface* view = WindowView(window);
  bool drawn = false;
  if (view != nullptr && g_display.smooth && (p.w != kScreenWidth || p.h != kScreenHeight)) {
    drawn = SDL_SoftStretchLinear(r.screen, nullptr, view, &to) == 0;
  }
  if (!drawn) SDL_BlitScaled(r.screen, nullptr, view != nullptr ? view : window, &to);
  SDL_UpdateWindowSurface(r.window);
}

bool CreateOutput() {
  Renderer& r = TheRenderer();
  if (g_headless) {
    // The back buffer's own format: presenting is a plain copy, no conversion.
    r.output = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (r.output == nullptr) return false;
    if (g_headlessDriver.empty()) {
      // The back buffer is a surface of its own: a presented frame stays on
      // the output while the next one is drawn.
      r.screen = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, SDL_PIXELFORMAT_ARGB8888);
      r.renderer = r.screen != nullptr ? SDL_CreateSoftwareRenderer(r.screen) : nullptr;
      return r.renderer != nullptr;
    }
    // Another render driver needs a window: a hidden one on the offscreen video driver.
    if (SDL_VideoInit("offscreen") != 0 || SDL_SetHint(SDL_HINT_RENDER_DRIVER, g_headlessDriver.c_str()) == SDL_FALSE) {
      return false;
    }
    r.window = SDL_CreateWindow("tovela", 0, 0, kScreenWidth, kScreenHeight, SDL_WINDOW_HIDDEN);
    if (r.window == nullptr) return false;
    r.renderer = SDL_CreateRenderer(r.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    SDL_RendererInfo info;
    return r.renderer != nullptr && SDL_GetRendererInfo(r.renderer, &info) == 0 && g_headlessDriver == info.name;
  }
  return CreateWindowAndRenderer();
}

}  // namespace

// ---- Host settings ----------------------------------------------------------------
void SetHeadless(bool headless) { g_headless = headless; }
void SetHeadlessRenderer(const char* driver) { g_headlessDriver = driver != nullptr ? driver : ""; }
bool IsHeadless() { return g_headless; }

void SetDisplaySettings(const DisplaySettings& settings) { g_display = settings; }
DisplaySettings CurrentDisplaySettings() {
  NoteWindowSize();
  return g_display;
}
const char* RendererName() { return g_rendererName.c_str(); }

bool SavePresentedFrame(const char* path) {
  const Renderer& r = TheRenderer();
  if (!r.ready || r.output == nullptr || path == nullptr) return false;
  // Written without an alpha channel: the picture on screen is opaque.
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(g_presentedInScreen ? r.screen : r.output, SDL_PIXELFORMAT_RGB888, 0);
  const bool ok = rgb != nullptr && IMG_SavePNG(rgb, path) == 0;
  SDL_FreeSurface(rgb);
  return ok;
}

// ---- Window set-up ------------------------------------------------------------------
void SetWindowedMode(int windowed) { g_window.windowed = windowed != 0; }
void SetWindowTitle(const char* title) {
  g_window.title = title != nullptr ? title : "";
  if (TheRenderer().window != nullptr) SDL_SetWindowTitle(TheRenderer().window, g_window.title.c_str());
}
void SetWindowIcon(int) { g_window.hasIcon = true; }  // one icon: the heroine's picture

namespace detail {
void OfferWindowIcon(const std::string& path, const void* pixels, int width, int height, int pitch) {
  SDL_Window* window = TheRenderer().window;
  if (g_window.iconPath.empty() || window == nullptr || path != g_window.iconPath) return;
  SDL_Surface* icon =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<void*>(pixels), width, height, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
  if (icon == nullptr) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
  g_window.iconPath.clear();
}
}  // namespace detail
void SetKeepRunningInactive(int) {
  // SDL never pauses an inactive window; only full-screen minimising needs a hint.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
}
void* GetMainWindow() { return TheRenderer().window; }

int PlatformInit() {
  Renderer& r = TheRenderer();
  if (r.ready) return 0;
  g_closed = false;
  if (!g_headless && !IsDirectory(DataDirectory())) {
    std::string message = "The game data was not found. Paths tried:\n" + DataDirectoryCandidates();
    ReportFatal("tovela", message.c_str());
    return -1;
  }
  // The renderer probe runs beside this process's own video start-up.
  if (!g_headless && g_display.renderer == RendererChoice::Auto) StartRendererProbe();
  const Uint32 systems = g_headless ? (SDL_INIT_EVENTS | SDL_INIT_TIMER) : (SDL_INIT_VIDEO | SDL_INIT_TIMER);
  if (SDL_Init(systems) != 0) {
    FinishRendererProbe();
    ReportFatal("tovela", SDL_GetError());
    return -1;
  }
  if (!g_headless) {
    // Without a display SDL falls back to drivers that show nothing; unless one
    // was asked for by name, say so instead of running in an invisible window.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* wanted = std::getenv("SDL_VIDEODRIVER");
    if (driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
        (wanted == nullptr || std::strcmp(wanted, driver) != 0)) {
      std::fprintf(stderr, "tovela: no display was found (SDL video driver \"%s\")\n", driver);
      SDL_Quit();
      FinishRendererProbe();
      return -1;
    }
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  if (!CreateOutput()) {
    ReportFatal("tovela", SDL_GetError());
    PlatformEnd();
    return -1;
  }
  bool backBufferReady = false;
  if (r.screen != nullptr) {
    // Drawing with no target lands on the surface; it is copied, never blended.
    backBufferReady = SDL_SetSurfaceBlendMode(r.screen, SDL_BLENDMODE_NONE) == 0;
  } else {
    r.backBuffer =
        SDL_CreateTexture(r.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kScreenWidth, kScreenHeight);
    backBufferReady = r.backBuffer != nullptr && SDL_SetTextureBlendMode(r.backBuffer, SDL_BLENDMODE_NONE) == 0 &&
                      SDL_SetRenderTarget(r.renderer, r.backBuffer) == 0;
  }
  if (!backBufferReady) {
    ReportFatal("tovela", SDL_GetError());
    PlatformEnd();
    return -1;
  }
  SDL_RendererInfo info;
  g_rendererName = SDL_GetRendererInfo(r.renderer, &info) == 0 ? info.name : "";
  ApplyScaling();
  r.drawTarget = kBackBuffer;
  r.ready = true;
  ReleaseAllKeys();
  g_pointerShown = true;
  g_lastPointerMove = SDL_GetTicks();
  ClearScreen();
  if (!InitImages() || !InitText()) {
    ReportFatal("tovela", SDL_GetError());
    PlatformEnd();
    return -1;
  }
  // The game runs silent when there is no audio device; that is not a failure.
  InitSound(!g_headless);
  InitGamepads();
  g_pacer = FramePacer{};
  return 0;
}

void PlatformEnd() {
  Renderer& r = TheRenderer();
  FinishRendererProbe();  // reaps a probe that start-up never asked
  EndGamepads();
  EndDeferredDraws();
  EndSound();
  EndText();
  EndImages();
  if (r.backBuffer != nullptr) SDL_DestroyTexture(r.backBuffer);
  if (r.renderer != nullptr) SDL_DestroyRenderer(r.renderer);
  if (r.screen != nullptr) SDL_FreeSurface(r.screen);
  if (r.output != nullptr) SDL_FreeSurface(r.output);
  if (g_windowView != nullptr) SDL_FreeSurface(g_windowView);
  g_windowView = nullptr;
  if (r.window != nullptr) SDL_DestroyWindow(r.window);
  r = Renderer{};
  g_presentedInScreen = false;
  g_clearPending = false;
  g_shownW = g_shownH = 0;
  g_rendererName.clear();
  ReleaseAllKeys();
  TheDrawState() = DrawState{0, 255, 255, 255, 255, 1};
  SDL_Quit();
}

int ProcessMessages() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    HandleGamepadEvent(event);
    if (event.type == SDL_QUIT) {
      g_closed = true;
    } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) {
      g_closed = true;
    } else if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
      NoteKeyEvent(event.key, !HandleWindowKey(event.key));
    } else if (event.type == SDL_MOUSEMOTION) {
      g_lastPointerMove = SDL_GetTicks();
    } else if (event.type == SDL_WINDOWEVENT) {
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) NoteWindowSize();
      g_shownSizeAge = kShownSizeEveryFrames;
    }
  }
  if (!g_headless && ++g_shownSizeAge >= kShownSizeEveryFrames) {
    g_shownSizeAge = 0;
    RefreshShownSize();
  }
  UpdatePointer();
  return g_closed ? -1 : 0;
}

Answer AskYesNoCancel(const char* caption, const char* text) {
  if (g_headless) return Answer::No;
  const SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 0, "Yes"},
      {0, 1, "No"},
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 2, "Cancel"},
  };
  SDL_MessageBoxData data{};
  data.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
  data.window = TheRenderer().window;
  data.title = caption;
  data.message = text;
  data.numbuttons = 3;
  data.buttons = buttons;
  int pressed = -1;
  // No message box at all (e.g. no display): start windowed and let
  // PlatformInit report what is missing.
  if (SDL_ShowMessageBox(&data, &pressed) != 0) return Answer::No;
  if (pressed == 0) return Answer::Yes;
  if (pressed == 1) return Answer::No;
  return Answer::Cancel;
}

void FlipScreen() {
  Renderer& r = TheRenderer();
  if (!r.ready) return;
  // Without an audio device the mixer still runs, one frame's worth per flip.
  AdvanceSoundOneFrame();
  if (!g_headless) PaceFrame();
  // The back buffer is not up to date while draws into it are listed: nothing to present.
  if (BackBufferBehind()) return;
  if (r.screen != nullptr) {
    ResolvePendingClear();
    // The renderer batches its commands: carry them out before the pixels are read.
    SDL_RenderFlush(r.renderer);
    if (r.output != nullptr) {
      g_presentedInScreen = true;
    } else {
      PresentOnWindow(r);
    }
    return;
  }
  if (g_headless && r.window != nullptr) {
    // Headless on another render driver: read the back buffer into the surface.
    if (SDL_SetRenderTarget(r.renderer, r.backBuffer) == 0) {
      SDL_RenderReadPixels(r.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, r.output->pixels, r.output->pitch);
    }
    SDL_SetRenderTarget(r.renderer, CurrentTargetTexture());
    return;
  }
  // Copy the back buffer to the window (or the headless surface) and present.
  if (SDL_SetRenderTarget(r.renderer, nullptr) == 0) {
    // The window may show bars beside the picture; the headless surface has none.
    SDL_Rect to{0, 0, kScreenWidth, kScreenHeight};
    if (r.output == nullptr) {
      int w = 0, h = 0;
      SDL_GetRendererOutputSize(r.renderer, &w, &h);
      const PictureRect p = ShownPicture(w, h, g_shownW, g_shownH, RendersBottomUp(), g_display.smooth);
      to = SDL_Rect{p.x, p.y, p.w, p.h};
      SDL_SetRenderDrawColor(r.renderer, 0, 0, 0, 255);
      SDL_RenderClear(r.renderer);
    }
    SDL_RenderCopy(r.renderer, r.backBuffer, nullptr, &to);
    SDL_RenderPresent(r.renderer);
  }
  SDL_SetRenderTarget(r.renderer, CurrentTargetTexture());
}

void ClearScreen() {
  Renderer& r = TheRenderer();
  if (!r.ready) return;
  if (DeferringDraws()) {
    DeferDraw(DeferredOp::Clear);
    return;
  }
  if (g_presentedInScreen && r.drawTarget == kBackBuffer) {
    std::swap(r.output->pixels, r.screen->pixels);
    g_presentedInScreen = false;
  }
  if (r.screen != nullptr && r.drawTarget == kBackBuffer) {
    g_clearPending = true;
    return;
  }
  SDL_SetRenderDrawColor(r.renderer, 0, 0, 0, 255);
  SDL_RenderClear(r.renderer);
}

}  // namespace kit
