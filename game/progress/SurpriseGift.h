#pragma once
// The surprise gift: three boxes, one pick, a prize drawn from the page's prize pool
// (coins, a free search or a free arrow), doubled after a rewarded video.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "game/progress/Gift.h"
#include "game/progress/NextPanel.h"
#include "game/shell/Screen.h"
#include "game/shell/scene/PageGroups.h"

namespace quill::game {
class GamePage;
}
namespace quill::game::scene {
struct Gift;
class Binder;
}  // namespace quill::game::scene

namespace quill::progress {

class SurpriseGift : public game::shell::LayerOwner {
 public:
  // Binds its panel's elements and wires its buttons; registers its doubling offer.
  SurpriseGift(game::GamePage& page, game::scene::Binder& binder);
  ~SurpriseGift() override;

  void closeLayer(game::shell::Layer layer) override;
  void setTexts();
  // After the levels of `gift_array` and the repeat's (35, 67, 99, …).
  NextPanel afterLevel();

  // At the end of a level the gift follows, in the save that ends it: the prize is drawn
  // (the pool shuffled, its first entry wins; the box the player will pick has no say in
  // it) and paid, so an app closed on the panel loses nothing.
  void keepPrize();

  // Opens the panel in the level-complete panel's place; false when it cannot come now.
  bool showGift();
  // Box 1, 2 or 3: reveals the prize (drawn and paid here when no level's end did).
  void GiftSelected(int giftboxnumber);
  // The prize's coins fly, and the next level follows.
  void GiftCollectButtonClick();
  // The doubling offer (rewarded offer 4).
  void GiftCollectx2ButtonClick();
  // The doubling video paid: the prize is paid once more now, and shown doubled.
  void doublingPaid();

  // The prize of the last pick (entry 0 of the pool).
  const Gift& prize() const;

  // The game's numbers changed their prizes: the pool starts again from them.
  void numbersChanged();

  // The prize pool, shuffled in place before each draw.
  std::vector<Gift> gift_products_array = giftProducts(game::GameNumbers{});

  static constexpr float kBoxGrowSeconds = 0.5f;
  static constexpr float kRevealSeconds = 1.0f;
  static constexpr float kPickedBoxScale = 2.0f;

 private:
  void resetPanel();
  void revealPrize(int giftboxnumber);
  void boxGrown(int giftboxnumber);
  const Ref<Button>& box(int giftboxnumber) const;
  std::string prizeText(int amount) const;

  game::GamePage& page_;
  std::unique_ptr<game::scene::Gift> own_;  // its panel's elements
  game::scene::Gift& gift_;
  game::scene::TopBar& topBar_;
  std::array<Vec2, 3> boxHomes_{};
  bool homesKnown_ = false;
  bool prizeKept_ = false;  // drawn and paid, not yet revealed by a pick
  bool picked_ = false;     // a box was picked on this showing
  bool collected_ = false;  // the prize of this showing was collected
  int paidTimes_ = 1;       // a doubling video paid the prize that many times in all
};

}  // namespace quill::progress
