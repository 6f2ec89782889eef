// The title menu (scene 1) and the difficulty question of a new game (scene 2).
#pragma once

struct GameRecord;

// Title: start, settings, quit. Decide or Escape fades to black over 60
// frames, then the item under the cursor is carried out; returns 1 (end the
// program) when that item is quit.
int SceneTitle(GameRecord* game);
// New game: easy, normal or hard; decide stores the difficulty in
// "config.cfg" and goes to the prologue.
int SceneDifficulty(GameRecord* game);

// Music volume of a menu fading out at frame t (60 at t = 0, nothing at 60):
// (60 - t) * bgmVolume * 255 / 600, kept within 0..255.
int MenuFadeMusicVolume(int t, int bgmVolume);
