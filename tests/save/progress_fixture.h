// Shared set-up of the progress tests: the fixture data directory, a clean
// progress record, and world-file text built from rows.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/host.h"
#include "save/world_table.h"

inline std::string ProgressFixtureDir() {
  const char* fixtures = std::getenv("TOVELA_FIXTURES");
  return std::string(fixtures != nullptr ? fixtures : TOVELA_FIXTURES_DIR) + "/save";
}

class ProgressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kit::SetDataDirectory(ProgressFixtureDir());
    std::memset(&TheProgress(), 0, sizeof(ProgressTables));
  }
};
