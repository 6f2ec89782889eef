// Whether the accelerated renderer SDL would give a window draws on a GPU or
// rasterises on the CPU, asked in a short-lived child process. Making a GL
// context loads the GL driver, which stays loaded for the life of the
// process: probing in the game itself would keep a CPU rasteriser's tens of
// megabytes and its start-up time for nothing once the game has settled on
// SDL's software renderer.
#pragma once

#include <SDL.h>

namespace kit::detail {

enum class ProbeResult {
  kGpu,            // an accelerated renderer that draws on a GPU
  kCpuRasteriser,  // the accelerated renderer rasterises on the CPU
  kNoRenderer,     // no accelerated renderer at all
  kUnknown,        // no probe ran, or it gave no answer
};

// True when the renderer is SDL's software renderer or an accelerated one
// whose GL driver rasterises on the CPU (llvmpipe and the like).
bool RasterisesInSoftware(SDL_Renderer* renderer);

// Whether a probe is worth its child process: only on Linux, where the
// accelerated renderer of an X11 or Wayland session may be a CPU rasteriser.
// The arguments are the SDL_VIDEODRIVER, DISPLAY and WAYLAND_DISPLAY
// environment variables (null when unset). Elsewhere the renderer is chosen
// in the process.
bool ProbeHelps(const char* videoDriver, const char* display, const char* waylandDisplay);
// ProbeHelps with this process's environment.
bool RendererProbeHelps();

// Starts the probe in a child process while this one goes on; call it before
// this process opens its video subsystem. Does nothing when a probe runs,
// and off Linux.
void StartRendererProbe();
// Waits for the child's answer (a few seconds at most) and reaps it.
// kUnknown when no probe was started or the child failed to answer; the
// caller then decides in-process as before.
ProbeResult FinishRendererProbe();

}  // namespace kit::detail
