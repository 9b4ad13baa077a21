#include "game/services/RewardedOffers.h"

#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/tween/ElementTweens.h"
#include "game/motion/CollectCoins.h"
#include "game/shell/CoinCounter.h"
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

RewardedOffers::RewardedOffers(game::GamePage& page) : page_(page), topBar_(page.ui.topBar), hints_(page.ui.hints) {
  game::onClick(hints_.gamePageWatchVideoButton, Ref<game::GamePage>(&page),
                [](game::GamePage& p) { p.watchVideoButtonClick(1); });
}

void RewardedOffers::offer(int code, VideoOffer what) {
  if (code >= 1 && code <= kOffers) offers_[static_cast<std::size_t>(code)] = std::move(what);
}

const VideoOffer& RewardedOffers::offerOf(int code) const {
  static const VideoOffer none;
  return code >= 1 && code <= kOffers ? offers_[static_cast<std::size_t>(code)] : none;
}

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
  videoFor = _videoFor;
  if (ads) {
    offerOpen_ = ads->rewardedReady();
    ads->ShowRewardedAd();
  }
  // Step 4: the doubling buttons go away.
  if (const auto& asked = offerOf(_videoFor).asked) asked();
}

bool RewardedOffers::panelStillOpen(int code) const {
  const auto& stillOpen = offerOf(code).stillOpen;
  return !stillOpen || stillOpen();  // coins can always be paid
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
  const int code = videoFor;
  // Step 1.
  ads->adLeaveCheck = 2;
  // Step 2.
  const bool open = panelStillOpen(code);
  if (!open) log::warning("rewarded offer {}: the reward arrived after its panel closed", code);
  if (code == 1) {
    setShown(topBar_.backButton, false);
    payCoins();
  } else if (code >= 2 && code <= kOffers) {
    // Nothing is left to double once the level-complete panel has gone; the calendar and
    // the gift panel know their own state.
    if (code != 4 && (code != 2 || open)) setShown(topBar_.backButton, false);
    if (const auto& paid = offerOf(code).paid; paid && (code != 2 || open)) paid();
  } else {
    log::warning("rewarded video: unknown offer {}; nothing is paid", code);
  }
  // Steps 3 to 5.
  log::info("Video watched successfully");
  ads->LoadRewardedAd();
  pauseOfferButton();
}

void RewardedOffers::payCoins() {
  const std::string& language = page_.st.user_language;
  const int coins = page_.numbers().videoCoins;
  if (Element* panel = hints_.gamePageWatchVideoCompleteCoinPanel.get()) {
    panel->setActive(true);
    game::setText(hints_.gamePageCompleteCoinText, "+" + std::to_string(coins));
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

void RewardedOffers::videoClosed() {
  Applovin* ads = Applovin::Exists() ? Applovin::Instance() : nullptr;
  const bool wasOpen = offerOpen_;
  offerOpen_ = false;
  if (wasOpen && ads && ads->adLeaveCheck != 2) {
    page_.startRoutine(page_.showWarning(
        std::string(text::Localizable::getString("skippedvideo", page_.st.user_language)), kWarningSeconds));
    if (const auto& skipped = offerOf(videoFor).skipped) skipped();
  }
  if (ads) ads->LoadRewardedAd();
  pauseOfferButton();
}

void RewardedOffers::videoFailedToShow() {
  if (offerOpen_) log::info("rewarded offer {}: the video could not be shown; nothing is paid", videoFor);
  offerOpen_ = false;
}

void RewardedOffers::pauseOfferButton() {
  if (WatchVideo* timer = page_._watchVideo.get()) {
    timer->offtimeRemainings = static_cast<float>(page_.numbers().videoPauseSeconds);
    timer->offtimerIsRunning = true;
  }
}

}  // namespace quill::services
