#include "game/shell/CoinCounter.h"

#include <algorithm>
#include <string>

namespace quill::game::shell {

CoinCounter::CoinCounter(Ref<TextLabel> label, std::function<int()> savedCoins)
    : label_(std::move(label)), savedCoins_(std::move(savedCoins)) {}

void CoinCounter::toLand(int amount) {
  if (amount > 0) toLand_ += amount;
  show();
}

void CoinCounter::landed(int amount) {
  // Coins of a flow left meanwhile may still land after the counter settled.
  toLand_ = std::max(0, toLand_ - std::max(0, amount));
  show();
}

void CoinCounter::settle() {
  toLand_ = 0;
  show();
}

int CoinCounter::shownCoins() const { return (savedCoins_ ? savedCoins_() : 0) - toLand_; }

void CoinCounter::show() {
  if (label_) label_->setText(std::to_string(shownCoins()));
}

}  // namespace quill::game::shell
