// The window's settings kept between runs in "display.cfg", beside
// "config.cfg" in the work directory (see platform/display.h for the format).
#pragma once

#include "platform/display.h"
#include "platform/language.h"

// A missing, unreadable or damaged file gives the defaults, entry by entry.
kit::DisplaySettings LoadDisplaySettings();
// The language the file keeps; false when it keeps none (a first start, or a
// damaged line), and the system's choice applies.
bool LoadDisplayLanguage(kit::Language* language);
// Replaces "display.cfg" once the new one is complete, with a language line
// when a language is given; false when it could not be stored.
bool SaveDisplaySettings(const kit::DisplaySettings& settings, const kit::Language* language = nullptr);
