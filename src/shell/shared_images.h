// Loading the pictures every scene shares, once at start-up in eight batches.
#pragma once

#include "core/shared_images.h"

constexpr int kSharedImageBatchCount = 8;

// Loads batch 1..8; the eighth ends by making the off-screen image.
struct GameRecord;
void LoadSharedImageBatch(GameRecord* game, int batch);
