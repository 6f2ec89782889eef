// The whole game started in-process as the headless runner starts it: the
// sample data, a private work directory for "config.cfg" and "score.dat",
// scripted keys and the real frame function.
#pragma once

#include <string>
#include <vector>

struct GameRecord;
struct StageContext;

struct StageId {
  int world, stage;
};

class GameSession {
 public:
  GameSession();
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // False when the data directory or the kit could not be set up.
  bool ok() const { return ok_; }
  GameRecord* game() const;
  StageContext* stage() const;

  // One turn of the frame loop with these DirectInput key bytes held; the
  // frame function's return code (non-zero: the game asked to quit).
  int Frame(const unsigned char keys[256]);

  // Puts the seven animals and the three pieces of equipment into the save
  // record's slots, so every action button does something.
  void GiveAllAnimals();

  // The stage files of the sample data, worlds 1..7 stages 1..4 and world 8.
  static std::vector<StageId> SampleStages();
  // The sample stage with the most placed objects, blocks and secrets.
  StageId BusiestStage();

 private:
  bool ok_ = false;
  std::string workDir_;
};
