// Placed objects: activating the spawners of the stage file; the record is in
// stage/placed_object_record.h.
#pragma once

#include "stage/placed_object_record.h"

struct StageContext;

// Whether the spawn point lies in the 640 x 480 view at the camera, widened by
// half the object's size; edges count as inside.
bool IsPlacedObjectOnScreen(const PlacedObject* object, float cameraX, float cameraY);
// Creates the object's enemy by its mode and advances its state (1 and 3 to 0, 2 to -2).
void ActivatePlacedObject(PlacedObject* object, StageContext* stage);
// One look at every placed object, in table order: the first step of the actor pass.
void UpdatePlacedObjects(StageContext* stage);
