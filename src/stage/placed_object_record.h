// Placed objects: the spawners of the stage file. Each stands at a point of the
// stage and creates its enemy when the camera comes to it, and, in state 2,
// again once that enemy is gone and the spot has left the view.
#pragma once

// Activation states.
constexpr int kPlacedSpent = 0;       // done
constexpr int kPlacedOnceSeen = 1;    // once, when seen
constexpr int kPlacedEachSeen = 2;    // each time it is seen
constexpr int kPlacedOnceAtOnce = 3;  // once, at the first look
constexpr int kPlacedRearming = -2;   // waiting for its spot to leave the view and its enemy to go

struct PlacedObject {
  float x, y;         // spawn point, stage pixels
  int state;          // activation state
  float angle;        // radians (degrees in the file)
  int hp;             // hit points of the enemy it creates
  int width, height;  // size for the on-screen test; 0 from the stage file
  int type;           // enemy type number
  int cullMode;       // handed to the enemy
  float spin;         // radians per frame (degrees in the file); handed to the enemy
  int spawnedSlot;    // enemy slot filled by the last activation
  int mode;           // 0 fixed direction, 1 aimed patrol, 2 walker, 99 routine by number
  int param[5];       // p1..p5
  int shot[7];        // shooting values
};
