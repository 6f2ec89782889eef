// The heroine's frame: movement by the keys, her actions, and her drawing.
#pragma once

#include "stage/player_record.h"
#include "stage/tile_map.h"

struct StageContext;
struct SaveData;
struct MenuKeys;

// Places her at (x, y) for a stage start or restart, idle, with two command
// points and the animals of the save record's equipment slots. The caller then
// points `poses` and `glowImage` at the stage's pictures.
void ResetHeroine(Player* player, const SaveData* progress, const ImageInfo* info, float x, float y);

// Enters state s with the set-up of its action (gauge cost, frames, sound,
// action counter).
void StartAction(Player* player, StageContext* stage, int s);

// One frame of movement and actions. `held` and `lastDirection` are the
// StageKeys words, `keys` gives the pressed-this-frame flags. Returns false
// once she has fallen out of the bottom of the map.
bool UpdateHeroine(StageContext* stage, Player* player, int held, int lastDirection, const MenuKeys* keys,
                   StageMap* map);
// The same for the ending's scripted scenes: the gauge refill is silent and
// leaves challengeMark alone.
bool UpdateHeroineScripted(StageContext* stage, Player* player, int held, int lastDirection, const MenuKeys* keys,
                           StageMap* map);

void DrawHeroine(const Player* player, float cameraX, float cameraY);

// Takes `amount` life points unless she is hurt-invulnerable, and clears the
// no-damage condition (and the stage's own conditions when the life runs out).
void LoseLife(StageContext* stage, int amount);

// The heroine's part of a play frame: if she is active, her update with the
// stage keys and `keys`, 100 life points lost on a fall out of the map, then
// her drawing with the map camera.
void UpdateAndDrawHeroine(const MenuKeys* keys, StageContext* stage);
// The same with the scripted update (ending scenes).
void UpdateAndDrawHeroineScripted(const MenuKeys* keys, StageContext* stage);

// Where her box, at her position moved by `motion`, ends after being pushed out
// of the solid enemies and the boss's body.
Vec2 PushOutOfSolids(Vec2 motion, const Player* player, const StageContext* stage, float left, float top, float right,
                     float bottom);
