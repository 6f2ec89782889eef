// Game controllers read as keyboard keys. Each controller input that is held
// holds one key (a DirectInput code) for IsKeyDown, so every scene reads a
// controller exactly as it reads the keyboard; GetAllKeys stays keyboard only.
// Controllers plugged in before or during the run are opened, unplugged ones
// closed (their keys released at once); up to kMaxGamepads are read together.
#pragma once

#include <string>

union SDL_Event;

namespace kit {

constexpr int kMaxGamepads = 4;

// The two meanings of the buttons that have two: South is Enter in menus and
// Up (jump) in a stage, East is Escape in menus and Space in a stage, Start is
// Enter in menus and Escape (pause) in a stage.
enum class PadScene { Menu, Stage };

// Once a frame, before the game reads its keys: samples every open controller.
// An input that goes down takes its key from `scene` and, for the four action
// buttons (West, North, left and right shoulder), from `actionKeys`, and keeps
// that key until it is released, so a button held across a scene change never
// turns into the other key. Does nothing when no controller is open.
void UpdateGamepads(PadScene scene, const int actionKeys[4]);

// Controllers open now.
int GamepadCount();

// Headless runs read only their scripted keys unless this is set before
// PlatformInit (tests attach virtual controllers); a window always reads
// controllers.
void SetHeadlessGamepads(bool enabled);

// The second "gamecontrollerdb.txt", beside the saves, read after the data
// directory's (its lines win); set before PlatformInit. Empty: none.
void SetSaveFolderControllerFile(const std::string& path);

// A controller file's text as it is handed to SDL: the lines of this system
// (`platform`, as SDL_GetPlatform names it; SDL takes no other), each
// controller (GUID) once, its last line kept (SDL lets later lines win), at
// most kMaxControllerMappings of them; *cut tells whether some were left out
// for that limit. SDL's parser takes time in proportion to the square of the
// lines it is given (2 MB of distinct ones: several seconds), so every line
// it need not see is left out.
constexpr int kMaxControllerMappings = 4096;  // the community file has about 2,000 a system
std::string UniqueControllerMappings(const std::string& text, const char* platform, bool* cut = nullptr);

namespace detail {

// Called by PlatformInit: starts SDL's game-controller support, adds the
// optional "gamecontrollerdb.txt" mappings of the data directory and then the
// one beside the saves (its lines win), each read up to 2 MB (a file cut
// there is named on stderr), and opens the
// controllers already plugged in. Without controller support the game simply
// has none.
void InitGamepads();
void EndGamepads();
// Called for every event of the kit's message pump: plugging in and out.
void HandleGamepadEvent(const SDL_Event& event);
// True while a controller input holds this key.
bool GamepadKeyDown(int code);

}  // namespace detail

}  // namespace kit
