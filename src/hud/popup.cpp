/*
 * Manages the stage's floating text popups. SpawnPopup searches for a free slot among the first
 * nine, starting at the stored cursor. It fills that slot, and DrawPopup then draws the popup each
 * frame until its life runs out and the slot frees.
 */
#include <cstring>

#include "hud/hud.h"
#include "platform/kit.h"
#include "stage/popup_record.h"
#include "stage/stage_context.h"

namespace {
// Only slots 0..8 are handed out.
constexpr int kPopupSlotsUsed = 9;
}  // namespace

int SpawnPopup(StageContext* stage, float x, float y, const char* text, int colour) {
  int cursor = stage->popupCursor;
  if (cursor < 0 || cursor >= kPopupSlotsUsed) cursor = 0;
  int wraps = 0;
  while (stage->popups[cursor].active != 0) {
    ++cursor;
    if (cursor >= kPopupSlotsUsed) {
      cursor = 0;
      // The second return to slot 0 means a full pass found every slot active, so the request is
      // dropped.
      if (++wraps == 2) {
        stage->popupCursor = cursor;
        return -1;
      }
    }
  }
  stage->popupCursor = cursor;
  Popup& popup = stage->popups[cursor];
  popup.x = x;
  popup.y = y;
  popup.active = 1;
  // strncpy leaves no terminator when the text fills the buffer, hence the next line.
  std::strncpy(popup.text, text != nullptr ? text : "", kPopupTextSize - 1);
  popup.text[kPopupTextSize - 1] = '\0';
  popup.life = kPopupLife;
  popup.colour = colour;
  popup.font = stage->popupFont;
  return cursor;
}

void DrawPopup(Popup* popup) {
  int x = static_cast<int>(popup->x);
  int y = static_cast<int>(popup->y);
  // Only the low 24 bits of the stored colour are kept.
  kit::Colour colour = static_cast<kit::Colour>(popup->colour) & 0xFFFFFFu;
  if (popup->font == -1) {
    kit::DrawText(x, y, popup->text, colour, 0);
  } else {
    kit::DrawTextWithFont(x, y, popup->text, colour, popup->font, kit::GetColor(0, 0, 0));
  }
  popup->life -= 1;
  // Spawned with kPopupLife, a popup is drawn that many times before its slot is freed.
  if (popup->life <= 0) popup->active = 0;
}
