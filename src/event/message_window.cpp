/*
 * Lays out and draws the message window of event scenes. DrawScriptPage draws the header's
 * portraits, then asks ViewScriptPage for the page, speaking actor and tail to show. It hands the
 * page's UTF-8 text to DrawMessageWindow, which draws the box, the tail, the plate and the rows
 * from MessageLines. Plates are kSpeakerRows joined by row index with the speaker texts of
 * game_text.cpp, and portraits come from PortraitOf's switch over speaker ids. The only state kept
 * between calls is the plate that SpeakerPlateOf fills.
 */
#include "event/message_window.h"

#include <cstdlib>
#include <cstring>

#include "core/shared_images.h"
#include "event/event_script.h"
#include "event/game_text.h"
#include "event/text_wrap.h"
#include "platform/kit.h"
#include "platform/text_fit.h"
#include "stage/stage_context.h"

namespace {

constexpr int kBoxX = 5;
constexpr int kBoxY = 5;
constexpr int kNameY = 23;
constexpr int kTextX = 60;
constexpr int kFirstLineY = 30;
constexpr int kLineStep = 30;
// The longest row drawn; DrawMessageWindow sizes its line buffer from it.
constexpr int kMaxLineBytes = 1023;
// Lines below y 480 are off the screen; no page comes near that many.
constexpr int kMaxShownLines = 16;
// Keeps every row the box shows within the row buffers sized kMaxShownLines.
static_assert(kMaxShownLines >= kMessageRows);
// The tip spans 100 pixels, the same as the root on the box's edge.
constexpr int kTailHalfWidth = 50;

constexpr kit::Colour kBlack = 0;

// The plate picture of each speaker id; the names and their x come from the
// game's texts, in the same order (game_text.h).
struct SpeakerRow {
  int id;
  int plate;
};

// Row i here must match row i of the speaker tables in game_text.cpp. The plate value indexes
// im.messageBoxName.
constexpr SpeakerRow kSpeakerRows[kSpeakerPlateCount] = {
    {1, 1}, {2, 4},  {3, 1},  {4, 1},  {5, 1},  {6, 1},  {7, 1},  {8, 1},
    {9, 1}, {10, 2}, {11, 1}, {12, 1}, {13, 1}, {14, 2}, {15, 2}, {99, 3},
};

// Length of a line cut to at most kMaxLineBytes without splitting a UTF-8
// character.
int CutLine(const char* line, int length) {
  // Backs over UTF-8 continuation bytes (10xxxxxx) so the cut lands on a lead byte. For example,
  // with a 3-byte character at bytes 1022..1024, byte 1023 is a continuation byte, so cut steps
  // back to 1022 and the row keeps bytes 0..1021.
  if (length <= kMaxLineBytes) return length;
  int cut = kMaxLineBytes;
  while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
  return cut;
}

}  // namespace

// Refills the row's static slot on each call from the current game texts. A later call for the
// same speaker overwrites the slot, and a name x that is not a number reads as 0.
const SpeakerPlate* SpeakerPlateOf(int speaker) {
  static SpeakerPlate plates[kSpeakerPlateCount];
  for (int i = 0; i < kSpeakerPlateCount; ++i) {
    if (kSpeakerRows[i].id != speaker) continue;
    plates[i] = {kSpeakerRows[i].plate, GameText(kTextSpeakerName + i),
                 static_cast<int>(std::strtol(GameText(kTextSpeakerNameX + i), nullptr, 10))};
    return &plates[i];
  }
  return nullptr;
}

// The half sizes are what DrawScriptPage subtracts to centre the picture on the actor's position.
bool PortraitOf(int speaker, Portrait* portrait) {
  const SharedImages& im = TheSharedImages();
  switch (speaker) {
    case 1: *portrait = {im.playerMarker, 16, 32}; return true;
    case 3: *portrait = {im.muses, 32, 32}; return true;
    case 4: *portrait = {im.gang, 64, 64}; return true;
    case 5: *portrait = {im.harry, 16, 16}; return true;
    case 6: *portrait = {im.nector, 32, 32}; return true;
    case 7: *portrait = {im.sality, 32, 32}; return true;
    case 8: *portrait = {im.fueki, 32, 32}; return true;
    case 9: *portrait = {im.rei, 32, 32}; return true;
    case 10: *portrait = {im.researcher, 16, 32}; return true;
    case 11: *portrait = {im.mother, 16, 32}; return true;
    case 12: *portrait = {im.unit09, 16, 16}; return true;
    case 13: *portrait = {im.boss6, 64, 64}; return true;
    case 14: *portrait = {im.lastBoss, 128, 128}; return true;
    // The world-1 boss's first picture (boss image set 1).
    case 15: *portrait = {TheStage().bossImages[0][0].image, 64, 64}; return true;
    // Speaker 2, speaker 99 and every unlisted id fall here.
    default: return false;
  }
}

// The tip's x is the root's x plus the actor's offset scaled down to y 300 (79 = 300 - 221, 91 =
// 300 - 209), with truncating division. For example, an actor at (600, 400) gives 70 * 79 / 179 =
// 30, so the tip is at (560, 300).
MessageTail TailTowards(int actorX, int actorY) {
  if (actorX >= 320) {
    // An actor level with the root would divide by zero.
    if (actorY == 221) return {0, 0, 0};
    return {2, (actorX - 530) * 79 / (actorY - 221) + 530, 300};
  }
  if (actorY == 209) return {0, 0, 0};
  return {1, (actorX - 150) * 91 / (actorY - 209) + 150, 300};
}

// Wraps at most 16 rows even when maxLines is smaller, but returns the total count, which can be
// larger than both.
int MessageLines(const char* text, MessageLine* lines, int maxLines) {
  TextRow rows[kMaxShownLines];
  const int count = WrapText(text, kMessageTextRoom, kit::FitTextBytes, rows, kMaxShownLines);
  for (int k = 0; k < count && k < maxLines && k < kMaxShownLines; ++k) {
    lines[k] = {rows[k].offset, CutLine(text + rows[k].offset, rows[k].length), kFirstLineY + kLineStep * k};
  }
  return count;
}

void DrawMessageWindow(int tailY, int tailX, int tailSide, int speaker, const char* text) {
  const SharedImages& im = TheSharedImages();
  kit::DrawImage(kBoxX, kBoxY, im.messageBox[1], 1);
  if (tailSide == 1 || tailSide == 2) {
    // The tail's root on the box's lower edge, 100 pixels wide.
    const int rootLeft = tailSide == 1 ? 100 : 480;
    const int rootY = tailSide == 1 ? 209 : 221;
    // The corners run root left, root right, tip right, tip left, so the balloon picture is
    // stretched between the box edge and the tip.
    kit::DrawImageQuad(rootLeft, rootY, rootLeft + 100, rootY, tailX + kTailHalfWidth, tailY, tailX - kTailHalfWidth,
                       tailY, im.messageBalloon, 1);
  }
  if (const SpeakerPlate* plate = SpeakerPlateOf(speaker)) {
    kit::DrawImage(kBoxX, kBoxY, im.messageBoxName[plate->plate], 1);
    kit::DrawText(plate->nameX, kNameY, plate->name, kBlack, kBlack);
  }
  // A null text still draws the box, the tail and the plate.
  if (text == nullptr) return;
  MessageLine lines[kMaxShownLines];
  int count = MessageLines(text, lines, kMaxShownLines);
  // MessageLines returns the full row count, which can pass the buffer.
  if (count > kMaxShownLines) count = kMaxShownLines;
  char line[kMaxLineBytes + 1];
  for (int k = 0; k < count; ++k) {
    // Each row is copied into a terminated buffer for DrawText. An empty row (a blank line) draws
    // nothing but still takes its y.
    std::memcpy(line, text + lines[k].offset, static_cast<size_t>(lines[k].length));
    line[lines[k].length] = '\0';
    if (line[0] != '\0') kit::DrawText(kTextX, lines[k].y, line, kBlack, kBlack);
  }
}

ScriptPageView ViewScriptPage(int page, const EventScript* script) {
  ScriptPageView view{-1, -1, {0, 0, 0}};
  int last = script->lastPage;
  if (last >= kScriptPageRoom) last = kScriptPageRoom - 1;
  // A page past the end shows the last page. A negative page, or a script with no pages (lastPage
  // -1), returns page -1.
  if (page > last) page = last;
  if (page < 0) return view;
  view.page = page;
  int actorCount = script->actorCount;
  if (actorCount > kScriptActorRoom) actorCount = kScriptActorRoom;
  Portrait portrait;
  for (int i = 0; i < actorCount; ++i) {
    const ScriptActor& actor = script->actors[i];
    // There is no break, so a later matching actor replaces an earlier one.
    if (actor.speaker == script->pageSpeaker[page] && PortraitOf(actor.speaker, &portrait)) view.speakingActor = i;
  }
  if (view.speakingActor >= 0) {
    const ScriptActor& actor = script->actors[view.speakingActor];
    view.tail = TailTowards(actor.x, actor.y);
  }
  return view;
}

void DrawScriptPage(int page, const EventScript* script) {
  int actorCount = script->actorCount;
  if (actorCount > kScriptActorRoom) actorCount = kScriptActorRoom;
  Portrait portrait;
  // Portraits are drawn first, so the window lies over them.
  for (int i = 0; i < actorCount; ++i) {
    const ScriptActor& actor = script->actors[i];
    if (!PortraitOf(actor.speaker, &portrait)) continue;
    const int x = actor.x - portrait.halfWidth;
    const int y = actor.y - portrait.halfHeight;
    if (actor.mirrored == 1) {
      kit::DrawImageMirrored(x, y, portrait.image, 1);
    } else {
      kit::DrawImage(x, y, portrait.image, 1);
    }
  }
  const ScriptPageView view = ViewScriptPage(page, script);
  if (view.page < 0) return;
  DrawMessageWindow(view.tail.y, view.tail.x, view.tail.side, script->pageSpeaker[view.page],
                    script->pagesUtf8[view.page]);
}
