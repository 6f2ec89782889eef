// The heroine's eleven animal slots in a stage, numbered as the save record
// numbers them: the equipped slots, then the stock.
#pragma once

struct StageContext;

// Stage animal slot n (0..10).
int* StageAnimalSlot(StageContext* stage, int n);
// The stage's eleven animal slots, in slot order.
void StageAnimalSlots(const StageContext* stage, int slots[11]);
