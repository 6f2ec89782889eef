// The game as the headless runner runs it, one frame at a time in this
// process, with its whole play state saved and put back at will, so that a
// player program can try inputs from the same moment again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct GameRecord;
struct StageContext;

// The keys held during one frame, as scan-code bits of the keys a player uses.
enum PadKey : std::uint16_t {
  kPadLeft = 1 << 0,
  kPadRight = 1 << 1,
  kPadUp = 1 << 2,
  kPadDown = 1 << 3,
  kPadButton1 = 1 << 4,  // A
  kPadButton2 = 1 << 5,  // S
  kPadButton3 = 1 << 6,  // Space
  kPadButton4 = 1 << 7,  // D
  kPadButton5 = 1 << 8,  // F
  kPadEnter = 1 << 9,
  kPadEscape = 1 << 10,
};
using Pad = std::uint16_t;

// Everything a frame of play reads and writes: the two records, the random
// generator and the tile grid.
struct Snapshot {
  std::vector<unsigned char> game, stage;
  std::uint32_t random = 0;
  std::vector<int> grid;
  int frame = 0;
};

// Start-up as tovela-headless does it (data directory, work directory, seed 1).
// False with a message on the standard error when the game cannot start.
bool StartGame(const std::string& dataDir, const std::string& workDir);
// As the runner's --stage: reads score.dat, sets the stage up, READY banner.
bool EnterStage(int world, int stage, int difficulty);
// Runs one frame with these keys held; the runner's frame number afterwards.
int RunFrame(Pad keys);
int FrameNumber();
void Save(Snapshot* snap);
void Restore(const Snapshot& snap);
void EndGame();

GameRecord& Game();
StageContext& Stage();

// Key-script text of a run: a line whenever the held keys change.
std::string KeyScriptText(const std::vector<Pad>& frames, int firstFrame);
// Reads a key script back into keys per frame (frame 1 first); false when
// a key is not one of the pad's.
bool PadsFromKeyScript(const std::string& text, std::vector<Pad>* frames);
