// The frame loop's own cost on the headless software renderer: presenting,
// clearing and reading the keys, with and without a typical load of draws.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "platform/host.h"
#include "platform/kit.h"

namespace {

struct HeadlessSession {
  HeadlessSession() {
    kit::SetHeadless(true);
    ok = kit::PlatformInit() == 0;
  }
  ~HeadlessSession() { kit::PlatformEnd(); }
  bool ok;
};

// What the game's frame function does before a scene draws anything.
void LoopStep() {
  kit::ProcessMessages();
  kit::FlipScreen();
  kit::ClearScreen();
  char keys[256];
  kit::GetAllKeys(keys);
  benchmark::DoNotOptimize(kit::IsKeyDown(44));
}

void BM_FrameLoop(benchmark::State& state) {
  HeadlessSession session;
  if (!session.ok) {
    state.SkipWithError("PlatformInit failed");
    return;
  }
  for (auto _ : state) LoopStep();
}
BENCHMARK(BM_FrameLoop);

// The same with an offscreen image the size of the screen drawn back mirrored
// and inverted (the heaviest path of the play scene), and a line of text.
void BM_FrameLoopMirroredScreen(benchmark::State& state) {
  HeadlessSession session;
  if (!session.ok) {
    state.SkipWithError("PlatformInit failed");
    return;
  }
  const int off = kit::MakeOffscreen(640, 480, 0);
  kit::SetDefaultFontSize(20);
  for (auto _ : state) {
    LoopStep();
    kit::SetDrawTarget(off);
    kit::ClearScreen();
    kit::DrawText(10, 10, "TIME 01:23.45", kit::GetColor(255, 255, 255));
    kit::SetDrawTarget(kit::kBackBuffer);
    kit::SetBlendMode(10, 255);
    kit::DrawImageMirrored(0, 0, off, 0);
    kit::SetBlendMode(0, 0);
  }
}
BENCHMARK(BM_FrameLoopMirroredScreen);

}  // namespace
