// State shared by the kit's source files: the renderer and its targets, the
// image table and the draw state. Nothing outside src/platform includes this.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

namespace kit::detail {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr int kMaxImages = 8192;  // handles 1 .. kMaxImages - 1

struct Image {
  SDL_Texture* texture;   // null: free slot
  SDL_Texture* inverted;  // colour-inverted copy, made on the first inverted draw
  int width;
  int height;
  bool target;          // made by MakeOffscreen / MakeImage: its pixels change
  bool opaque;          // a picture without any transparent pixel
  bool invertedValid;   // `inverted` matches the current pixels (pictures only)
  bool invertedOpaque;  // `inverted` was made with every alpha set to 255
};

struct Renderer {
  SDL_Window* window;
  SDL_Renderer* renderer;
  SDL_Surface* output;  // headless: the 640 x 480 surface frames are presented on
  // On SDL's software renderer the back buffer is this 640 x 480 ARGB8888
  // surface, the renderer's own output, whose pixels the kit can reach
  // (backBuffer is null then); null on other renderers.
  SDL_Surface* screen;
  SDL_Texture* backBuffer;  // elsewhere: the 640 x 480 back buffer texture every frame is drawn into
  int drawTarget;           // kBackBuffer or an image handle
  bool ready;
};

struct DrawState {
  int blendMode;
  int blendValue;
  std::uint8_t red, green, blue;
  int layers;  // times an additive draw lands (SetAddLayers)
};

Renderer& TheRenderer();
// The window's size as the display server last reported it (0 x 0: as SDL
// says), which the picture is fitted into. Kept up to date on window events;
// tests set it to stand for a display server.
void SetShownWindowSize(int w, int h);
// Called before anything is drawn into the draw target: a headless frame just
// presented still lives in the back buffer surface, and is kept aside first.
void BeforeDrawing();
// A clear of the software renderer's back buffer is held until something
// touches its pixels: ResolvePendingClear carries it out (before reading or
// presenting them); DropPendingClear forgets it when a draw covers every pixel.
void ResolvePendingClear();
void DropPendingClear();
DrawState& TheDrawState();
Image* GetImage(int handle);  // null for an invalid handle
// The texture that drawing currently lands in.
SDL_Texture* CurrentTargetTexture();

// Applies the current blend mode and brightness to a texture before a copy;
// false when the renderer refuses it. `transparent` 0 draws the picture
// opaque in blend modes 0 and 10. `opaque` says the texture has no
// transparent pixel, so blending gives the same picture as a plain copy.
bool ApplyDrawState(SDL_Texture* texture, int transparent, bool opaque = false);

// Draws kept as a list while drawing is skipped (see SetDrawSkipping): one
// entry a kit draw call or clear, with its draw target and the draw state it
// ran under, in the order they were made.
enum class DeferredOp : std::uint8_t { Clear, Image, Mirrored, Part, Stretched, Rotated, Quad, Text };
struct DeferredDraw {
  DeferredOp op;
  DrawState state;
  int target;  // kBackBuffer or the offscreen image drawn into
  int image, transparent, mirror;
  float f[8];
  int i[4];
  double scale, angle;
  int text;  // offset of the text in the list's text store
  std::uint32_t colour, edgeColour;
};
// True when a draw call should be added to the list instead of drawn: skipping
// is on and the list is not being replayed.
bool DeferringDraws();
// True when listed draws land in the back buffer, so its pixels are not up to date.
bool BackBufferBehind();
// Adds an entry for the current draw target; a full list is drawn first. A
// clear first drops the listed draws into its target that nothing listed
// reads any more.
DeferredDraw* DeferDraw(DeferredOp op);
// Adds a text draw; false when the text is too long to keep (draw it then).
bool DeferText(int slot, int x, int y, const char* text, std::uint32_t colour, std::uint32_t edgeColour);
// Draws the list, each entry into its own target, and empties it.
void FlushDeferredDraws();
// Draws the list when one of its entries draws this image or draws into it
// (kBackBuffer: into the back buffer).
void FlushDeferredDrawsOf(int image);
void EndDeferredDraws();
// Text of the list: slot 0 is the default font, others fonts made by CreateFont.
void DrawTextFromList(int slot, int x, int y, const char* text, std::uint32_t colour, std::uint32_t edgeColour);

// Subsystem set-up and shut-down, called by PlatformInit / PlatformEnd.
bool InitImages();
void EndImages();
// A picture just decoded (0xAARRGGBB rows): when it is the window icon's
// file, the window takes it as its icon.
void OfferWindowIcon(const std::string& path, const void* pixels, int width, int height, int pitch);
// Turned and scaled draws on the software renderer walk only the parts of a
// picture that are not fully transparent; off, they walk every rectangle
// whole (for tests, which compare the two).
void UseSolidParts(bool use);
bool InitText();
void EndText();
bool InitSound(bool withDevice);
void EndSound();
// Without an audio device: advance the sound mixer by one frame's worth of
// samples (nothing when a device is mixing).
void AdvanceSoundOneFrame();

// Frame pacing of the window: frame n of a run is due at epoch + n / 60 s,
// computed from the frame count so rounding never accumulates. A frame more
// than kMaxLag frames late restarts the count instead of running fast to
// catch up.
struct FramePacer {
  std::uint64_t epoch;  // 0 before the first frame
  std::uint64_t frames;
};
constexpr std::uint64_t kMaxLag = 4;
// The counter value to wait for before presenting the next frame; `now` or
// earlier means present at once.
std::uint64_t NextPresentTime(FramePacer* pacer, std::uint64_t now, std::uint64_t frequency);

// Key events from the message pump: a release always lets the key go; a
// press counts only when `reachesGame` (the press that toggles full screen
// does not, so that key stays up for the game until it is released).
// Repeats are ignored.
void NoteKeyEvent(const SDL_KeyboardEvent& key, bool reachesGame);
void ReleaseAllKeys();  // at start-up and shut-down

// Shows an error both on stderr and, when possible, in a message box.
void ReportFatal(const char* title, const char* message);

}  // namespace kit::detail
