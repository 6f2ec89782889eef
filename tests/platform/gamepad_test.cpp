// Controllers read as keys: the layout in menus and in a stage, the stick's
// dead zone and diagonals, keyboard and controllers held together, plugging
// in and out, and the mapping files, all through SDL's virtual joysticks.
#include "platform/gamepad.h"

#include <unistd.h>

#include <ostream>
#include <set>
#include <string>

#include "kit_fixture.h"
#include "platform/host.h"
#include "support/virtual_pad.h"

namespace {

using kit::PadScene;

// Key codes that the expectations below compare against; the names stand for the keys each code
// holds.
constexpr int kEscape = 1, kEnter = 28, kSpace = 57, kUp = 200, kLeft = 203, kRight = 205, kDown = 208;
// Configured action keys A, S, D, F.
constexpr int kActions[4] = {30, 31, 32, 33};

using Keys = std::set<int>;

// Every key IsKeyDown reports held.
Keys Held() {
  // Only a return of exactly 1 counts as held, so each code from 0 to 255 is checked one by one.
  Keys held;
  for (int code = 0; code < 256; ++code) {
    if (kit::IsKeyDown(code) == 1) held.insert(code);
  }
  return held;
}

// Replaces the whole scripted keyboard, so any key left out of the set reads as released.
void HoldKeyboard(Keys codes) {
  unsigned char state[256] = {};
  for (int code : codes) state[code] = 1;
  kit::SetScriptedKeys(state);
}

// The headless-gamepad flag is set before the base fixture's set-up runs and cleared only after
// its tear-down. The keyboard is emptied at both ends so no key carries over between tests.
class Gamepads : public HeadlessKit {
 protected:
  void SetUp() override {
    HoldKeyboard({});
    kit::SetHeadlessGamepads(true);
    HeadlessKit::SetUp();
  }
  void TearDown() override {
    HeadlessKit::TearDown();
    kit::SetHeadlessGamepads(false);
    HoldKeyboard({});
  }
  // One turn of the game's loop up to its key reads.
  static void Frame(PadScene scene = PadScene::Menu, const int* actions = kActions) {
    // Pumping messages first lets plug, unplug and button events reach the gamepad layer before
    // UpdateGamepads turns pad state into keys.
    kit::ProcessMessages();
    kit::UpdateGamepads(scene, actions);
  }
};

// The keys a button should hold in each kind of scene; an empty set means it holds nothing.
struct ButtonCase {
  const char* name;
  SDL_GameControllerButton button;
  Keys inMenu;
  Keys inStage;
};

// South and east change role with the scene: Enter/Escape in menus, Up/Space in a stage. West,
// north and the shoulders take the four configured action keys. Guide and stick click map to
// nothing.
const ButtonCase kButtonCases[] = {
    {"south", SDL_CONTROLLER_BUTTON_A, {kEnter}, {kUp}},
    {"east", SDL_CONTROLLER_BUTTON_B, {kEscape}, {kSpace}},
    {"west", SDL_CONTROLLER_BUTTON_X, {30}, {30}},
    {"north", SDL_CONTROLLER_BUTTON_Y, {31}, {31}},
    {"left shoulder", SDL_CONTROLLER_BUTTON_LEFTSHOULDER, {32}, {32}},
    {"right shoulder", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, {33}, {33}},
    {"start", SDL_CONTROLLER_BUTTON_START, {kEnter}, {kEscape}},
    {"back", SDL_CONTROLLER_BUTTON_BACK, {kEscape}, {kEscape}},
    {"d-pad up", SDL_CONTROLLER_BUTTON_DPAD_UP, {kUp}, {kUp}},
    {"d-pad down", SDL_CONTROLLER_BUTTON_DPAD_DOWN, {kDown}, {kDown}},
    {"d-pad left", SDL_CONTROLLER_BUTTON_DPAD_LEFT, {kLeft}, {kLeft}},
    {"d-pad right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT, {kRight}, {kRight}},
    {"guide", SDL_CONTROLLER_BUTTON_GUIDE, {}, {}},
    {"stick click", SDL_CONTROLLER_BUTTON_LEFTSTICK, {}, {}},
};

TEST_F(Gamepads, EachButtonHoldsItsKeyInMenusAndInAStage) {
  VirtualPad pad;
  ASSERT_TRUE(pad.ok()) << SDL_GetError();
  // The first frame's message pump is what opens the pad, so the count is checked only after it.
  Frame();
  ASSERT_EQ(kit::GamepadCount(), 1);
  for (const ButtonCase& c : kButtonCases) {
    for (PadScene scene : {PadScene::Menu, PadScene::Stage}) {
      const bool stage = scene == PadScene::Stage;
      pad.Press(c.button);
      Frame(scene);
      EXPECT_EQ(Held(), stage ? c.inStage : c.inMenu) << c.name << (stage ? " in a stage" : " in a menu");
      pad.Release(c.button);
      Frame(scene);
      EXPECT_EQ(Held(), Keys{}) << c.name << " released";
    }
  }
}

TEST_F(Gamepads, ConfiguredKeysThatNoKeyboardHasHoldNothing) {
  VirtualPad pad;
  ASSERT_TRUE(pad.ok()) << SDL_GetError();
  // Only 45 lies in the range IsKeyDown reports, so X, Y and the left shoulder (0, 300, -5) hold
  // nothing and the right shoulder holds key 45.
  const int odd[4] = {0, 300, -5, 45};  // "config.cfg" may hold anything
  for (auto b : {SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y, SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
                 SDL_CONTROLLER_BUTTON_RIGHTSHOULDER}) {
    pad.Press(b);
  }
  Frame(PadScene::Stage, odd);
  EXPECT_EQ(Held(), Keys{45});
}

struct StickCase {
  int x, y;
  Keys held;
};

// The dead zone is round: (-9000, -9000) is about 12700 from centre, under the push threshold near
// 13100, so it holds nothing. Diagonals start between 20 and 25 degrees off an axis: 12000 against
// 32767 is about 20 degrees, one arrow; 15000 is about 25 degrees, two. A negative y holds Up.
TEST_F(Gamepads, StickHasADeadZoneAndEightDirections) {
  const StickCase cases[] = {
      {0, 0, {}},
      {12000, 0, {}},        // inside the dead zone
      {-9000, -9000, {}},    // a diagonal inside it too
      {13200, 0, {kRight}},  // just past it
      {-32768, 0, {kLeft}},
      {0, -32768, {kUp}},
      {0, 32767, {kDown}},
      {23170, -23170, {kUp, kRight}},
      {-23170, 23170, {kDown, kLeft}},
      {32767, 12000, {kRight}},         // 20 degrees off the axis: one arrow
      {32767, 15000, {kRight, kDown}},  // 25 degrees: the diagonal
      {-15000, -32767, {kUp, kLeft}},
      {-12000, -32767, {kUp}},
  };
  VirtualPad pad;
  ASSERT_TRUE(pad.ok()) << SDL_GetError();
  for (const StickCase& c : cases) {
    for (PadScene scene : {PadScene::Menu, PadScene::Stage}) {
      // Centring the stick first resets any held arrow, so the lower release threshold cannot
      // carry a direction over from the case before.
      pad.Tilt(0, 0);
      Frame(scene);
      pad.Tilt(c.x, c.y);
      Frame(scene);
      EXPECT_EQ(Held(), c.held) << "stick at " << c.x << ", " << c.y;
    }
  }
}

// Traced: 11000 from rest holds nothing; 14000 pushes Right. 11000 and 10000 keep it, being above
// 30 % (about 9830). 9000 releases it. 11000 from rest again holds nothing.
TEST_F(Gamepads, StickNearTheDeadZoneDoesNotFlicker) {
  // Tilt to the right step by step: pushed from 40 % of full, released under 30 %.
  const StickCase steps[] = {
      {11000, 0, {}}, {14000, 0, {kRight}}, {11000, 0, {kRight}}, {10000, 0, {kRight}},
      {9000, 0, {}},  {11000, 0, {}},       {14000, 0, {kRight}},
  };
  VirtualPad pad;
  ASSERT_TRUE(pad.ok()) << SDL_GetError();
  int step = 0;
  for (const StickCase& s : steps) {
    pad.Tilt(s.x, s.y);
    Frame(PadScene::Stage);
    EXPECT_EQ(Held(), s.held) << "step " << step++ << " at " << s.x;
  }
}

// The key reads as held while either source holds it, so releasing one source leaves it down as
// long as the other still holds it.
TEST_F(Gamepads, KeyboardAndControllerHoldTheSameKeyIndependently) {
  VirtualPad pad;
  ASSERT_TRUE(pad.ok()) << SDL_GetError();
  struct Step {
    bool keyboard, controller;
  };
  const Step steps[] = {{true, false}, {true, true}, {false, true}, {true, true}, {true, false}, {false, false}};
  for (const Step& s : steps) {
    HoldKeyboard(s.keyboard ? Keys{kLeft} : Keys{});
    if (s.controller)
      pad.Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    else
      pad.Release(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    Frame(PadScene::Stage);
    EXPECT_EQ(kit::IsKeyDown(kLeft), s.keyboard || s.controller ? 1 : 0)
        << "keyboard " << s.keyboard << ", controller " << s.controller;
  }
}

TEST_F(Gamepads, KeyCaptureSeesTheKeyboardOnlyAndReplaysRecordBoth) {
  VirtualPad pad;
  ASSERT_TRUE(pad.ok()) << SDL_GetError();
  HoldKeyboard({kActions[2]});
  pad.Press(SDL_CONTROLLER_BUTTON_X);
  pad.Press(SDL_CONTROLLER_BUTTON_DPAD_UP);
  Frame();
  // In a menu, west holds the first action key; the keyboard adds the third and the d-pad adds Up.
  ASSERT_EQ(Held(), (Keys{kActions[0], kActions[2], kUp}));
  char all[256];
  // GetAllKeys reports only the keyboard, so the controller's keys are missing from it.
  kit::GetAllKeys(all);
  Keys fromKeyboard;
  for (int code = 0; code < 256; ++code) {
    if (all[code] != 0) fromKeyboard.insert(code);
  }
  EXPECT_EQ(fromKeyboard, Keys{kActions[2]});

  // A replay records every key the game reads, controllers included; while one
  // plays back, only its own keys count.
  char held[256];
  kit::GetHeldKeys(held);
  Keys recorded;
  for (int code = 0; code < 256; ++code) {
    if (held[code] != 0) recorded.insert(code);
  }
  EXPECT_EQ(recorded, (Keys{kActions[0], kActions[2], kUp}));
  // The scripted keys still hold only the third action key from HoldKeyboard, so Up from the d-pad
  // reads as released.
  kit::UseScriptedKeys(true);
  EXPECT_EQ(kit::IsKeyDown(kUp), 0);
  kit::UseScriptedKeys(false);
}

TEST_F(Gamepads, AButtonKeepsItsKeyUntilReleasedAcrossSceneKinds) {
  VirtualPad pad;
  ASSERT_TRUE(pad.ok()) << SDL_GetError();
  // Start pauses the stage; held into the pause menu it must not decide there.
  pad.Press(SDL_CONTROLLER_BUTTON_START);
  Frame(PadScene::Stage);
  // Start holds Escape in a stage. The key stays latched when the scene turns to a menu, where
  // Start would otherwise hold Enter.
  EXPECT_EQ(Held(), Keys{kEscape});
  Frame(PadScene::Menu);
  EXPECT_EQ(Held(), Keys{kEscape});
  pad.Release(SDL_CONTROLLER_BUTTON_START);
  // This frame lets the release be seen. Without it, the next press would look like one continuous
  // hold and stay latched to Escape.
  Frame(PadScene::Menu);
  pad.Press(SDL_CONTROLLER_BUTTON_START);
  Frame(PadScene::Menu);
  EXPECT_EQ(Held(), Keys{kEnter});
  // South that decided on the map does not jump when the stage begins.
  pad.Release(SDL_CONTROLLER_BUTTON_START);
  pad.Press(SDL_CONTROLLER_BUTTON_A);
  Frame(PadScene::Menu);
  // South pressed in a menu keeps Enter into the stage; only a fresh press there gives Up.
  Frame(PadScene::Stage);
  EXPECT_EQ(Held(), Keys{kEnter});
  pad.Release(SDL_CONTROLLER_BUTTON_A);
  Frame(PadScene::Stage);
  pad.Press(SDL_CONTROLLER_BUTTON_A);
  Frame(PadScene::Stage);
  EXPECT_EQ(Held(), Keys{kUp});
}

TEST_F(Gamepads, TwoControllersAtOnceAndUnpluggingOne) {
  VirtualPad first, second;
  ASSERT_TRUE(first.ok() && second.ok()) << SDL_GetError();
  first.Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  second.Press(SDL_CONTROLLER_BUTTON_B);
  second.Tilt(-32768, 0);
  Frame(PadScene::Stage);
  EXPECT_EQ(kit::GamepadCount(), 2);
  // Left comes from the first pad's d-pad and from the second's stick, both at once; Space comes
  // from the second's east.
  EXPECT_EQ(Held(), (Keys{kLeft, kSpace}));
  // The second one's stick still holds Left once the first is gone.
  first.Unplug();
  Frame(PadScene::Stage);
  EXPECT_EQ(kit::GamepadCount(), 1);
  EXPECT_EQ(Held(), (Keys{kLeft, kSpace}));
  second.Tilt(0, 0);
  Frame(PadScene::Stage);
  EXPECT_EQ(Held(), Keys{kSpace});
}

TEST_F(Gamepads, UnpluggingWhileHeldReleasesAtOnceAndPluggingInAgainWorks) {
  {
    VirtualPad pad;
    ASSERT_TRUE(pad.ok()) << SDL_GetError();
    pad.Press(SDL_CONTROLLER_BUTTON_A);
    pad.Tilt(0, 32767);
    Frame(PadScene::Stage);
    ASSERT_EQ(Held(), (Keys{kUp, kDown}));
    pad.Unplug();
    // No UpdateGamepads call here: unplugging is handled by the message pump, which releases both
    // the button's key and the stick's key.
    kit::ProcessMessages();  // the message pump alone releases the keys
    EXPECT_EQ(Held(), Keys{});
    EXPECT_EQ(kit::GamepadCount(), 0);
  }
  // The first pad is destroyed with its scope, so this one is the only controller when it is
  // counted.
  VirtualPad again;
  ASSERT_TRUE(again.ok()) << SDL_GetError();
  again.Press(SDL_CONTROLLER_BUTTON_B);
  Frame(PadScene::Stage);
  EXPECT_EQ(kit::GamepadCount(), 1);
  EXPECT_EQ(Held(), Keys{kSpace});
}

TEST_F(Gamepads, NoMoreThanTheMaximumAreOpenAndAFreedSlotGoesToTheOneWaiting) {
  // One pad more than the slots, so the last one must wait for a free slot.
  VirtualPad pads[kit::kMaxGamepads + 1];
  for (VirtualPad& p : pads) ASSERT_TRUE(p.ok()) << SDL_GetError();
  VirtualPad& waiting = pads[kit::kMaxGamepads];
  waiting.Press(SDL_CONTROLLER_BUTTON_A);
  Frame();
  EXPECT_EQ(kit::GamepadCount(), kit::kMaxGamepads);
  EXPECT_EQ(Held(), Keys{});
  pads[0].Unplug();
  Frame();
  EXPECT_EQ(kit::GamepadCount(), kit::kMaxGamepads);
  // Once a slot frees up, the waiting pad is opened, and the A it already holds shows at once as
  // Enter.
  EXPECT_EQ(Held(), Keys{kEnter});
}

TEST_F(Gamepads, HeadlessRunsIgnoreControllersUnlessAsked) {
  // The platform is restarted with the flag off, since the flag is set for the whole fixture.
  kit::PlatformEnd();
  kit::SetHeadlessGamepads(false);
  ASSERT_EQ(kit::PlatformInit(), 0);
  SDL_InitSubSystem(SDL_INIT_JOYSTICK);  // only to attach the pad
  VirtualPad pad;
  ASSERT_TRUE(pad.ok()) << SDL_GetError();
  pad.Press(SDL_CONTROLLER_BUTTON_A);
  Frame();
  EXPECT_EQ(kit::GamepadCount(), 0);
  EXPECT_EQ(Held(), Keys{});
}

// A plain joystick (no automatic mapping) plugged in before start, with the
// mapping files of the data directory and of the working directory.
struct MappingCase {
  const char* name;
  // An SDL mapping binding such as "a:b2", which ties the controller's south button to raw button
  // 2.
  const char* dataFile;  // mapping of South, or null for no file
  const char* workFile;
  // For "both" this is 1: the work file's binding wins over the data file's.
  int southButton;  // raw button that should decide, -1: not a controller
  bool damaged;     // the data file starts with junk and a cut-off line
};

// Lets gtest print a parameter by its case name instead of its raw bytes.
void PrintTo(const MappingCase& c, std::ostream* os) { *os << c.name; }

class GamepadMappings : public ::testing::TestWithParam<MappingCase> {};

TEST_P(GamepadMappings, FilesMapAPlainJoystickPresentAtStart) {
  const MappingCase& c = GetParam();
  ScratchDir scratch;
  // The joystick subsystem must run before the pad is made, so the pad is already present when the
  // kit starts.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0);
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  // An unknown type with custom ids has no automatic mapping, so the "none" and "junk" cases
  // expect no controller.
  desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
  desc.nbuttons = 4;
  desc.vendor_id = 0x1234;
  desc.product_id = 0x5678;
  desc.name = "plain pad";
  {
    VirtualPad pad(desc);
    ASSERT_TRUE(pad.ok()) << SDL_GetError();
    char guid[64];
    // Device 0 is the only joystick, the virtual pad, and its GUID is what each mapping line must
    // name.
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(0), guid, sizeof guid);
    auto line = [&](const char* south) {
      return "# a comment\n" + std::string(guid) + ",plain pad," + south + ",platform:Linux,\n";
    };
    // The cut-off line is never finished, so on its own ("junk") it must map nothing.
    std::string data = c.damaged ? "\x01\xfe\xffjunk,,,:\n" + std::string(guid) + ",plain pad,a:b2,platf\n" : "";
    if (c.dataFile != nullptr) data += line(c.dataFile);
    // With no mapping text, the data folder still exists, but with an unrelated file in it.
    scratch.File(data.empty() ? "data/readme.txt" : "data/GameControllerDB.txt", data);
    if (c.workFile != nullptr)
      scratch.File("work/gamecontrollerdb.txt", line(c.workFile));
    else
      scratch.File("work/readme.txt", "");
    // The save folder's file is the one the game names at start-up.
    kit::SetSaveFolderControllerFile((scratch.path / "work" / "gamecontrollerdb.txt").string());
    kit::SetHeadless(true);
    kit::SetHeadlessGamepads(true);
    kit::SetDataDirectory((scratch.path / "data").string());
    const int started = kit::PlatformInit();
    // Cleared before the assertion, so a failed start cannot leave the file set for later tests.
    kit::SetSaveFolderControllerFile("");
    ASSERT_EQ(started, 0);

    EXPECT_EQ(kit::GamepadCount(), c.southButton >= 0 ? 1 : 0);
    // Each raw button is pressed, then released and pumped before the next one. Only the mapped
    // button may hold Enter.
    for (int b = 0; b < 4; ++b) {
      pad.Set(b, true);
      kit::ProcessMessages();
      kit::UpdateGamepads(PadScene::Menu, kActions);
      EXPECT_EQ(kit::IsKeyDown(kEnter), b == c.southButton ? 1 : 0) << "button " << b;
      pad.Set(b, false);
      kit::ProcessMessages();
      kit::UpdateGamepads(PadScene::Menu, kActions);
    }
  }
  kit::PlatformEnd();
  kit::SetHeadlessGamepads(false);
}

// Each instance is named after its case, through the lambda below.
INSTANTIATE_TEST_SUITE_P(Files, GamepadMappings,
                         ::testing::Values(MappingCase{"none", nullptr, nullptr, -1, false},
                                           MappingCase{"data", "a:b2", nullptr, 2, false},
                                           MappingCase{"work", nullptr, "a:b3", 3, false},
                                           MappingCase{"both", "a:b2", "a:b1", 1, false},
                                           MappingCase{"junk", nullptr, nullptr, -1, true},
                                           MappingCase{"junkThenGood", "a:b2", nullptr, 2, true}),
                         [](const ::testing::TestParamInfo<MappingCase>& info) { return info.param.name; });

}  // namespace
