// What every boss fight shares with the combat pass and the stage end: the
// damage intake of a boss, and the quake rumble some bosses start.
#pragma once

struct Boss;

// Takes damage into the boss: hit points drop, rage rises by the damage
// (doubled for the world-4 boss, halved on easy) and never passes the hit
// points. True when the boss is down (hp <= 0).
bool ApplyBossDamage(Boss* boss, int damage, int difficulty);

// Stops the looping quake rumble (effect slot 40) if it is playing.
void StopQuakeSound();
