#include "game/progress/SurpriseGift.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/tween/ElementTweens.h"
#include "game/motion/CollectCoins.h"
#include "game/save/SaveManager.h"
#include "game/services/RewardedOffers.h"
#include "game/shell/CoinCounter.h"
#include "game/shell/scene/GiftGroup.h"
#include "game/shell/GamePage.h"
#include "game/shell/SceneHelpers.h"
#include "game/shell/Sound.h"
#include "game/text/Localizable.h"

namespace quill::progress {

using game::setInteractable;
using game::setScale;
using game::setShown;
using game::setText;

SurpriseGift::SurpriseGift(game::GamePage& page, game::scene::Binder& binder)
    : page_(page), own_(std::make_unique<game::scene::Gift>()), gift_(*own_), topBar_(page.ui.topBar) {
  gift_.bind(binder);
  page.screen().own(game::shell::Layer::Gift, *this);
  const Ref<game::GamePage> self(&page);
  game::onClick(gift_.gift1Button, self, [](game::GamePage& p) { p.surpriseGift().GiftSelected(1); });
  game::onClick(gift_.gift2Button, self, [](game::GamePage& p) { p.surpriseGift().GiftSelected(2); });
  game::onClick(gift_.gift3Button, self, [](game::GamePage& p) { p.surpriseGift().GiftSelected(3); });
  game::onClick(gift_.giftCollectButton, self, [](game::GamePage& p) { p.surpriseGift().GiftCollectButtonClick(); });
  game::onClick(gift_.giftCollectx2Button, self, [](game::GamePage& p) { p.surpriseGift().GiftCollectx2ButtonClick(); });
  page.rewardedOffers().offer(4, {
      [this] {  // the doubling button goes while its video plays
        if (Button* x2 = gift_.giftCollectx2Button.get()) {
          x2->setInteractable(false);
          tween::scale(x2->element(), 0.0f, 0.2f);
        }
      },
      [this] { return page_.screen().isUp(game::shell::Layer::Gift); },
      [this] { doublingPaid(); },
      {},
  });
}

SurpriseGift::~SurpriseGift() = default;

void SurpriseGift::setTexts() {
  auto t = [this](std::string_view key) { return std::string(text::Localizable::getString(key, page_.st.user_language)); };
  setText(gift_.giftTitleText, t("surprisegift"));
  setText(gift_.giftCongText, t("congs1"));
  setText(gift_.giftInfoText, t("pickgift"));
  game::setButtonText(gift_.giftCollectButton, t("collect"));
  game::setButtonText(gift_.giftCollectx2Button, t("collect") + " x " + std::to_string(page_.numbers().giftVideoMultiplier));
}

NextPanel SurpriseGift::afterLevel() {
  return {[this](int n) { return page_.numbers().giftAfter(n); }, [this](int) { keepPrize(); },
          [this](int) { return showGift(); }};
}

void SurpriseGift::closeLayer(game::shell::Layer) { setShown(gift_.giftPanel, false); }

const Gift& SurpriseGift::prize() const { return gift_products_array.front(); }

std::string SurpriseGift::prizeText(int amount) const {
  return fmt::format("+ {} {}", amount, text::Localizable::getString(prize().type, page_.st.user_language));
}

// The panel's starting state: three boxes in their places, nothing revealed.
void SurpriseGift::resetPanel() {
  for (int i = 1; i <= 3; ++i) {
    Element* b = game::elementOf(box(i));
    if (!b) continue;
    const auto slot = static_cast<std::size_t>(i - 1);
    if (!homesKnown_) boxHomes_[slot] = b->anchoredPosition();
    tween::kill(*b);
    b->setAnchoredPosition(boxHomes_[slot]);
    b->setLocalScale({1, 1, 1});
    b->setActive(true);
    box(i)->setInteractable(true);
  }
  homesKnown_ = true;
  setShown(gift_.giftAfterClickPanel, false);
  setShown(gift_.giftCollectButton, false);
  setShown(gift_.giftCollectx2Button, false);
  setInteractable(gift_.giftCollectButton, true);
  setInteractable(gift_.giftCollectx2Button, true);
  setScale(gift_.giftCollectx2Button, 1);
  picked_ = false;
  collected_ = false;
  paidTimes_ = 1;
}

namespace {
// Pays `times` the prize, by its kind; a kind the game does not know pays nothing.
void pay(save::SaveManager& save, game::GamePage& page, const Gift& g, int times) {
  const std::string& lang = page.st.user_language;
  if (g.type == "coins") {
    save.updateUserCoin(times * g.amount, lang);
    page.coinCounter().toLand(times * g.amount);
  } else if (g.type == "search") {
    save.updateUserFreeSearch(times * g.amount, lang);
  } else if (g.type == "arrow") {
    save.updateUserFreeArrow(times * g.amount, lang);
  } else {
    log::warning("a gift of unknown type \"{}\" pays nothing", g.type);
  }
}
}  // namespace

void SurpriseGift::keepPrize() {
  page_.Shuffle(gift_products_array);
  pay(*page_._savemanager, page_, prize(), 1);
  prizeKept_ = true;
}

bool SurpriseGift::showGift() {
  auto& screen = page_.screen();
  screen.close(game::shell::Layer::LevelComplete);
  if (!screen.open(game::shell::Layer::Gift)) return false;
  resetPanel();
  setShown(gift_.giftPanel, true);
  if (page_.adsInitialized()) setShown(gift_.giftCollectx2Button, page_.rewardedReady());
  setShown(topBar_.settingsButton, false);
  return true;
}

void SurpriseGift::GiftSelected(int giftboxnumber) {
  // Two boxes tapped at once: the first pick stands.
  if (picked_ || giftboxnumber < 1 || giftboxnumber > 3) return;
  picked_ = true;
  for (int i = 1; i <= 3; ++i) setInteractable(box(i), false);

  if (!prizeKept_) keepPrize();  // a gift no level's end drew: the pick earns it
  prizeKept_ = false;
  const Gift& g = prize();
  setShown(gift_.giftInfoText, false);
  setText(gift_.giftWhatText, prizeText(g.amount));

  if (Image* glow = gift_.giftRotationBackImage.get()) {
    tween::kill(glow->element());
    glow->element().setLocalEulerAngles({0, 0, 0});
    tween::rotate(glow->element(), 1800, 100).loops(15);
  }
  if (Image* show = gift_.giftShowImage.get()) {
    show->element().setLocalScale({0, 0, 1});
    const Ref<Image>& picture = g.type == "search" ? gift_.giftSearchImage
                                : g.type == "arrow" ? gift_.giftArrowImage
                                                    : gift_.giftCoinImage;
    if (picture) show->setSprite(picture->sprite());
  }
  revealPrize(giftboxnumber);
}

void SurpriseGift::revealPrize(int giftboxnumber) {
  for (int i = 1; i <= 3; ++i)
    if (i != giftboxnumber) setShown(box(i), false);
  Element* picked = game::elementOf(box(giftboxnumber));
  Element* middle = game::elementOf(gift_.gift2Button);
  if (!picked || !middle) return;

  Ref<game::GamePage> page(&page_);
  auto grow = [page, giftboxnumber](Element& box) {
    tween::scale(box, kPickedBoxScale, kBoxGrowSeconds).onComplete([page, giftboxnumber] {
      if (page) page->surpriseGift().boxGrown(giftboxnumber);
    });
  };
  if (giftboxnumber == 2) {
    grow(*picked);
  } else {
    const Vec3 to = middle->position();
    tween::move(*picked, {to.x, to.y, 0}, kBoxGrowSeconds).onComplete([picked = Ref<Element>(picked), grow] {
      if (picked) grow(*picked);
    });
  }
}

void SurpriseGift::boxGrown(int giftboxnumber) {
  setShown(gift_.giftCollectButton, true);
  // The doubling is offered only when there is a video to show.
  setShown(gift_.giftCollectx2Button, page_.adsInitialized() && page_.rewardedReady());
  setShown(box(giftboxnumber), false);
  setShown(gift_.giftAfterClickPanel, true);
  Image* show = gift_.giftShowImage.get();
  if (!show) return;
  tween::scale(show->element(), 1.0f, kRevealSeconds).onComplete([page = Ref<game::GamePage>(&page_), giftboxnumber] {
    if (!page) return;
    // The picked box waits, hidden, in its place for the next gift.
    SurpriseGift& self = page->surpriseGift();
    if (Element* b = game::elementOf(self.box(giftboxnumber))) {
      b->setLocalScale({1, 1, 1});
      b->setAnchoredPosition(self.boxHomes_[static_cast<std::size_t>(giftboxnumber - 1)]);
    }
  });
}

const Ref<Button>& SurpriseGift::box(int giftboxnumber) const {
  return giftboxnumber == 1 ? gift_.gift1Button : giftboxnumber == 2 ? gift_.gift2Button : gift_.gift3Button;
}

void SurpriseGift::GiftCollectButtonClick() {
  if (collected_ || !picked_) return;
  collected_ = true;
  setInteractable(gift_.giftCollectButton, false);
  setInteractable(gift_.giftCollectx2Button, false);
  auto& st = page_.st;
  const Gift g = prize();
  // Paid when it was drawn (and again by a doubling video): what was paid flies now.
  const int m = paidTimes_;
  if (st.claimButtonType == "claimx2") st.claimButtonType = "claim";
  if (g.type == "coins") {
    motion::CollectCoins(page_, page_.st.user_language, "gift", m * g.amount);
    if (page_._sound) page_._sound->CollectCoinSound(0.5f);
    page_.startRoutine(page_.DelayedLoadGamePage(1.2f));
  } else if (g.type == "search" || g.type == "arrow") {
    page_.LoadGamePage("normal");
    if (page_._sound) page_._sound->PickObjectSound();
  } else {
    log::warning("a gift of unknown type \"{}\" pays nothing", g.type);
  }
}

void SurpriseGift::GiftCollectx2ButtonClick() { page_.watchVideoButtonClick(4); }

void SurpriseGift::doublingPaid() {
  if (!picked_ || collected_ || paidTimes_ > 1) return;
  const int times = page_.numbers().giftVideoMultiplier;
  if (times <= 1) return;
  paidTimes_ = times;
  pay(*page_._savemanager, page_, prize(), times - 1);
  page_.st.claimButtonType = "claimx2";
  setText(gift_.giftWhatText, prizeText(times * prize().amount));
}

void SurpriseGift::numbersChanged() {
  gift_products_array = giftProducts(page_.numbers());
}

}  // namespace quill::progress
