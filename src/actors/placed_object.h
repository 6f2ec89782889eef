// Placed objects and spawners of the stage file.
#pragma once

struct PlacedObject {
  int state;
};
