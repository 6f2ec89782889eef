#include "shell/sound_table.h"

#include <cstdio>

#include "platform/kit.h"
#include "save/settings.h"
#include "shell/game_record.h"

const char* const kEffectFiles[58] = {
    "chain01.wav",
    "chain02.wav",
    "chain03.wav",
    "burashi.wav",
    "harrythrow.wav",
    "jibundamage.wav",
    "jump.wav",
    "tekisibou.wav",
    "tekitama.wav",
    "toridash.wav",
    "tutinoko.wav",
    "pagemekuri.wav",
    "okaminakigoe.wav",
    "kettei.wav",
    "menusentaku.wav",
    nullptr,
    "bomb01.wav",
    "bomb02.wav",
    "gekiha.wav",
    nullptr,
    "gekihaF.wav",
    "fox.wav",
    "gekihaB.wav",
    "6boss_crow.wav",
    "6boss_landing.wav",
    "chameleon_attack.wav",
    "chameleon_barrier.wav",
    "chameleon_emerge.wav",
    "chameleon_fire_shot_1.wav",
    "chameleon_fire_shot_2.wav",
    "chameleon_thunder.wav",
    "chameleon_water_shot.wav",
    "chameleon_water_splash.wav",
    "fueki_throw.wav",
    "fueki_harituki.wav",
    "gang_jump.wav",
    "nector_jump.wav",
    "nodamage.wav",
    "skull_throw.wav",
    "fired.wav",
    "quake.wav",
    "menu_open.wav",
    "menu_close.wav",
    "swing.wav",
    "swing2.wav",
    "firebird_cry.wav",
    "laser.wav",
    "frog_jump.wav",
    "arrow.wav",
    "skull_fall.wav",
    "power.wav",
    "burst.wav",
    "fireemit.wav",
    "skull_crash.wav",
    "skull_reconstruct.wav",
    "middle.wav",
    "result.wav",
    "metal.wav",
};

// Decide, cursor and page sounds first, then the heroine's and the enemies'
// sounds, then slots 23..57 in order.
const int kEffectLoadOrder[56] = {13, 14, 11, 3,  0,  1,  2,  4,  5,  6,  7,  8,  9,  10, 12, 16, 17, 18, 20,
                                  21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39,
                                  40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57};

const MusicEntry kMusicFiles[15] = {
    {"stage_clear.ogg", 148308}, {"stage01.ogg", 456126},     {"stage02.ogg", 1699790},  {"stage03.ogg", 561658},
    {"stage04_1.ogg", 1448244},  {"stage05.ogg", 760196},     {"stage06.ogg", 1131782},  {"stage07.ogg", 1131121},
    {"boss.ogg", 598349},        {"FinalBoss.ogg", 1594303},  {"staffroll.ogg", -1},     {"title.ogg", 886366},
    {"stageselect.ogg", 425786}, {"FinalBoss2.ogg", 2949364}, {"stage04_2.ogg", 698676},
};

const int kMusicLoadOrder[15] = {0, 1, 2, 3, 4, 14, 5, 6, 7, 8, 9, 13, 10, 11, 12};

namespace {
constexpr int kPlayBuffers = 3;  // one effect can sound three times at once
}  // namespace

int LoadSoundTable(SoundTable* sounds) {
  char path[128];
  for (int slot = 0; slot < kEffectSlotCount; ++slot) sounds->effects[slot] = -1;  // 15 and 19 stay empty
  for (int slot : kEffectLoadOrder) {
    std::snprintf(path, sizeof path, "Sound/se/%s", kEffectFiles[slot]);
    sounds->effects[slot] = kit::LoadSound(path, kPlayBuffers, -1);
  }
  for (int slot : kMusicLoadOrder) {
    std::snprintf(path, sizeof path, "Sound/%s", kMusicFiles[slot].file);
    sounds->music[slot] = kit::LoadSound(path, kPlayBuffers, -1);
    if (kMusicFiles[slot].loopStart >= 0) kit::SetSoundLoopPoint(kMusicFiles[slot].loopStart, sounds->music[slot]);
    if (kit::ProcessMessages() == -1) return -1;
  }
  return 0;
}

void ApplyVolumes(const Settings* settings) {
  SoundTable& sounds = TheGame().sounds;
  int se = VolumeOfSetting(settings->seVolume);
  int bgm = VolumeOfSetting(settings->bgmVolume);
  for (int handle : sounds.effects) kit::SetSoundVolume(se, handle);
  for (int handle : sounds.music) kit::SetSoundVolume(bgm, handle);
}
