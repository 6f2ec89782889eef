// A game controller plugged in through SDL's virtual joystick driver, driven
// button by button as a player would. By default it has every button and
// axis of SDL's controller layout, in that order, and SDL maps it as a game
// controller by itself. The joystick subsystem must be running (the kit
// started with headless controllers); a pad must be gone before it stops.
#pragma once

#include <SDL.h>

class VirtualPad {
 public:
  VirtualPad() : VirtualPad(FullDescription()) {}
  explicit VirtualPad(const SDL_VirtualJoystickDesc& desc) {
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index >= 0) joystick_ = SDL_JoystickOpen(index);
  }
  ~VirtualPad() { Unplug(); }
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  static SDL_VirtualJoystickDesc FullDescription() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "virtual pad";
    return desc;
  }

  bool ok() const { return joystick_ != nullptr; }
  // Raw button and axis numbers of the joystick; for the full description
  // they are SDL's controller buttons and axes.
  void Set(int button, bool down) { SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0); }
  void Press(SDL_GameControllerButton button) { Set(button, true); }
  void Release(SDL_GameControllerButton button) { Set(button, false); }
  // The left stick, -32768..32767 on each axis, y growing downwards.
  void Tilt(int x, int y) {
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(x));
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(y));
  }
  void Unplug() {
    if (joystick_ == nullptr || SDL_WasInit(SDL_INIT_JOYSTICK) == 0) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
  }

 private:
  SDL_Joystick* joystick_ = nullptr;
};
