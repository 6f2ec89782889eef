// The story events around a stage: the event before it (scene 30, one or two
// parts), the event after it (scene 31, one to four parts, leading on to the
// staff rolls, the secret event or the world map) and the secret event
// (scene 130), each drawn over a backdrop chosen by world and stage.
#pragma once

struct GameRecord;
struct StageContext;
struct StageMap;
struct SaveData;

// Gives the heroine an animal: nothing when the kind is already in one of the
// stage's eleven slots (or kind 1 when kind 7, which replaces it, is). Kind 7
// takes the place of kind 1; any other kind, or kind 7 with no kind 1 held,
// takes the first empty slot. The slot is set in the stage and in the save
// record; with no room, nothing.
void GiveAnimal(int kind, StageContext* stage, SaveData* save);

// The backdrop of a story scene, chosen by the world and stage of the loaded
// stage file and by `param` (the scene's event part or page).
void EventBackdrop(int param, const StageMap* bg);

// Pictures of a backdrop: the stage's own background, or one of the story
// backdrops loaded with the tile kinds (StageMap::specialBackgrounds, in
// their load order).
enum BackdropPicture {
  kBackdropStage = -1,
  kBackdropSea2 = 0,      // "Image/bg_sea2-1.PNG"
  kBackdropSea4 = 1,      // "Image/bg_sea4-1.PNG"
  kBackdropBlack = 2,     // "Image/Black.png"
  kBackdropStudy = 3,     // "Image/bg_shosai.PNG"
  kBackdropBg04 = 4,      // "Image/BG04.PNG"
  kBackdropBg09 = 5,      // "Image/BG09.PNG"
  kBackdropPrologue = 6,  // "Image/bg_prolog.PNG"
};
// Ground rows laid over it.
enum BackdropGround {
  kGroundNone,
  kGroundOfWorld,     // DrawGroundRows
  kGroundWorld4Full,  // tile kinds 14 and 15 across the screen
  kGroundWorld6Gap,   // tile kinds 23 and 22 from x 448 to 608 only
};
struct Backdrop {
  int picture;  // BackdropPicture
  int width;    // stretched to width x 480; 0 drawn as it is at (0, y)
  int y;
  int ground;  // BackdropGround
};
// The backdrop EventBackdrop draws for `param` in stage `stage` of `world`:
// the first matching rule wins.
Backdrop ChooseBackdrop(int param, int world, int stage);
// The two ground rows (y 416 and 448) across the screen, in the world's tiles.
void DrawGroundRows(const StageMap* bg);

// Loads a script file into the after-stage script; a missing file leaves the
// script as it was.
void LoadAfterScript(const char* path);
// True when the stage's own after-stage script file was found.
bool StageHasAfterEvent();

int SceneEventBefore(GameRecord* game);
int SceneEventAfter(GameRecord* game);
int SceneSecretEvent(GameRecord* game);
