// The stage world's part of a play frame, in its fixed order, and the
// draw-only frames shown while the stage stands still.
#pragma once

struct StageContext;
struct StageMap;
struct MenuKeys;

// The actor pass of a play frame: placed objects, every enemy moved, run and
// drawn in slot order, then the boss and its parts.
void UpdateActors(StageContext* stage);
// Frozen frames: every active enemy, then the boss and its parts, drawn where
// they stand; nothing runs.
void DrawActors(StageContext* stage);

// One frame of the stage world: the held keys, the background, blocks and
// tiles, the boss-stage gauges, the actors, the shots, the secrets, the
// heroine, the late layers, the particles, the combat pass and the
// achievement rules. `keys` gives the pressed-this-frame flags the heroine
// reads; clearFrames is the attempt's time for the gauges.
void RunStageFrame(StageContext* stage, const MenuKeys* keys, unsigned int clearFrames);

// The stage as it stands, nothing moved (banners, pause, menus, story scenes),
// HUD included.
void DrawStageFrozen(StageContext* stage, unsigned int clearFrames);

// The stage background, scrolled with the camera over the map's width and
// height; nothing when it is smaller than the screen.
void DrawParallaxBackground(const StageMap* map);
// The secrets in view.
void DrawSecrets(const StageContext* stage);
