// The player's settings as every subsystem reads them; save/settings.h reads
// and writes them in "config.cfg".
#pragma once

struct Settings {
  int keyCode[4];    // the heroine's four action keys (letter scan codes)
  int reserved;      // not stored, nothing reads it
  int seVolume;      // 0..10
  int bgmVolume;     // 0..10
  int difficulty;    // 0 easy, 1 normal, 2 hard
  int replayEvents;  // 1: story events of cleared stages play again
  int playMode;      // 0 normal, 1 time attack
};
