// The heroine's three companions: the thrown one (flies out, dips, returns to
// her), the pulling one (slides out, grabs a block and drags it back) and the
// called one (appears beside her, acts, leaves). Each is a single record of
// StageContext, present while its state is not 0; UpdateShots steps and draws
// them after the projectiles and beams.
#pragma once

#include "stage/projectile_record.h"

struct StageContext;

// Launches the thrown companion (enemy type 1's picture) from (x, y).
void LaunchThrownCompanion(StageContext* stage, float x, float y, int leftward, int damage);
// Sends the pulling companion (enemy types 2 sliding and 3 pulling) from (x, y).
void SendPullingCompanion(StageContext* stage, float x, float y, int leftward);
// Places the called companion (enemy types 4 arriving/leaving and 5 acting) at (x, y).
void PlaceCalledCompanion(StageContext* stage, float x, float y, int leftward);

// One frame of the thrown companion with the heroine at (heroineX, heroineY).
// Scripted scenes end it at its first tile contact and never home it. False
// when it is gone (caught, or ended), and then it is not drawn.
bool StepThrownCompanion(StageContext* stage, float heroineX, float heroineY, bool scripted);
// One frame of the pulling companion; false when it is gone.
bool StepPullingCompanion(StageContext* stage, float heroineX);
// One frame of the called companion; false when it is gone.
bool StepCalledCompanion(StageContext* stage);

void DrawThrownCompanion(const ThrownCompanion* companion, float cameraX, float cameraY);
void DrawPullingCompanion(const PullingCompanion* companion, float cameraX, float cameraY);
void DrawCalledCompanion(const CalledCompanion* companion, float cameraX, float cameraY);
