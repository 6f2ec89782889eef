/*
 * Maps every effect and music slot to its sound file and loads them all at start-up.
 * LoadSoundTable fills the SoundTable's handle arrays from the two row tables: effects first, then
 * music with its loop points, handing control to window messages after each music file.
 * ApplyVolumes works on whatever handles the table holds, so it only takes effect after loading.
 * EffectFile and MusicRowOf look rows up by slot, and compile-time checks reject a bad row before
 * the program can build.
 */
#include "shell/sound_table.h"

#include <cstdio>

#include "platform/kit.h"
#include "save/settings.h"
#include "shell/game_record.h"

// Decide, cursor and page sounds first, then the heroine's and the enemies'
// sounds, then the rest in slot order.
constexpr EffectRow kEffectRows[] = {
    {kSeDecide, "kettei.wav"},
    {kSeCursor, "menusentaku.wav"},
    {kSePage, "pagemekuri.wav"},
    {kSeBrush, "burashi.wav"},
    {kSeChain, "chain01.wav"},
    {kSeChain2, "chain02.wav"},
    {kSeRefill, "chain03.wav"},
    {kSeThrow, "harrythrow.wav"},
    {kSeHurt, "jibundamage.wav"},
    {kSeJump, "jump.wav"},
    {kSeDestroyed, "tekisibou.wav"},
    {kSeCharge, "tekitama.wav"},
    {kSeDash, "toridash.wav"},
    {kSeSecret, "tutinoko.wav"},
    {kSeHowl, "okaminakigoe.wav"},
    {kSeBomb, "bomb01.wav"},
    {kSeBomb2, "bomb02.wav"},
    {kSeBossFalls, "gekiha.wav"},
    {kSeSpecialDestroyed, "gekihaF.wav"},
    {kSeCall, "fox.wav"},
    {kSeBossBurst, "gekihaB.wav"},
    {kSeCrow, "6boss_crow.wav"},
    {kSeLanding, "6boss_landing.wav"},
    {kSeAttack, "chameleon_attack.wav"},
    {kSeBarrier, "chameleon_barrier.wav"},
    {kSeEmerge, "chameleon_emerge.wav"},
    {kSeFireShot, "chameleon_fire_shot_1.wav"},
    {kSeFireShot2, "chameleon_fire_shot_2.wav"},
    {kSeThunder, "chameleon_thunder.wav"},
    {kSeWaterShot, "chameleon_water_shot.wav"},
    {kSeWaterSplash, "chameleon_water_splash.wav"},
    {kSePull, "fueki_throw.wav"},
    {kSeGrab, "fueki_harituki.wav"},
    {kSeLeap, "gang_jump.wav"},
    {kSeHighLeap, "nector_jump.wav"},
    {kSeNoDamage, "nodamage.wav"},
    {kSeSkullThrow, "skull_throw.wav"},
    {kSeHarmfulTile, "fired.wav"},
    {kSeQuake, "quake.wav"},
    {kSePauseOpen, "menu_open.wav"},
    {kSePauseClose, "menu_close.wav"},
    {kSeSwing, "swing.wav"},
    {kSeSwing2, "swing2.wav"},
    {kSeCry, "firebird_cry.wav"},
    {kSeLaser, "laser.wav"},
    {kSeFrogJump, "frog_jump.wav"},
    {kSeArrow, "arrow.wav"},
    {kSeSkullFall, "skull_fall.wav"},
    {kSePower, "power.wav"},
    {kSeBurst, "burst.wav"},
    {kSeFireEmit, "fireemit.wav"},
    {kSeCrash, "skull_crash.wav"},
    {kSeReconstruct, "skull_reconstruct.wav"},
    {kSeCheckpoint, "middle.wav"},
    {kSeTally, "result.wav"},
    {kSeRank, "metal.wav"},
};

// The third field is the loop start passed to SetSoundLoopPoint; for example stage01.ogg restarts
// at frame 456126, while the staff roll's -1 skips the call so it plays once.
constexpr MusicRow kMusicRows[] = {
    {kMusicStageClear, "stage_clear.ogg", 148308}, {kMusicWorld1, "stage01.ogg", 456126},
    {kMusicWorld2, "stage02.ogg", 1699790},        {kMusicWorld3, "stage03.ogg", 561658},
    {kMusicWorld4, "stage04_1.ogg", 1448244},      {kMusicWorld4Stage3, "stage04_2.ogg", 698676},
    {kMusicWorld5, "stage05.ogg", 760196},         {kMusicWorld6, "stage06.ogg", 1131782},
    {kMusicWorld7, "stage07.ogg", 1131121},        {kMusicBoss, "boss.ogg", 598349},
    {kMusicFinalBoss, "FinalBoss.ogg", 1594303},   {kMusicFinalBoss2, "FinalBoss2.ogg", 2949364},
    {kMusicStaffRoll, "staffroll.ogg", -1},        {kMusicTitle, "title.ogg", 886366},
    {kMusicMenus, "stageselect.ogg", 425786},
};

namespace {

// Passed as the buffer count to every LoadSound call, music included.
constexpr int kPlayBuffers = 3;  // one effect can sound three times at once

// Each slot has at most one row, and every row a slot of its enum and a file
// (the arrays are sized by the enums: a missing row is one without a file).
template <typename Row, std::size_t N>
constexpr bool EachSlotOnce(const Row (&rows)[N], int slotCount) {
  // A row fails when its slot lies outside 0..slotCount-1 or it has no file name.
  for (std::size_t i = 0; i < N; ++i) {
    if (rows[i].slot < 0 || rows[i].slot >= slotCount || rows[i].file == nullptr) return false;
    // Each row is compared only with the rows before it, so a duplicate is caught at its second
    // row.
    for (std::size_t j = 0; j < i; ++j) {
      if (rows[j].slot == rows[i].slot) return false;
    }
  }
  return true;
}
// Evaluated at compile time, so a bad row stops the build; this also keeps the indexing in
// LoadSoundTable in range.
static_assert(EachSlotOnce(kEffectRows, kEffectSlotCount), "an effect slot with two rows, or out of range");
static_assert(EachSlotOnce(kMusicRows, kMusicSlotCount), "a music slot with two rows, or out of range");

}  // namespace

// Linear search over the rows; a slot with no row, such as an empty effect slot, gives nullptr.
const char* EffectFile(int slot) {
  for (const EffectRow& row : kEffectRows) {
    if (row.slot == slot) return row.file;
  }
  return nullptr;
}

// The pointer is into the static table, so it stays valid for the whole run.
const MusicRow* MusicRowOf(int slot) {
  for (const MusicRow& row : kMusicRows) {
    if (row.slot == slot) return &row;
  }
  return nullptr;
}

int LoadSoundTable(SoundTable* sounds) {
  char path[128];
  // Every effect slot is set to -1 first, so a slot with no row keeps -1 after the loop below.
  for (int& handle : sounds->effects) handle = -1;  // slots without a row stay empty
  for (const EffectRow& row : kEffectRows) {
    // snprintf cuts the path short at 127 characters rather than overrun the buffer.
    std::snprintf(path, sizeof path, "Sound/se/%s", row.file);
    sounds->effects[row.slot] = kit::LoadSound(path, kPlayBuffers, -1);
  }
  for (const MusicRow& row : kMusicRows) {
    std::snprintf(path, sizeof path, "Sound/%s", row.file);
    // Music slots are written without being cleared first; every music slot has a row, as the
    // array is sized by kMusicSlotCount.
    sounds->music[row.slot] = kit::LoadSound(path, kPlayBuffers, -1);
    if (row.loopStart >= 0) kit::SetSoundLoopPoint(row.loopStart, sounds->music[row.slot]);
    // On -1 the load stops at once, leaving the music slots after this one as they were.
    if (kit::ProcessMessages() == -1) return -1;
  }
  return 0;
}

void ApplyVolumes(const Settings* settings) {
  SoundTable& sounds = TheGame().sounds;
  // Each setting is converted by VolumeOfSetting before use; effects and music are set
  // independently.
  int se = VolumeOfSetting(settings->seVolume);
  int bgm = VolumeOfSetting(settings->bgmVolume);
  // Runs over every effect handle, including the -1 of slots without a sound.
  for (int handle : sounds.effects) kit::SetSoundVolume(se, handle);
  for (int handle : sounds.music) kit::SetSoundVolume(bgm, handle);
}
