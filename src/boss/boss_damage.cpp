#include "boss/boss_damage.h"

#include "core/image_info.h"
#include "core/sound.h"
#include "platform/kit.h"
#include "stage/boss_record.h"

namespace {
// Image ids of boss set N are N x 100 + index; the world-4 boss rages faster.
constexpr int kFastRageSet = 4;
}  // namespace

bool ApplyBossDamage(Boss* boss, int damage, int difficulty) {
  boss->hp -= damage;
  bool fastRage = boss->image != nullptr && boss->image->id / 100 == kFastRageSet;
  int gain = fastRage ? 2 * damage : (difficulty > 0 ? damage : damage / 2);
  boss->rage += static_cast<float>(gain);
  if (boss->rage > static_cast<float>(boss->hp)) boss->rage = static_cast<float>(boss->hp);
  return boss->hp <= 0;
}

void StopQuakeSound() { StopSe(kSeQuake); }
