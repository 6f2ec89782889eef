// Game controllers through SDL's game-controller layer: SDL's own mapping
// database plus the optional "gamecontrollerdb.txt" files, hot-plug, and the
// layout that turns buttons and the left stick into the game's keys.
#include "platform/gamepad.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/files.h"
#include "platform/host.h"

namespace kit {

namespace {

// DirectInput codes of the keys a controller stands in for.
constexpr int kEscape = 1;
constexpr int kEnter = 28;
constexpr int kSpace = 57;
constexpr int kUp = 200;
constexpr int kLeft = 203;
constexpr int kRight = 205;
constexpr int kDown = 208;

// A key of the layout: a DirectInput code, or -1..-4 for the configured
// action key 0..3.
constexpr int ActionKey(int n) { return -1 - n; }

struct ButtonRow {
  SDL_GameControllerButton button;
  int menuKey;
  int stageKey;
};

// South decides in menus and jumps in a stage; East cancels in menus and is
// action button 3 (Space) in a stage, so it never pauses by accident; Start
// decides in menus and pauses in a stage, so no menu sees it twice.
constexpr ButtonRow kButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, kEnter, kUp},
    {SDL_CONTROLLER_BUTTON_B, kEscape, kSpace},
    {SDL_CONTROLLER_BUTTON_X, ActionKey(0), ActionKey(0)},
    {SDL_CONTROLLER_BUTTON_Y, ActionKey(1), ActionKey(1)},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, ActionKey(2), ActionKey(2)},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, ActionKey(3), ActionKey(3)},
    {SDL_CONTROLLER_BUTTON_START, kEnter, kEscape},
    {SDL_CONTROLLER_BUTTON_BACK, kEscape, kEscape},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, kUp, kUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, kDown, kDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, kLeft, kLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, kRight, kRight},
};
constexpr int kButtonCount = sizeof kButtons / sizeof kButtons[0];

// The left stick's four directions follow the buttons as inputs.
constexpr int kStickKeys[4] = {kUp, kDown, kLeft, kRight};
constexpr int kInputCount = kButtonCount + 4;

// The stick counts once its tilt reaches 40 % of full and stops below 30 %,
// so a stick resting near the edge of the dead zone does not flicker.
constexpr long long kStickPush = 13107;
constexpr long long kStickRelease = 9830;

struct Pad {
  SDL_GameController* controller;  // null: a free slot
  SDL_JoystickID id;
  bool stickPushed;
  bool down[kInputCount];
  int key[kInputCount];  // the key an input took when it went down; 0 none
};

Pad g_pads[kMaxGamepads];
int g_open = 0;
// How many held inputs hold each key.
unsigned char g_keys[256];
bool g_ready = false;
bool g_headlessGamepads = false;

void RebuildKeys() {
  std::memset(g_keys, 0, sizeof g_keys);
  for (const Pad& pad : g_pads) {
    if (pad.controller == nullptr) continue;
    for (int key : pad.key) {
      if (key > 0) ++g_keys[key];
    }
  }
}

// Up, down, left and right of the left stick. A direction holds within
// 67.5 degrees of its axis, so the stick has eight sectors of 45 degrees and
// a diagonal holds both arrows.
void ReadStick(Pad* pad, bool held[4]) {
  const long long x = SDL_GameControllerGetAxis(pad->controller, SDL_CONTROLLER_AXIS_LEFTX);
  const long long y = SDL_GameControllerGetAxis(pad->controller, SDL_CONTROLLER_AXIS_LEFTY);
  const long long threshold = pad->stickPushed ? kStickRelease : kStickPush;
  pad->stickPushed = x * x + y * y >= threshold * threshold;
  const long long ax = x < 0 ? -x : x;
  const long long ay = y < 0 ? -y : y;
  const bool horizontal = pad->stickPushed && ay * 1000 <= ax * 2414;
  const bool vertical = pad->stickPushed && ax * 1000 <= ay * 2414;
  held[0] = vertical && y < 0;
  held[1] = vertical && y > 0;
  held[2] = horizontal && x < 0;
  held[3] = horizontal && x > 0;
}

int KeyOfInput(int input, PadScene scene, const int actionKeys[4]) {
  int key = input < kButtonCount ? (scene == PadScene::Stage ? kButtons[input].stageKey : kButtons[input].menuKey)
                                 : kStickKeys[input - kButtonCount];
  if (key < 0) key = actionKeys[-1 - key];
  // Configured keys come from "config.cfg" and may be anything.
  return key >= 1 && key <= 255 ? key : 0;
}

void OpenPad(int deviceIndex) {
  if (!g_ready || SDL_IsGameController(deviceIndex) == SDL_FALSE) return;
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  if (id < 0) return;
  Pad* slot = nullptr;
  for (Pad& pad : g_pads) {
    if (pad.controller != nullptr && pad.id == id) return;  // already open
    if (pad.controller == nullptr && slot == nullptr) slot = &pad;
  }
  if (slot == nullptr) return;
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (controller == nullptr) return;
  *slot = Pad{};
  slot->controller = controller;
  slot->id = id;
  ++g_open;
}

// Opens every controller plugged in that is not open yet, while slots last.
void OpenAll() {
  const int devices = SDL_NumJoysticks();
  for (int i = 0; i < devices && g_open < kMaxGamepads; ++i) OpenPad(i);
}

void ClosePad(Pad* pad) {
  SDL_GameControllerClose(pad->controller);
  *pad = Pad{};
  --g_open;
  RebuildKeys();
}

std::string g_saveFolderFile;

// A file that cannot be read or parsed adds nothing; SDL's own mappings stay.
// A file past the limit gives its whole lines within it.
void AddMappings(const std::string& path) {
  if (path.empty()) return;
  std::string text;
  bool cut = false;
  if (ReadWholeFile(path.c_str(), kMaxControllerFileBytes, Oversize::kTruncate, &text, &cut) != FileStatus::kOk) {
    return;
  }
  if (cut) {
    const std::size_t end = text.find_last_of('\n');
    text.resize(end == std::string::npos ? 0 : end + 1);
    std::fprintf(stderr, "tovela: %s is larger than %lld bytes; only its lines within them are read\n", path.c_str(),
                 static_cast<long long>(kMaxControllerFileBytes));
  }
  bool tooMany = false;
  const std::string kept = UniqueControllerMappings(text, SDL_GetPlatform(), &tooMany);
  if (tooMany) {
    std::fprintf(stderr, "tovela: %s maps more than %d controllers; only the first %d are read\n", path.c_str(),
                 kMaxControllerMappings, kMaxControllerMappings);
  }
  if (kept.empty()) return;
  SDL_RWops* stream = SDL_RWFromConstMem(kept.data(), static_cast<int>(kept.size()));
  if (stream != nullptr) SDL_GameControllerAddMappingsFromRW(stream, 1);
}

}  // namespace

void SetHeadlessGamepads(bool enabled) { g_headlessGamepads = enabled; }

void SetSaveFolderControllerFile(const std::string& path) { g_saveFolderFile = path; }

std::string UniqueControllerMappings(const std::string& text, const char* platform, bool* cut) {
  // Later lines replace earlier ones in SDL, so the last line of each
  // controller is the one that counts: only it is kept, where it stands.
  struct Line {
    std::string text, key;
  };
  std::vector<Line> lines;
  std::unordered_map<std::string, std::size_t> last;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    const std::size_t comma = line.find(',');
    if (comma == std::string::npos) continue;
    // SDL takes only the lines of its own system.
    const std::size_t field = line.find("platform:");
    if (field == std::string::npos) continue;
    const std::size_t name = field + 9, nameEnd = line.find(',', name);
    if (nameEnd == std::string::npos || nameEnd - name != std::strlen(platform) ||
        SDL_strncasecmp(line.c_str() + name, platform, nameEnd - name) != 0) {
      continue;
    }
    std::string key = line.substr(first, comma - first);
    last[key] = lines.size();
    lines.push_back(Line{std::move(line), std::move(key)});
  }
  std::string kept;
  int count = 0;
  if (cut != nullptr) *cut = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (last[lines[i].key] != i) continue;
    if (count == kMaxControllerMappings) {
      if (cut != nullptr) *cut = true;
      break;
    }
    ++count;
    kept += lines[i].text;
    kept += '\n';
  }
  return kept;
}

int GamepadCount() { return g_open; }

void UpdateGamepads(PadScene scene, const int actionKeys[4]) {
  if (g_open == 0) return;
  for (Pad& pad : g_pads) {
    if (pad.controller == nullptr) continue;
    bool now[kInputCount];
    for (int i = 0; i < kButtonCount; ++i)
      now[i] = SDL_GameControllerGetButton(pad.controller, kButtons[i].button) != 0;
    ReadStick(&pad, now + kButtonCount);
    for (int i = 0; i < kInputCount; ++i) {
      if (!now[i]) {
        pad.down[i] = false;
        pad.key[i] = 0;
      } else if (!pad.down[i]) {
        pad.down[i] = true;
        pad.key[i] = KeyOfInput(i, scene, actionKeys);
      }
    }
  }
  RebuildKeys();
}

namespace detail {

void InitGamepads() {
  if (g_ready || (IsHeadless() && !g_headlessGamepads)) return;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
  g_ready = true;
  AddMappings(ResolveDataPath("gamecontrollerdb.txt"));
  AddMappings(g_saveFolderFile);
  // Devices present at start whose mapping came from a file get no "added"
  // event of their own: open every controller now; the events that follow
  // for the others find them already open.
  OpenAll();
}

void EndGamepads() {
  for (Pad& pad : g_pads) {
    if (pad.controller != nullptr) ClosePad(&pad);
  }
  if (g_ready) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  g_ready = false;
}

void HandleGamepadEvent(const SDL_Event& event) {
  if (event.type == SDL_CONTROLLERDEVICEADDED) {
    OpenPad(event.cdevice.which);
  } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
    for (Pad& pad : g_pads) {
      if (pad.controller != nullptr && pad.id == event.cdevice.which) ClosePad(&pad);
    }
    // A controller that found every slot taken gets the one just freed.
    OpenAll();
  }
}

bool GamepadKeyDown(int code) { return code >= 1 && code <= 255 && g_keys[code] != 0; }

}  // namespace detail

}  // namespace kit
