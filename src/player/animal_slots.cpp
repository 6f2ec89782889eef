/*
 * Maps one flat slot index onto the equipped slots followed by the stock; index kEquipCount is the
 * first stock slot.
 */
#include "player/animal_slots.h"

#include "stage/stage_context.h"

int* StageAnimalSlot(StageContext* stage, int n) {
  Player& player = stage->player;
  return n < kEquipCount ? &player.equip[n] : &player.equipStock[n - kEquipCount];
}

void StageAnimalSlots(const StageContext* stage, int slots[11]) {
  const Player& player = stage->player;
  for (int n = 0; n < kEquipCount; ++n) slots[n] = player.equip[n];
  for (int n = 0; n < kEquipStockCount; ++n) slots[kEquipCount + n] = player.equipStock[n];
}
