// The actor pass of a play frame: placed objects, then every enemy moved, run
// and drawn in slot order.
#pragma once

struct StageContext;

// Once per play frame, after the tiles are drawn: UpdatePlacedObjects, then UpdateEnemies.
void UpdateActors(StageContext* stage);
// Enemies 0..99: the movement step; for a survivor its behaviour (with the
// heroine's position as it was before the loop), then its drawing.
void UpdateEnemies(StageContext* stage);
// Frozen frames: every active enemy drawn where it stands, nothing moved or run.
void DrawEnemies(const StageContext* stage);
