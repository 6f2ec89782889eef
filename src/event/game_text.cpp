/*
 * Keeps one table of UTF-8 game texts, indexed by GameTextId. LoadGameTexts fills it first from
 * the built-in strings, then overrides entries from the "key=value" lines of "Text/game.txt".
 * EntryOf maps any id to its file key and built-in text, either from the fixed list or from the
 * id's range (prologue, speaker names, name x, credit headings, credit names). LoadGameTexts,
 * GameText and GameTextKey all go through EntryOf. GameText reads the table only after
 * LoadGameTexts has run once; before that it returns the built-in strings directly.
 */
#include "event/game_text.h"

#include <cstdio>
#include <cstring>

#include "event/event_script_text.h"
#include "platform/kit.h"

namespace {

// The key and built-in text of one id, returned by value from EntryOf, so callers share no buffer.
struct Entry {
  char key[32];
  const char* builtIn;
};

// One zero-terminated UTF-8 slot per id; Store cuts a longer text to kGameTextBytes - 1 bytes.
char g_texts[kGameTextCount][kGameTextBytes];
// Set by the first LoadGameTexts even when the file is missing, so GameText switches to the table
// from then on.
bool g_loaded = false;

// Indexed by id - kTextPrologue. Every entry but the empty one starts with a line break, as the
// script pages do.
constexpr const char* kPrologue[kPrologueTextCount] = {
    "\n今日も動物たちは元気いっぱい。\nみんなのお世話が終わったら、ひと休みしようかな。",
    "\n……あれ？　なんだか園の中が静かすぎる。",
    "\nゾウの小屋も、ペンギンのプールも……\nみんな、いなくなってる！？",
    "\nフフフ……動物たちは、このわたしが預かった。",
    "\n返してほしければ、追いかけてくるがいい。\n……まずは、そのうるさいのを放り出しておくか。",
    "",  // the scripted moment shows text 4 again
    "\nきゃっ！？　な、なにか飛んできた……！",
    "\nあなたは……園のすみっこに住んでいる、did？",
    "\nいてて……。あいつに放り投げられちゃったよ。\nでも、連れていかれた仲間の匂いならわかる。",
    "\nいっしょに行こう、トヴェラ。\nみんなを取り戻すんだ！",
    "\nうん！　待っててね、みんな。\nかならず連れて帰るから！",
};

// Speaker ids 1..15 and 99, in the order of the message window's plate rows.
constexpr int kSpeakerIds[kSpeakerPlateCount] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 99};
// Names per plate row in kSpeakerIds order. Two rows can share a name, so each row's key is built
// from its speaker id, not from its name.
constexpr const char* kSpeakerNames[kSpeakerPlateCount] = {
    "トヴェラ", "システム", "ミュセス",     "ガング",   "did",          "ネクター", "サリティ", "フエキ",
    "レイ",     "？？？？", "トヴェラの母", "ツチノコ", "トヴェラの父", "秘書",     "ガング",   "？？？？",
};
// Each name's x is kept as text so that "Text/game.txt" can move it; SpeakerPlateOf parses it with
// strtol.
constexpr const char* kSpeakerNameX[kSpeakerPlateCount] = {"100", "90", "90", "100", "100", "90",  "90",  "100",
                                                           "110", "90", "80", "90",  "80",  "110", "100", "90"};

// Card 0 is the title card; its row in kCreditNames is empty.
constexpr const char* kCreditHeadings[kCreditCards] = {
    "トヴェラの動物園　制作スタッフ", "プログラム", "シナリオ",     "システム・ステージグラフィック",
    "キャラクターグラフィック",       "サウンド",   "ステージ作成", "スペシャルサンクス",
};
// Slots left out of an initializer are nullptr, and EntryOf turns them into "".
constexpr const char* kCreditNames[kCreditCards][kCreditNamesPerCard] = {
    {},
    {"みなと　そうた"},
    {"あおば　しずく"},
    {"くぬぎ　はると"},
    {"ひいらぎ　ことね", "さざなみ　れん", "つばき　ゆい", "かえで　りく", "すずらん　まお"},
    {"しらかば　いおり", "なぎさ　ひなた"},
    {"くすのき　あさひ", "もみじ　かなで"},
    {"テストプレイのみなさま、ありがとうございました"},
};

struct FixedText {
  int id;
  const char* key;
  const char* builtIn;
};
// Ids with a fixed key, searched before the computed ranges below.
constexpr FixedText kFixedTexts[] = {
    {kTextWindowTitle, "window.title", "トヴェラの動物園 ver1.10c"},
    {kTextScreenModeCaption, "screenmode.caption", "画面モード確認"},
    {kTextScreenModeQuestion, "screenmode.question", "フルスクリーンで起動しますか？"},
    {kTextModeNormal, "map.mode.normal", "ノーマルモード"},
    {kTextModeTimeAttack, "map.mode.timeattack", "タイムアタック"},
    {kTextDifficultyEasy, "map.difficulty.easy", "難易度：かんたん"},
    {kTextDifficultyNormal, "map.difficulty.normal", "難易度：ふつう"},
    {kTextDifficultyHard, "map.difficulty.hard", "難易度：むずかしい"},
    {kTextHiddenAchievement, "achievement.hidden", "？？？？？？？？？？？？？？？？？？？"},
    {kTextHiddenSpeaker, "prologue.hidden", "？？？？"},
};

// The key and built-in text of every id.
Entry EntryOf(int id) {
  // An id outside every range keeps an empty key and an empty built-in text.
  Entry e{};
  e.builtIn = "";
  // Writes the format with one number into e.key, cut to 31 characters.
  auto key = [&e](const char* format, int n) { std::snprintf(e.key, sizeof e.key, format, n); };
  for (const FixedText& fixed : kFixedTexts) {
    if (fixed.id != id) continue;
    std::snprintf(e.key, sizeof e.key, "%s", fixed.key);
    e.builtIn = fixed.builtIn;
    return e;
  }
  // For example, id kTextPrologue + 3 gets the key "prologue.3".
  if (id >= kTextPrologue && id < kTextPrologue + kPrologueTextCount) {
    key("prologue.%d", id - kTextPrologue);
    e.builtIn = kPrologue[id - kTextPrologue];
  } else if (id >= kTextSpeakerName && id < kTextSpeakerName + kSpeakerPlateCount) {
    // Keys use the speaker id, not the row, so row 15 (id 99) becomes "speaker.99".
    key("speaker.%d", kSpeakerIds[id - kTextSpeakerName]);
    e.builtIn = kSpeakerNames[id - kTextSpeakerName];
  } else if (id >= kTextSpeakerNameX && id < kTextSpeakerNameX + kSpeakerPlateCount) {
    key("speaker.%d.x", kSpeakerIds[id - kTextSpeakerNameX]);
    e.builtIn = kSpeakerNameX[id - kTextSpeakerNameX];
  } else if (id >= kTextCreditHeading && id < kTextCreditHeading + kCreditCards) {
    key("credits.%d", id - kTextCreditHeading);
    e.builtIn = kCreditHeadings[id - kTextCreditHeading];
  } else if (id >= kTextCreditName && id < kGameTextCount) {
    const int n = id - kTextCreditName;
    // Names are numbered from 1 within a card. For n = 7: 7 / 5 = 1 and 7 % 5 + 1 = 3, so the key
    // is "credits.1.3", the third name of card 1.
    std::snprintf(e.key, sizeof e.key, "credits.%d.%d", n / kCreditNamesPerCard, n % kCreditNamesPerCard + 1);
    const char* name = kCreditNames[n / kCreditNamesPerCard][n % kCreditNamesPerCard];
    e.builtIn = name != nullptr ? name : "";
  }
  return e;
}

// The "%s" format copies a "%" in the text literally and cuts an over-long text.
void Store(int id, const char* utf8) { std::snprintf(g_texts[id], kGameTextBytes, "%s", utf8); }

// A value of the file: "\n" becomes a line break, "\\" a backslash.
void Unescape(const char* in, char* out, int size) {
  int n = 0;
  // Stops one byte early to keep room for the terminator. A backslash before any character other
  // than "n" or "\" is copied as it stands.
  for (; *in != '\0' && n + 1 < size; ++in) {
    if (in[0] == '\\' && (in[1] == 'n' || in[1] == '\\')) {
      out[n++] = in[1] == 'n' ? '\n' : '\\';
      // Skips the escape's second character.
      ++in;
    } else {
      out[n++] = *in;
    }
  }
  out[n] = '\0';
}

}  // namespace

// Every call first resets all slots to the built-in texts, so a key dropped from the file goes
// back to its built-in text.
bool LoadGameTexts() {
  for (int id = 0; id < kGameTextCount; ++id) Store(id, EntryOf(id).builtIn);
  g_loaded = true;
  const int file = kit::OpenDataFile("Text/game.txt", 0);
  // The built-in texts stay in place, and g_loaded is already set.
  if (file == 0) return false;
  char line[kGameTextBytes];
  char value[kGameTextBytes];
  char utf8[kGameTextBytes];
  while (kit::ReadDataLine(line, sizeof line, file) >= 0) {
    char* eq = std::strchr(line, '=');
    // Skips lines without "=" and comment lines starting with "#". Only the first "=" splits the
    // line, so a value may hold more.
    if (eq == nullptr || line[0] == '#') continue;
    *eq = '\0';
    // A linear search that rebuilds each id's key. The first matching id takes the value, and a
    // later line with the same key overwrites an earlier one.
    for (int id = 0; id < kGameTextCount; ++id) {
      if (std::strcmp(EntryOf(id).key, line) != 0) continue;
      // Converted first: a Shift-JIS character's second byte can be a backslash.
      ConvertShiftJisToUtf8(eq + 1, utf8, sizeof utf8);
      // Unescaping never lengthens the text, so the result fits the same size of buffer.
      Unescape(utf8, value, sizeof value);
      Store(id, value);
      break;
    }
  }
  kit::CloseDataFile(file);
  return true;
}

// A later LoadGameTexts rewrites the slot behind a pointer already handed out.
const char* GameText(int id) {
  if (id < 0 || id >= kGameTextCount) return "";
  return g_loaded ? g_texts[id] : EntryOf(id).builtIn;
}

// Returns one static buffer, overwritten by the next call.
const char* GameTextKey(int id) {
  static char key[32];
  if (id < 0 || id >= kGameTextCount) return nullptr;
  std::snprintf(key, sizeof key, "%s", EntryOf(id).key);
  return key;
}
