#include "shell/staff_roll_credits.h"

#include "platform/kit.h"

namespace {

// The names are the game's own content, changed with each release.
constexpr CreditCard kCards[kCreditCardCount] = {
    {"トヴェラの動物園　制作スタッフ", {}, 0},
    {"プログラム", {"みなと　そうた"}, 1},
    {"シナリオ", {"あおば　しずく"}, 1},
    {"システム・ステージグラフィック", {"くぬぎ　はると"}, 1},
    {"キャラクターグラフィック",
     {"ひいらぎ　ことね", "さざなみ　れん", "つばき　ゆい", "かえで　りく", "すずらん　まお"},
     5},
    {"サウンド", {"しらかば　いおり", "なぎさ　ひなた"}, 2},
    {"ステージ作成", {"くすのき　あさひ", "もみじ　かなで"}, 2},
    {"スペシャルサンクス", {"テストプレイに協力してくださった皆さま、ありがとうございました"}, 1},
};

}  // namespace

const CreditCard& CreditCardOf(int id) {
  if (id < 0 || id >= kCreditCardCount) id = kCardTitle;
  return kCards[id];
}

void DrawCreditCard(int id, int x, int y, kit::Colour colour) {
  const CreditCard& card = CreditCardOf(id);
  kit::DrawFormattedText(x, y, colour, "%s", card.heading);
  for (int k = 0; k < card.nameCount; ++k) kit::DrawFormattedText(x + 20, y + 30 + 30 * k, colour, "%s", card.names[k]);
}
