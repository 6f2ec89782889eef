#include "stage/stage_context.h"

namespace {
StageContext theStage;  // zero-filled static storage, never freed
}  // namespace

StageContext& TheStage() { return theStage; }
