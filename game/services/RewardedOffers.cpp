#include "game/services/RewardedOffers.h"

#include <charconv>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/tween/ElementTweens.h"
#include "game/motion/CollectCoins.h"
#include "game/progress/DailyCalendar.h"
#include "game/progress/LevelCompletion.h"
#include "game/shell/CoinCounter.h"
#include "game/progress/SurpriseGift.h"
#include "game/save/SaveManager.h"
#include "game/services/Applovin.h"
#include "game/services/WatchVideo.h"
#include "game/shell/GamePage.h"
#include "game/shell/SceneHelpers.h"
#include "game/shell/Screen.h"
#include "game/shell/Sound.h"
#include "game/text/Localizable.h"

namespace quill::services {

using game::isShown;
using game::setShown;

namespace {

// The integer value of an amount text of the string tables ("25"); 0 for anything else.
int amountOf(std::string_view key, std::string_view language) {
  const std::string_view text = text::Localizable::getString(key, language);
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

void setOpaque(const Ref<Button>& button) {
  if (button)
    if (auto* image = button->element().get<Image>()) image->setAlpha(1);
}

}  // namespace

RewardedOffers::RewardedOffers(game::GamePage& page)
    : page_(page),
      topBar_(page.ui.topBar),
      hints_(page.ui.hints),
      success_(page.ui.success),
      daily_(page.ui.daily),
      gift_(page.ui.gift) {}

void RewardedOffers::watchVideoButtonClick(int _videoFor) {
  Applovin* ads = Applovin::Exists() ? Applovin::Instance() : nullptr;
  // A second tap while the video of the first is on screen must not start another offer.
  if (offerOpen_ || (ads && ads->rewardedOnScreen())) {
    log::info("rewarded offer {}: a video is already on screen; the tap does nothing", _videoFor);
    return;
  }
  // Step 1: the offer button's show timer stops.
  if (WatchVideo* timer = page_._watchVideo.get()) timer->ontimerIsRunning = false;
  // Step 3 before step 2: whatever the video reports belongs to this offer.
  page_.st.videoFor = _videoFor;
  if (ads) {
    offerOpen_ = ads->rewardedReady();
    ads->ShowRewardedAd();
  }
  // Step 4: the doubling buttons go away.
  const Ref<Button>& doubling = _videoFor == 2 ? success_.claimCollectx2Button : gift_.giftCollectx2Button;
  if ((_videoFor == 2 || _videoFor == 4) && doubling) {
    doubling->setInteractable(false);
    tween::scale(doubling->element(), 0.0f, 0.2f);
  }
}

bool RewardedOffers::panelStillOpen(int code) const {
  switch (code) {
    case 2: return page_.screen().isUp(game::shell::Layer::LevelComplete);
    case 3: return page_.screen().page() == game::shell::Page::Calendar;
    case 4: return page_.screen().isUp(game::shell::Layer::Gift);
    default: return true;  // coins can always be paid
  }
}

void RewardedOffers::rewardReceived() {
  Applovin* ads = Applovin::Exists() ? Applovin::Instance() : nullptr;
  if (!offerOpen_ || !ads) {
    log::warning("rewarded video: a reward arrived with no offer's video on screen; nothing is paid");
    return;
  }
  if (ads->adLeaveCheck == 2) {
    log::warning("rewarded video: the reward was reported twice; it is paid once");
    return;
  }
  const int code = page_.st.videoFor;
  // Step 1.
  ads->adLeaveCheck = 2;
  // Step 2.
  if (!panelStillOpen(code)) log::warning("rewarded offer {}: the reward arrived after its panel closed", code);
  switch (code) {
    case 1:
      setShown(topBar_.backButton, false);
      payCoins();
      break;
    case 2:
      // Nothing is left to double once the level-complete panel has gone.
      if (panelStillOpen(code)) {
        setShown(topBar_.backButton, false);
        doubleLevelReward();
      }
      break;
    case 3:
      // The calendar knows the day's state: one unlock row, and the puzzle started.
      setShown(topBar_.backButton, false);
      page_.dailyCalendar().selectedDayUnlockedByVideo();
      break;
    case 4:
      // The gift panel knows whether its prize is still to collect.
      page_.surpriseGift().doublingPaid();
      break;
    default: log::warning("rewarded video: unknown offer {}; nothing is paid", code); break;
  }
  // Steps 3 to 5.
  log::info("Video watched successfully");
  ads->LoadRewardedAd();
  pauseOfferButton();
}

void RewardedOffers::payCoins() {
  const std::string& language = page_.st.user_language;
  const int coins = amountOf("videoCoin", language);
  if (Element* panel = hints_.gamePageWatchVideoCompleteCoinPanel.get()) {
    panel->setActive(true);
    game::setText(hints_.gamePageCompleteCoinText, "+" + std::string(text::Localizable::getString("videoCoin", language)));
    panel->setLocalScale({0, 0, 1});
    tween::scale(*panel, 1.0f, 0.1f);
    tween::scale(*panel, 0.0f, 0.5f).delay(1.5f).onComplete([page = Ref<game::GamePage>(&page_)] {
      if (page) setShown(page->ui.topBar.backButton, true);
    });
  } else {
    setShown(topBar_.backButton, true);
  }
  page_._savemanager->updateUserCoin(coins, language);
  page_.coinCounter().toLand(coins);
  motion::CollectCoins(page_, language, "watchvideo", coins);
  if (page_._sound) page_._sound->CollectCoinSound(0.5f);
}

void RewardedOffers::doubleLevelReward() {
  page_.levelCompletion().doublingPaid();
  page_.st.claimButtonType = "claimx2";
  game::setText(success_.goldProgressCoinAmountText,
                "+" + std::string(text::Localizable::getString("levelCoin100", page_.st.user_language)));
  centreClaimButton();
}

// The single claim button, opaque, halfway between its own height and the doubling
// button's, keeping its x.
void RewardedOffers::centreClaimButton() {
  setOpaque(success_.claimCollectButton);
  Button* claim = success_.claimCollectButton.get();
  Button* doubling = success_.claimCollectx2Button.get();
  if (!claim || !doubling) return;
  Vec3 at = claim->element().position();
  at.y = (at.y + doubling->element().position().y) / 2;
  claim->element().setPosition(at);
}

void RewardedOffers::videoClosed() {
  Applovin* ads = Applovin::Exists() ? Applovin::Instance() : nullptr;
  const bool wasOpen = offerOpen_;
  offerOpen_ = false;
  if (wasOpen && ads && ads->adLeaveCheck != 2) {
    const int code = page_.st.videoFor;
    page_.startRoutine(page_.showWarning(
        std::string(text::Localizable::getString("skippedvideo", page_.st.user_language)), kWarningSeconds));
    if (code == 2) centreClaimButton();
    else if (code != 3 && code != 4) setOpaque(success_.completeNextButton);
  }
  if (ads) ads->LoadRewardedAd();
  pauseOfferButton();
}

void RewardedOffers::videoFailedToShow() {
  if (offerOpen_) log::info("rewarded offer {}: the video could not be shown; nothing is paid", page_.st.videoFor);
  offerOpen_ = false;
}

void RewardedOffers::pauseOfferButton() {
  if (WatchVideo* timer = page_._watchVideo.get()) {
    timer->offtimeRemainings = kPauseAfterVideo;
    timer->offtimerIsRunning = true;
  }
}

}  // namespace quill::services
