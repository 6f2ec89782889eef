// The window's settings kept between runs in "display.cfg", beside
// "config.cfg" in the work directory (see platform/display.h for the format).
#pragma once

#include "platform/display.h"

// A missing, unreadable or damaged file gives the defaults, entry by entry.
kit::DisplaySettings LoadDisplaySettings();
// Replaces "display.cfg" once the new one is complete; false when it could not be stored.
bool SaveDisplaySettings(const kit::DisplaySettings& settings);
