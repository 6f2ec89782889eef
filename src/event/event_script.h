// Event scripts: the story texts shown before and after stages, at the secret
// event and in the two epilogues. A script file has a header of portraits, a
// "-----" line, then pages, each started by a "-speaker" line.
#pragma once

constexpr int kScriptPageRoom = 100;
constexpr int kScriptPageBytes = 1024;  // 1023 bytes of Shift-JIS text and the terminator
constexpr int kScriptLineBytes = 250;   // read buffer of one file line (249 bytes of text)
constexpr int kScriptActorRoom = 10;
// Every Shift-JIS byte becomes at most three bytes of UTF-8.
constexpr int kScriptPageUtf8Bytes = 3 * (kScriptPageBytes - 1) + 1;

// Speaker ids of the names used in the files.
enum SpeakerId {
  kSpeakerTovela = 1,
  kSpeakerSystem = 2,
  kSpeakerMuses = 3,
  kSpeakerGang = 4,
  kSpeakerHarry = 5,
  kSpeakerNector = 6,
  kSpeakerSality = 7,
  kSpeakerFueki = 8,
  kSpeakerRei = 9,
  kSpeakerResercher = 10,
  kSpeakerMother = 11,
  kSpeakerSecret = 12,
  kSpeakerFather = 13,
  kSpeakerLastboss = 14,
  kSpeakerBossgang = 15,
  kSpeakerOther = 99,
};

struct ScriptActor {
  int speaker;   // speaker id
  int x, y;      // screen pixels of the portrait's centre (held within +-2^20)
  int mirrored;  // 1 = drawn mirrored
};

struct EventScript {
  char pages[kScriptPageRoom][kScriptPageBytes];  // Shift-JIS, each line preceded by "\n"
  int pageSpeaker[kScriptPageRoom];
  int lastPage;  // index of the last page; -1 when the file has no page
  ScriptActor actors[kScriptActorRoom];
  int actorCount;
  // pages 0..lastPage converted to UTF-8 at load, for drawing
  char pagesUtf8[kScriptPageRoom][kScriptPageUtf8Bytes];
};

// The five scripts of the stage being played.
enum ScriptKind {
  kScriptBefore = 0,
  kScriptAfter,
  kScriptSecretEvent,
  kScriptEpilogue1,
  kScriptEpilogue2,
  kScriptKindCount
};

struct StageScripts {
  EventScript scripts[kScriptKindCount];
  bool beforeLoaded;  // the stage has a before-event
  bool afterLoaded;   // the stage has an after-event
};

StageScripts& TheScripts();
EventScript& TheScript(ScriptKind kind);

// The id of a speaker name: an exact, case-sensitive match of the whole name;
// 99 for any other name.
int SpeakerIdOf(const char* name);

// Reads an opened data file into `script`, replacing what it held, closes the
// file and returns true (false only for an invalid file handle, leaving the
// script as it was). Input beyond the record's room is dropped: header lines
// past the tenth, pages past the hundredth, page text past 1023 bytes (cut at
// a character boundary) and text lines before the first page. A line longer
// than 249 bytes goes on as the next line.
bool LoadEventScript(EventScript* script, int file);
// Opens `path` as a data file and loads it into `script`; false, with the
// script untouched, when the file is missing.
bool LoadEventScriptFile(EventScript* script, const char* path);

// Loads "Stage/before%d%d.txt" and "Stage/after%d%d.txt" of the stage, then
// "Stage/secretevent.txt", "Stage/epilogue1.txt" and "Stage/epilogue2.txt",
// each into its script; a missing file keeps its script's contents. Records
// whether the before and after files were found.
void LoadStageScripts(int world, int stage);
