#include "platform/shown_size.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <dlfcn.h>
#endif

namespace kit::detail {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {
// Xlib is reached the way SDL reaches it, loaded at run time: the game links
// no X library of its own and runs where there is none.
using GetAttributesFn = Status (*)(Display*, Window, XWindowAttributes*);
GetAttributesFn XlibGetAttributes() {
  static GetAttributesFn fn = [] {
    void* lib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
    if (lib == nullptr) lib = dlopen("libX11.so", RTLD_LAZY | RTLD_LOCAL);
    return lib != nullptr ? reinterpret_cast<GetAttributesFn>(dlsym(lib, "XGetWindowAttributes")) : nullptr;
  }();
  return fn;
}
}  // namespace
#endif

bool QueryShownWindowSize(SDL_Window* window, int* w, int* h) {
  if (window == nullptr) return false;
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return false;
  GetAttributesFn get = XlibGetAttributes();
  XWindowAttributes attributes;
  if (get == nullptr || get(info.info.x11.display, info.info.x11.window, &attributes) == 0) return false;
  *w = attributes.width;
  *h = attributes.height;
  return true;
#else
  (void)w;
  (void)h;
  return false;
#endif
}

}  // namespace kit::detail
