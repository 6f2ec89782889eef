#include "event/message_window.h"

#include <cstring>

#include "core/shared_images.h"
#include "event/event_script.h"
#include "platform/kit.h"
#include "stage/stage_context.h"

namespace {

constexpr int kBoxX = 5;
constexpr int kBoxY = 5;
constexpr int kNameY = 23;
constexpr int kTextX = 60;
constexpr int kFirstLineY = 30;
constexpr int kLineStep = 30;
constexpr int kMaxLineBytes = 1023;
// Lines below y 480 are off the screen; no page comes near that many.
constexpr int kMaxShownLines = 16;
constexpr int kTailHalfWidth = 50;

constexpr kit::Colour kBlack = 0;

struct SpeakerRow {
  int id;
  SpeakerPlate plate;
};

constexpr SpeakerRow kSpeakerRows[] = {
    {1, {1, "トヴェラ", 100}},     {2, {4, "システム", 90}},  {3, {1, "ミュセス", 90}},      {4, {1, "ガング", 100}},
    {5, {1, "did", 100}},          {6, {1, "ネクター", 90}},  {7, {1, "サリティ", 90}},      {8, {1, "フエキ", 100}},
    {9, {1, "レイ", 110}},         {10, {2, "？？？？", 90}}, {11, {1, "トヴェラの母", 80}}, {12, {1, "ツチノコ", 90}},
    {13, {1, "トヴェラの父", 80}}, {14, {2, "秘書", 110}},    {15, {2, "ガング", 100}},      {99, {3, "？？？？", 90}},
};

// Length of a line cut to at most kMaxLineBytes without splitting a UTF-8
// character.
int CutLine(const char* line, int length) {
  if (length <= kMaxLineBytes) return length;
  int cut = kMaxLineBytes;
  while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
  return cut;
}

}  // namespace

const SpeakerPlate* SpeakerPlateOf(int speaker) {
  for (const SpeakerRow& row : kSpeakerRows) {
    if (row.id == speaker) return &row.plate;
  }
  return nullptr;
}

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
    default: return false;
  }
}

MessageTail TailTowards(int actorX, int actorY) {
  if (actorX >= 320) {
    if (actorY == 221) return {0, 0, 0};
    return {2, (actorX - 530) * 79 / (actorY - 221) + 530, 300};
  }
  if (actorY == 209) return {0, 0, 0};
  return {1, (actorX - 150) * 91 / (actorY - 209) + 150, 300};
}

int MessageLines(const char* text, MessageLine* lines, int maxLines) {
  int count = 0;
  int start = 0;
  for (;;) {
    const char* end = std::strchr(text + start, '\n');
    int length = end != nullptr ? static_cast<int>(end - (text + start)) : static_cast<int>(std::strlen(text + start));
    if (count < maxLines) lines[count] = {start, CutLine(text + start, length), kFirstLineY + kLineStep * count};
    ++count;
    if (end == nullptr) return count;
    start += length + 1;
  }
}

void DrawMessageWindow(int tailY, int tailX, int tailSide, int speaker, const char* text) {
  const SharedImages& im = TheSharedImages();
  kit::DrawImage(kBoxX, kBoxY, im.messageBox[1], 1);
  if (tailSide == 1 || tailSide == 2) {
    // The tail's root on the box's lower edge, 100 pixels wide.
    const int rootLeft = tailSide == 1 ? 100 : 480;
    const int rootY = tailSide == 1 ? 209 : 221;
    kit::DrawImageQuad(rootLeft, rootY, rootLeft + 100, rootY, tailX + kTailHalfWidth, tailY, tailX - kTailHalfWidth,
                       tailY, im.messageBalloon, 1);
  }
  if (const SpeakerPlate* plate = SpeakerPlateOf(speaker)) {
    kit::DrawImage(kBoxX, kBoxY, im.messageBoxName[plate->plate], 1);
    kit::DrawText(plate->nameX, kNameY, plate->name, kBlack, kBlack);
  }
  if (text == nullptr) return;
  MessageLine lines[kMaxShownLines];
  int count = MessageLines(text, lines, kMaxShownLines);
  if (count > kMaxShownLines) count = kMaxShownLines;
  char line[kMaxLineBytes + 1];
  for (int k = 0; k < count; ++k) {
    std::memcpy(line, text + lines[k].offset, static_cast<size_t>(lines[k].length));
    line[lines[k].length] = '\0';
    if (line[0] != '\0') kit::DrawText(kTextX, lines[k].y, line, kBlack, kBlack);
  }
}

ScriptPageView ViewScriptPage(int page, const EventScript* script) {
  ScriptPageView view{-1, -1, {0, 0, 0}};
  int last = script->lastPage;
  if (last >= kScriptPageRoom) last = kScriptPageRoom - 1;
  if (page > last) page = last;
  if (page < 0) return view;
  view.page = page;
  int actorCount = script->actorCount;
  if (actorCount > kScriptActorRoom) actorCount = kScriptActorRoom;
  Portrait portrait;
  for (int i = 0; i < actorCount; ++i) {
    const ScriptActor& actor = script->actors[i];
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
