#include "shell/version.h"

// The build passes the project version; a compiler run without it still
// builds, and says so.
#ifndef TOVELA_VERSION
#define TOVELA_VERSION "unknown"
#endif

const char kGameVersion[] = TOVELA_VERSION;
