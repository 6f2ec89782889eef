#include "stage/stage_context.h"

namespace {
StageContext theStage;  // zero-filled static storage, never freed
}  // namespace

StageContext& TheStage() { return theStage; }

AttackArea* SpawnAttackArea(StageContext* stage, int kind, float left, float top, float right, float bottom,
                            int damage) {
  // From the cursor on, wrapping once after the last slot; the cursor stays on
  // the slot handed out.
  bool wrapped = false;
  int& cursor = stage->attackCursor;
  if (cursor < 0 || cursor >= kAttackCount) cursor = 0;
  while (stage->attacks[cursor].active != 0) {
    if (cursor == kAttackCount - 1) {
      cursor = 0;
      if (wrapped) return nullptr;
      wrapped = true;
    } else {
      ++cursor;
    }
  }
  AttackArea& area = stage->attacks[cursor];
  area.active = kind;
  area.left = left;
  area.top = top;
  area.right = right;
  area.bottom = bottom;
  area.life = 1;
  area.damage = damage;
  return &area;
}
