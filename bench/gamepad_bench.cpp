// What the controller layer adds to a frame: the message pump and the key
// reads of a frame with controllers switched off (the headless runner), with
// controller support on and none plugged in, and with one or two controllers
// held (a button down and the stick tilted); and what controller support
// adds to start-up.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/gamepad.h"
#include "platform/host.h"
#include "platform/kit.h"
#include "support/virtual_pad.h"

namespace {

constexpr int kActions[4] = {30, 31, 32, 33};
// The keys the game reads each frame: twelve menu keys and eight stage keys.
constexpr int kReadKeys[20] = {200, 208, 203, 205, 28, 1, 45, 30, 31, 57, 32, 33, 42, 54, 44, 45, 46, 200, 203, 205};

void ReadKeys(benchmark::State& state, bool controllers, int pads) {
  kit::SetHeadless(true);
  kit::SetHeadlessGamepads(controllers);
  if (kit::PlatformInit() != 0) {
    state.SkipWithError("PlatformInit failed");
    return;
  }
  {
    std::vector<std::unique_ptr<VirtualPad>> plugged;
    for (int i = 0; i < pads; ++i) {
      plugged.push_back(std::make_unique<VirtualPad>());
      plugged.back()->Press(SDL_CONTROLLER_BUTTON_A);
      plugged.back()->Tilt(30000, -20000);
    }
    kit::ProcessMessages();
    if (kit::GamepadCount() != pads) state.SkipWithError("the virtual controllers were not opened");
    for (auto _ : state) {
      kit::ProcessMessages();
      kit::UpdateGamepads(kit::PadScene::Stage, kActions);
      int held = 0;
      for (int code : kReadKeys) held += kit::IsKeyDown(code);
      benchmark::DoNotOptimize(held);
    }
  }
  kit::PlatformEnd();
  kit::SetHeadlessGamepads(false);
}

void BM_KeyReadControllersOff(benchmark::State& state) { ReadKeys(state, false, 0); }
BENCHMARK(BM_KeyReadControllersOff);

void BM_KeyReadControllers(benchmark::State& state) { ReadKeys(state, true, static_cast<int>(state.range(0))); }
BENCHMARK(BM_KeyReadControllers)->Arg(0)->Arg(1)->Arg(2);

// Starting and stopping the headless kit, with controller support off (0) or
// on (1): the difference is what controller support adds to start-up.
void BM_KitStartStop(benchmark::State& state) {
  kit::SetHeadless(true);
  kit::SetHeadlessGamepads(state.range(0) != 0);
  for (auto _ : state) {
    if (kit::PlatformInit() != 0) {
      state.SkipWithError("PlatformInit failed");
      break;
    }
    kit::PlatformEnd();
  }
  kit::SetHeadlessGamepads(false);
}
BENCHMARK(BM_KitStartStop)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
