// The enemies' step of the actor pass (stage/stage_frame.h composes the pass).
#pragma once

struct StageContext;

// Enemies 0..99: the movement step; for a survivor its behaviour (with the
// heroine's position as it was before the loop), then its drawing.
void UpdateEnemies(StageContext* stage);
// Frozen frames: every active enemy drawn where it stands, nothing moved or run.
void DrawEnemies(const StageContext* stage);
