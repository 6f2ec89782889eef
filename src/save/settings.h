// The player's settings, kept in "config.cfg" in the working directory.
#pragma once

#include "core/settings_record.h"

// Reads "config.cfg": nine lines of one decimal each (key codes 0..3, effect
// volume, music volume, difficulty, replay events, play mode). A missing file
// gives the defaults; a missing or unreadable line gives 0. Values are kept as
// written, except that numbers beyond the int range saturate and a difficulty
// outside 0..2 is clamped into it, since it indexes the records of a stage.
void LoadSettings(Settings* settings);
// Writes "config.cfg" (replacing the old file only once the new one is
// complete); false when it could not be stored, the settings staying in memory.
bool SaveSettings(const Settings* settings);
void CopySettings(const Settings* from, Settings* to);
// Defaults of a first start: keys A, S, D, F, volumes 8, normal difficulty.
void SetDefaultSettings(Settings* settings);
