/*
 * Tests LoadStageScripts, which fills the shared StageScripts record reached through TheScripts
 * with a stage's five event scripts from the fixture's Stage files and sets beforeLoaded and
 * afterLoaded. TheScript(kind) gives one script of that record.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "event/event_script.h"
#include "platform/host.h"

namespace {

class StageScriptsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* fixtures = std::getenv("TOVELA_FIXTURES");
    kit::SetDataDirectory(std::string(fixtures != nullptr ? fixtures : TOVELA_FIXTURES_DIR) + "/event");
    // The record outlives each test, so it is zeroed before each one.
    std::memset(&TheScripts(), 0, sizeof(StageScripts));
  }
};

TEST_F(StageScriptsTest, LoadsTheFiveScriptsOfAStage) {
  LoadStageScripts(1, 1);
  const StageScripts& all = TheScripts();
  EXPECT_TRUE(all.beforeLoaded);
  EXPECT_TRUE(all.afterLoaded);
  const EventScript& before = TheScript(kScriptBefore);
  EXPECT_EQ(before.actorCount, 2);
  EXPECT_EQ(before.lastPage, 1);
  EXPECT_STREQ(before.pagesUtf8[0], "\nこんにちは\nさようなら");
  EXPECT_STREQ(TheScript(kScriptAfter).pagesUtf8[0], "\nafter one");
  const EventScript& secret = TheScript(kScriptSecretEvent);
  EXPECT_EQ(secret.actors[0].speaker, kSpeakerSecret);
  EXPECT_EQ(secret.lastPage, 1);
  // The secret script's second page has a speaker line but no text, read as an empty string.
  EXPECT_STREQ(secret.pages[1], "");
  EXPECT_EQ(TheScript(kScriptEpilogue1).actorCount, 2);
  EXPECT_EQ(TheScript(kScriptEpilogue1).actors[1].speaker, kSpeakerFather);
  EXPECT_STREQ(TheScript(kScriptEpilogue2).pages[0], "\nepilogue two");
}

TEST_F(StageScriptsTest, StageWithoutEventsKeepsTheOldTextsButClearsTheFlags) {
  LoadStageScripts(1, 1);
  // The flags drop to false while the texts stay, so lastPage alone cannot tell whether this stage
  // has a before script.
  LoadStageScripts(1, 2);  // no before12.txt or after12.txt
  EXPECT_FALSE(TheScripts().beforeLoaded);
  EXPECT_FALSE(TheScripts().afterLoaded);
  EXPECT_EQ(TheScript(kScriptBefore).lastPage, 1);
  EXPECT_STREQ(TheScript(kScriptAfter).pages[0], "\nafter one");
  EXPECT_EQ(TheScript(kScriptSecretEvent).lastPage, 1);
}

TEST_F(StageScriptsTest, SecondPartReplacesTheBeforeScript) {
  LoadStageScripts(1, 1);
  // Loading a second file into the same record replaces all of it.
  EXPECT_TRUE(LoadEventScriptFile(&TheScript(kScriptBefore), "Stage/before61_2.txt"));
  const EventScript& before = TheScript(kScriptBefore);
  EXPECT_EQ(before.actorCount, 1);
  EXPECT_EQ(before.actors[0].speaker, kSpeakerRei);
  EXPECT_EQ(before.lastPage, 0);
  EXPECT_STREQ(before.pages[0], "\nsecond part");
  EXPECT_STREQ(before.pages[1], "");  // nothing left of the first part
  // A file that does not load leaves the after script as it was.
  EXPECT_FALSE(LoadEventScriptFile(&TheScript(kScriptAfter), "Stage/after44_2.txt"));
  EXPECT_STREQ(TheScript(kScriptAfter).pages[0], "\nafter one");
}

}  // namespace
