// The renderer probe: fork, open a hidden window with the accelerated
// renderer in the child, send one byte back through a pipe, exit. The child
// leaves with _exit so none of the parent's exit handlers or buffered output
// run twice.
#include "platform/renderer_probe.h"

#if defined(__linux__)
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <sys/types.h>
#include <sys/wait.h>
#endif

#include <cstring>

#include "platform/display.h"

namespace kit::detail {

namespace {

// The GL renderer string of the current GL context, or null.
const char* GlRendererString() {
  using GetString = const unsigned char* (*)(unsigned int);
  constexpr unsigned int kGlRenderer = 0x1F01;
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  return getString != nullptr ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
}

}  // namespace

bool ProbeHelps([[maybe_unused]] const char* videoDriver, [[maybe_unused]] const char* display,
                [[maybe_unused]] const char* waylandDisplay) {
#if defined(__linux__)
  const bool hasX11 = display != nullptr && display[0] != '\0';
  const bool hasWayland = waylandDisplay != nullptr && waylandDisplay[0] != '\0';
  if (videoDriver == nullptr || videoDriver[0] == '\0') return hasX11 || hasWayland;
  if (SDL_strcasecmp(videoDriver, "x11") == 0) return hasX11;
  if (SDL_strcasecmp(videoDriver, "wayland") == 0) return hasWayland;
  return false;  // dummy, offscreen, kmsdrm, ...: no desktop session to ask
#else
  return false;
#endif
}

bool RendererProbeHelps() {
  return ProbeHelps(SDL_getenv("SDL_VIDEODRIVER"), SDL_getenv("DISPLAY"), SDL_getenv("WAYLAND_DISPLAY"));
}

bool RasterisesInSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
  const bool gl = std::strncmp(info.name, "opengl", 6) == 0;
  return (info.flags & SDL_RENDERER_SOFTWARE) != 0 ||
         IsSoftwareRasteriser(info.name, gl ? GlRendererString() : nullptr);
}

#if defined(__linux__)

namespace {

pid_t g_child = -1;
int g_pipe = -1;
constexpr int kAnswerTimeoutMs = 5000;

char ProbeInChild() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 'u';
  SDL_Window* w = SDL_CreateWindow("tovela", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
  if (w == nullptr) return 'u';
  SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (r == nullptr) return 'n';
  return RasterisesInSoftware(r) ? 'c' : 'g';
}

void Forget() {
  if (g_pipe >= 0) close(g_pipe);
  g_pipe = -1;
  g_child = -1;
}

}  // namespace

void StartRendererProbe() {
  if (g_child > 0) return;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return;
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    const char answer = ProbeInChild();
    ssize_t written = write(fds[1], &answer, 1);
    _exit(written == 1 ? 0 : 1);
  }
  close(fds[1]);
  if (child < 0) {
    close(fds[0]);
    return;
  }
  g_child = child;
  g_pipe = fds[0];
}

ProbeResult FinishRendererProbe() {
  if (g_child <= 0) return ProbeResult::kUnknown;
  char answer = 'u';
  pollfd p{g_pipe, POLLIN, 0};
  if (poll(&p, 1, kAnswerTimeoutMs) != 1 || read(g_pipe, &answer, 1) != 1) answer = 'u';
  if (answer == 'u') kill(g_child, SIGKILL);
  int status = 0;
  waitpid(g_child, &status, 0);
  Forget();
  switch (answer) {
    case 'g': return ProbeResult::kGpu;
    case 'c': return ProbeResult::kCpuRasteriser;
    case 'n': return ProbeResult::kNoRenderer;
    default: return ProbeResult::kUnknown;
  }
}

#else  // no probe: the renderer is chosen in the process

void StartRendererProbe() {}

ProbeResult FinishRendererProbe() { return ProbeResult::kUnknown; }

#endif

}  // namespace kit::detail
