// The settings screen: volumes, difficulty, replayed events, play mode and the
// four action keys. Scene 50 is opened from the title and fades out over 60
// frames; scene 11 is opened from the world-map menu and leaves at once.
// Both edit GameRecord::editSettings and copy it back only on decide.
#pragma once

struct GameRecord;
struct Settings;

int SceneSettingsFromTitle(GameRecord* game);
int SceneSettingsFromMap(GameRecord* game);

// One frame of row editing on `edit`: Left / Right change the value of `row`
// (0 music volume, 1 effect volume, 2 difficulty, 3 replayed events, 4 play
// mode) or, on row 5, move the key `column`; on row 5 the alphabetically
// first letter held in keyState replaces the key of the column unless it is
// already one of the four keys.
void EditSettingsRow(Settings* edit, int row, int* column, bool left, bool right, const char keyState[256]);
