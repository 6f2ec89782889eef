// The credit cards both staff rolls show: a heading and the names under it.
#pragma once

#include "platform/kit.h"

constexpr int kCreditNameRoom = 5;

struct CreditCard {
  const char* heading;
  const char* names[kCreditNameRoom];
  int nameCount;
};

// The cards in the order they are shown.
enum CreditCardId {
  kCardTitle = 0,  // the title heading alone
  kCardProgram,
  kCardScenario,
  kCardSystemGraphics,
  kCardCharacterGraphics,
  kCardSound,
  kCardStages,
  kCardThanks,  // one line of thanks to the test players
  kCreditCardCount
};

const CreditCard& CreditCardOf(int id);

// Draws a card's heading at (x, y) and its names 30 pixels apart below it,
// indented by 20 pixels: the layout of every credit card.
void DrawCreditCard(int id, int x, int y, kit::Colour colour);
