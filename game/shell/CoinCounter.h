#pragma once
// The top bar's coin counter. A reward is in the save from the moment it is earned, and its
// coins fly into the counter afterwards (from the bucket, the claim, a reward panel): the
// counter shows the saved coins less those still on their way, so each amount shows when
// its own coins land, and a price paid shows at once.
#include <functional>

#include "engine/Ref.h"
#include "engine/ui/TextLabel.h"

namespace quill::game::shell {

class CoinCounter {
 public:
  // `savedCoins` reads the player's coins from the save.
  CoinCounter(Ref<TextLabel> label, std::function<int()> savedCoins);

  // `amount` was paid into the save; its coins are still to fly in.
  void toLand(int amount);
  // Coins of `amount` reached the counter.
  void landed(int amount);
  // Shows the saved coins less what is still to land (after a price was paid).
  void show();
  // Nothing is on its way any more (the page changed, a flow was left): the saved coins.
  void settle();

  int shownCoins() const;

 private:
  Ref<TextLabel> label_;
  std::function<int()> savedCoins_;
  int toLand_ = 0;
};

}  // namespace quill::game::shell
