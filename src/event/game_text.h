// Texts the game draws itself (the window's title, the world map's panel, the
// prologue, the speakers' names, the staff roll, ...). Each has its Japanese
// text built in; "Text/game.txt" of the data (of the data language's folder
// first) replaces them: "key=value" lines in the scripts' encoding, "\n" in a
// value standing for a line break, unknown keys ignored.
#pragma once

constexpr int kGameTextBytes = 512;  // UTF-8, with the terminator
constexpr int kPrologueTextCount = 11;
constexpr int kSpeakerPlateCount = 16;  // speaker ids 1..15 and 99
constexpr int kCreditCards = 8;
constexpr int kCreditNamesPerCard = 5;

enum GameTextId {
  kTextWindowTitle = 0,
  kTextScreenModeCaption,
  kTextScreenModeQuestion,
  kTextModeNormal,  // world-map panel
  kTextModeTimeAttack,
  kTextDifficultyEasy,
  kTextDifficultyNormal,
  kTextDifficultyHard,
  kTextHiddenAchievement,                                 // an achievement not yet earned, before any ending
  kTextHiddenSpeaker,                                     // the prologue's hidden voice
  kTextPrologue,                                          // kPrologueTextCount texts
  kTextSpeakerName = kTextPrologue + kPrologueTextCount,  // one per plate row
  kTextSpeakerNameX = kTextSpeakerName + kSpeakerPlateCount,
  kTextCreditHeading = kTextSpeakerNameX + kSpeakerPlateCount,  // one per card
  kTextCreditName = kTextCreditHeading + kCreditCards,          // kCreditNamesPerCard per card
  kGameTextCount = kTextCreditName + kCreditCards * kCreditNamesPerCard
};

// Back to the built-in texts, then "Text/game.txt" over them; false when the
// file is missing (the built-in texts stay).
bool LoadGameTexts();
// The text of an id (UTF-8); "" for an id out of range.
const char* GameText(int id);
// The key of an id in "Text/game.txt", nullptr out of range.
const char* GameTextKey(int id);
