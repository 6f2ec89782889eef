// A beginner's way of playing a stage, as a rule that sees only the current
// frame: hold Right, jump at a wall, a pit or an enemy just ahead, swing the
// brush at an enemy in reach. It plans nothing and remembers only which keys
// it held on the last frame (a jump or a swing needs a fresh press).
#pragma once

struct StageContext;

struct BeginnerKeys {
  bool right = false;
  bool up = false;     // jump
  bool brush = false;  // the action button that carries the brush
};

// What made the policy press a key this frame, for the tool's trace.
enum class BeginnerReason { kNone, kWall, kPit, kEnemy, kShot, kSwing };

struct BeginnerState {
  BeginnerKeys last;  // the keys held on the previous frame
  BeginnerReason reason = BeginnerReason::kNone;
};

// The keys for the next play frame of `stage`, given what was held before.
BeginnerKeys DecideBeginnerKeys(const StageContext& stage, BeginnerState* state);

// The probes the policy uses, exposed for its tests. `x`, `y` is her centre.
bool WallAhead(const StageContext& stage, float x, float y);
bool PitAhead(const StageContext& stage, float x, float y);
