// The game kit: window, drawing, fonts, sound, keyboard and data files, on SDL2.
// Handles are small ints; a failed load returns -1 (images, sounds, fonts) or 0
// (data files), and every operation accepts an invalid handle and does nothing.
// All text handed to the kit is UTF-8.
#pragma once

#include <cstdint>

namespace kit {

// ---- Window and lifecycle -------------------------------------------------
void SetWindowedMode(int windowed);
void SetWindowTitle(const char* title);
void SetWindowIcon(int resource);
void SetKeepRunningInactive(int keepRunning);
int PlatformInit();  // 0, or -1 on failure
void PlatformEnd();
int ProcessMessages();  // 0, or -1 once the window has been closed
void* GetMainWindow();  // the SDL_Window that owns the start-up message box

// The start-up question: a system message box with Yes / No / Cancel.
enum class Answer { Yes, No, Cancel };
Answer AskYesNoCancel(const char* caption, const char* text);

void FlipScreen();   // present the back buffer, pacing the frame loop at 60 Hz
void ClearScreen();  // clear the current draw target to black

// ---- Images ------------------------------------------------------------------
constexpr int kBackBuffer = -2;
void SetDrawTarget(int image);  // kBackBuffer or an image made by MakeOffscreen
int MakeOffscreen(int width, int height, int flags);
int MakeImage(int width, int height, int flags);
void CaptureScreen(int x1, int y1, int x2, int y2, int image, int flags);
int LoadImage(const char* path, int flags);  // -1 when missing
void GetImageSize(int image, int* width, int* height);

void DrawImage(int x, int y, int image, int transparent);
void DrawImageF(float x, float y, int image, int transparent);
void DrawImageMirrored(int x, int y, int image, int transparent);
void DrawImageMirroredF(float x, float y, int image, int transparent);
void DrawImagePart(int dx, int dy, int sx, int sy, int w, int h, int image, int transparent, int mirror);
void DrawImagePartF(float dx, float dy, int sx, int sy, int w, int h, int image, int transparent, int mirror);
void DrawImageStretched(int x1, int y1, int x2, int y2, int image, int transparent);
void DrawImageStretchedF(float x1, float y1, float x2, float y2, int image, int transparent);
// Centred on (cx, cy); a positive angle (radians) turns clockwise on screen.
void DrawImageRotated(int cx, int cy, double scale, double angle, int image, int transparent, int mirror);
void DrawImageRotatedF(float cx, float cy, double scale, double angle, int image, int transparent, int mirror);
// The picture's top-left, top-right, bottom-right and bottom-left corners on the four points.
void DrawImageQuad(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int image, int transparent);
void DrawImageQuadF(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, int image,
                    int transparent);

// 0 none; 1 alpha (value 0..255); 2 additive (value = strength); 10 inverted colours.
enum BlendMode { kBlendNone = 0, kBlendAlpha = 1, kBlendAdd = 2, kBlendInvert = 10 };
void SetBlendMode(int mode, int value);
// An additive draw lands as if it were made this many times over; other
// blend modes ignore it. Every sum saturates at 255, so 255 layers or more
// land alike.
constexpr int kMaxAddLayers = 255;
void SetAddLayers(int layers);
void SetDrawBrightness(int red, int green, int blue);

// ---- Fonts and text ------------------------------------------------------------
using Colour = std::uint32_t;  // 0x00RRGGBB
Colour GetColor(int red, int green, int blue);
void SetDefaultFontName(const char* name, int charset);
void SetDefaultFontType(int type);
void SetDefaultFontSize(int size);
// Font types: bit 0 draws an edge of edgeSize pixels around the glyphs, bit 1
// anti-aliases them; -1 is anti-aliased without an edge. "Arial" is drawn
// with a metric-compatible sans font, every other name with a Japanese gothic
// font. A thickness of 7 or more is bold.
int CreateFont(const char* name, int size, int thickness, int type, int charset, int edgeSize, int italic, int handle);
// The edge colour is drawn only by fonts with an edge; "\n" starts a new line.
void DrawText(int x, int y, const char* text, Colour colour, Colour edgeColour = 0);
void DrawTextWithFont(int x, int y, const char* text, Colour colour, int font, Colour edgeColour = 0);
void DrawFormattedText(int x, int y, Colour colour, const char* format, ...) __attribute__((format(printf, 4, 5)));
int GetTextWidth(const char* text);  // width in pixels in the default font

// ---- Sound ----------------------------------------------------------------------
constexpr int kPlayOnce = 1;  // PlaySound modes
constexpr int kPlayLoop = 3;
// ".ogg" files are streamed as they play; other files (WAV) are decoded at
// load. Every sound can play three times at once, whatever `buffers` says.
int LoadSound(const char* path, int buffers, int flags);  // -1 when missing
// An effect always starts from its beginning (a fourth play at once takes
// the voice started longest ago); music restarts when fromStart is 1 and
// otherwise goes on from where it was stopped.
void PlaySound(int sound, int mode, int fromStart);
void StopSound(int sound);
int IsSoundPlaying(int sound);
void SetSoundVolume(int volume, int sound);              // 0..255
void SetSoundLoopPoint(std::int64_t sample, int sound);  // loop start in sample frames
void PlaySoundFile(const char* path, int mode);

// ---- Keyboard (DirectInput scan codes) -------------------------------------------
int IsKeyDown(int code);
void GetAllKeys(char state[256]);
// Every key IsKeyDown reports held: the keyboard's (or the scripted keys) and
// those a game controller holds.
void GetHeldKeys(char state[256]);

// ---- Data files -------------------------------------------------------------------
int OpenDataFile(const char* path, int flags);  // 0 when missing
// One line without CR/LF, at most size - 1 bytes, never splitting a Shift-JIS
// double-byte character; returns the byte count, or -1 at the end of the file.
// The rest of a longer line comes with the next call. CR LF, LF and a lone CR
// all end a line.
int ReadDataLine(char* buffer, int size, int file);
// Like fscanf on the file, from where the last read stopped; -1 at the end.
int ScanDataFile(int file, const char* format, ...) __attribute__((format(scanf, 2, 3)));
void CloseDataFile(int file);

}  // namespace kit
