// The sound cues every subsystem plays: one name per effect slot and per music
// slot of the sound table, and the calls that play them. The table itself is
// part of the game record, installed here when the program starts;
// shell/sound_table.cpp lists the file of each slot and loads them.
#pragma once

// Effect slots, in the order of the sound table's file list (file in the comment).
enum EffectSlot {
  kSeChain = 0,      // chain01
  kSeChain2 = 1,     // chain02
  kSeRefill = 2,     // chain03
  kSeBrush = 3,      // burashi
  kSeThrow = 4,      // harrythrow
  kSeHurt = 5,       // jibundamage
  kSeJump = 6,       // jump
  kSeDestroyed = 7,  // tekisibou
  kSeCharge = 8,     // tekitama
  kSeDash = 9,       // toridash
  kSeSecret = 10,    // tutinoko
  kSePage = 11,      // pagemekuri
  kSeHowl = 12,      // okaminakigoe
  kSeDecide = 13,    // kettei
  kSeCursor = 14,    // menusentaku
  // 15 holds no sound
  kSeBomb = 16,       // bomb01
  kSeBomb2 = 17,      // bomb02
  kSeBossFalls = 18,  // gekiha
  // 19 holds no sound
  kSeSpecialDestroyed = 20,  // gekihaF
  kSeCall = 21,              // fox
  kSeBossBurst = 22,         // gekihaB
  kSeCrow = 23,              // 6boss_crow
  kSeLanding = 24,           // 6boss_landing
  kSeAttack = 25,            // chameleon_attack
  kSeBarrier = 26,           // chameleon_barrier
  kSeEmerge = 27,            // chameleon_emerge
  kSeFireShot = 28,          // chameleon_fire_shot_1
  kSeFireShot2 = 29,         // chameleon_fire_shot_2
  kSeThunder = 30,           // chameleon_thunder
  kSeWaterShot = 31,         // chameleon_water_shot
  kSeWaterSplash = 32,       // chameleon_water_splash
  kSePull = 33,              // fueki_throw
  kSeGrab = 34,              // fueki_harituki
  kSeLeap = 35,              // gang_jump
  kSeHighLeap = 36,          // nector_jump
  kSeNoDamage = 37,          // nodamage
  kSeSkullThrow = 38,        // skull_throw
  kSeHarmfulTile = 39,       // fired
  kSeQuake = 40,             // quake
  kSePauseOpen = 41,         // menu_open
  kSePauseClose = 42,        // menu_close
  kSeSwing = 43,             // swing
  kSeSwing2 = 44,            // swing2
  kSeCry = 45,               // firebird_cry
  kSeLaser = 46,             // laser
  kSeFrogJump = 47,          // frog_jump
  kSeArrow = 48,             // arrow
  kSeSkullFall = 49,         // skull_fall
  kSePower = 50,             // power
  kSeBurst = 51,             // burst
  kSeFireEmit = 52,          // fireemit
  kSeCrash = 53,             // skull_crash
  kSeReconstruct = 54,       // skull_reconstruct
  kSeCheckpoint = 55,        // middle
  kSeTally = 56,             // result
  kSeRank = 57,              // metal
  kEffectSlotCount = 58
};
constexpr int kEmptyEffectSlots = 2;  // 15 and 19

// Music slots, in the order of the sound table's file list.
enum MusicSlot {
  kMusicStageClear = 0,
  kMusicWorld1 = 1,
  kMusicWorld2 = 2,
  kMusicWorld3 = 3,
  kMusicWorld4 = 4,
  kMusicWorld5 = 5,
  kMusicWorld6 = 6,
  kMusicWorld7 = 7,
  kMusicBoss = 8,
  kMusicFinalBoss = 9,
  kMusicStaffRoll = 10,  // the one slot played once, not looped
  kMusicTitle = 11,
  kMusicMenus = 12,  // settings screens and records view
  kMusicFinalBoss2 = 13,
  kMusicWorld4Stage3 = 14,
  kMusicSlotCount = 15
};

// Kit sound handles of every slot, -1 where nothing was loaded.
struct SoundTable {
  int effects[kEffectSlotCount];
  int music[kMusicSlotCount];
};

// The table the cues below play from; until one is installed they are silent.
void InstallSoundTable(const SoundTable* table);

// Plays effect slot n once in the background, from the start.
void PlaySe(int slot);
// Plays effect slot n looped (the quake under a shaking screen).
void LoopSe(int slot);
// Stops effect slot n if it is sounding.
void StopSe(int slot);
// Plays music slot n from its start unless it is already playing: looped from
// its loop start, except the staff-roll music, played once.
void PlayBgm(int slot);
void StopBgm(int slot);
// Kit volume 0..255 of music slot n.
void SetBgmVolume(int slot, int volume);
// Kit volume of a volume setting: setting * 255 / 10, kept within 0..255
// whatever "config.cfg" held.
int VolumeOfSetting(int setting);
