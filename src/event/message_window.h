// The message window at the top of the screen: the box, the speaker's name
// plate and name, the text, and a speech-balloon tail pointing down at the
// speaker's portrait. Pure drawing: nothing here keeps state; the scene that
// shows an event calls these every frame and turns the pages itself.
#pragma once

struct EventScript;

// Draws the box, the tail (side 1 leaves the box's lower edge on the left,
// side 2 on the right, 0 draws none) widening to 100 pixels around
// (tailX, tailY), the speaker's plate and name when the speaker has one, and
// the text, cut at each line break into lines 30 pixels apart from y 30. The
// text is drawn literally ("%" is shown as it is).
void DrawMessageWindow(int tailY, int tailX, int tailSide, int speaker, const char* text);

// Draws the portraits of the script's header, then page `page` (clamped to
// the last page) in the window, its tail pointing at the portrait of the
// page's speaker when the header places one. A script without pages shows
// only its portraits.
void DrawScriptPage(int page, const EventScript* script);

// ---- Layout, shared by the drawing above and by its tests -------------------

// Name plate of a speaker id: plate picture 1..4, the name as shown, and the
// x at which the name is written (always at y 23).
struct SpeakerPlate {
  int plate;
  const char* name;
  int nameX;
};
// The plate of a speaker id, or nullptr for ids without one (0, 16..98, ...).
const SpeakerPlate* SpeakerPlateOf(int speaker);

// Portrait of a speaker id: its picture and the half size by which it is
// shifted so that the actor's position is its centre.
struct Portrait {
  int image;
  int halfWidth, halfHeight;
};
// False for speakers without a portrait (system, unknown names, ...): such
// actors draw nothing and never speak with a tail.
bool PortraitOf(int speaker, Portrait* portrait);

// The tail of the window for a speaking actor at (actorX, actorY): side 2
// from the box's right root (530, 221) when the actor is at x 320 or more,
// else side 1 from the left root (150, 209); the tip lies on the line from
// the root to the actor at y 300. Side 0 (no tail) when that line never
// reaches y 300 because the actor stands level with the root.
struct MessageTail {
  int side;
  int x, y;
};
MessageTail TailTowards(int actorX, int actorY);

// What DrawScriptPage shows: the page drawn (-1 when the script has none),
// the index of the speaking actor (-1 for none: the last header actor with a
// portrait whose speaker is the page's) and the tail.
struct ScriptPageView {
  int page;
  int speakingActor;
  MessageTail tail;
};
ScriptPageView ViewScriptPage(int page, const EventScript* script);

// The lines of a window text: each starts at `offset` in the text, runs for
// `length` bytes (at most 1023) and is drawn at (60, y). A text line wider
// than kMessageTextRoom pixels is broken into rows that fit (text_wrap.h).
// Rows from kMessageRows on fall below the box: a text must not need them.
constexpr int kMessageTextRoom = 540;
constexpr int kMessageRows = 6;
struct MessageLine {
  int offset;
  int length;
  int y;
};
// Fills up to maxLines lines of `text` and returns how many there are (at
// most 16; later ones are never drawn).
int MessageLines(const char* text, MessageLine* lines, int maxLines);
