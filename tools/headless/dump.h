// State dumps of the headless runner: the game and stage records as JSON.
#pragma once

#include <string>

struct GameRecord;
struct StageContext;

std::string DumpState(const GameRecord& game, const StageContext& stage);
