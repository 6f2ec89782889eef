#include "shell/staff_roll_credits.h"

#include "event/game_text.h"
#include "platform/kit.h"

const CreditCard& CreditCardOf(int id) {
  // The headings and names are the game's texts; the number of names on each
  // card is fixed.
  static constexpr int kNameCounts[kCreditCardCount] = {0, 1, 1, 1, 5, 2, 2, 1};
  static CreditCard card;
  if (id < 0 || id >= kCreditCardCount) id = kCardTitle;
  card.heading = GameText(kTextCreditHeading + id);
  card.nameCount = kNameCounts[id];
  for (int k = 0; k < kCreditNameRoom; ++k) card.names[k] = GameText(kTextCreditName + id * kCreditNamesPerCard + k);
  return card;
}

void DrawCreditCard(int id, int x, int y, kit::Colour colour) {
  const CreditCard& card = CreditCardOf(id);
  kit::DrawFormattedText(x, y, colour, "%s", card.heading);
  for (int k = 0; k < card.nameCount; ++k) kit::DrawFormattedText(x + 20, y + 30 + 30 * k, colour, "%s", card.names[k]);
}
