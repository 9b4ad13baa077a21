#include "game/shell/FrameDuties.h"

#include <chrono>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/tween/ElementTweens.h"
#include "game/play/KeyboardPlay.h"
#include "game/services/ServiceLinks.h"
#include "game/shell/GamePage.h"
#include "game/shell/Navigation.h"
#include "game/shell/SceneHelpers.h"

namespace quill::game::shell {

FrameDuties::FrameDuties(GamePage& page)
    : page_(page),
      pages_(page.ui.pages),
      home_(page.ui.home),
      hints_(page.ui.hints),
      bucket_(page.ui.bucket),
      settings_(page.ui.settings),
      daily_(page.ui.daily),
      success_(page.ui.success) {}

void FrameDuties::frameStep(float dt) {
  tutorialHand(dt);
  bannerStart();
  watchVideoCheck(dt);
  idleNudge();
  page_.keyboardPlay().frameStep();
  if (page_.engine().input().backKeyDown()) page_.navigation().backKey();
}

void FrameDuties::tutorialHand(float dt) {
  page_.st.tempTimeforHand += dt;
  if (page_.st.tempTimeforHand <= kHandReplaySeconds) return;
  page_.st.tempTimeforHand = 0;
  page_.replayTutorialHand();
}

void FrameDuties::bannerStart() {
  auto* links = page_.engine().findService<services::ServiceLinks>();
  services::AdService* ads = links ? links->ads : nullptr;
  if (page_.st.bannershow != 0 || page_.st.userlevelno < page_.st.noAdsLevel || !ads || !ads->isAdSDKInitialized())
    return;
  page_.st.bannershow = 1;
  ads->RequestBanner();
  ads->LoadInterstitial();
  ads->LoadRewardedAd();
  if (page_.st.userlevelno > 20) page_.st.weHaveInters = 1;
}

void FrameDuties::watchVideoCheck(float dt) {
  page_.st.tempTime += dt;
  if (page_.st.tempTime <= kVideoCheckSeconds) return;
  page_.st.tempTime = 0;
  if (isShown(settings_.settingsPanel) || isShown(pages_.homePagePanel) || isShown(daily_.dailyPuzzlePanel)) return;
  if (page_.st.userlevelno > 3 && page_.adsInitialized() && !page_.rewardedReady())
    setShown(hints_.gamePageWatchVideoButton, false);
}

void FrameDuties::idleNudge() {
  const double now = page_.engine().time();
  page_.st.elapsedTime = now - page_.st.startTime;
  if (!isShown(pages_.gamePagePanel) || isShown(settings_.settingsPanel) || isShown(pages_.homePagePanel) ||
      isShown(daily_.dailyPuzzlePanel) || isShown(bucket_.kovaPanel))
    return;
  if (page_.st.elapsedTime <= kIdleNudgeSeconds) return;
  page_.st.startTime = now;
  const Ref<Button>& button = page_.st.hintsira ? hints_.searchButton : hints_.arrowButton;
  if (button) tween::shakePosition(button->element(), 1.0f, Vec3{30, 0, 0}, 15, 0, true);
  page_.st.hintsira = !page_.st.hintsira;
}

void FrameDuties::backgroundChange(bool paused) {
  auto* links = page_.engine().findService<services::ServiceLinks>();
  services::AdService* ads = links ? links->ads : nullptr;
  if (paused) {
    log::info("game enters background");
    page_.st.backgroundtTime = page_.engine().clock().nowUtc();
    if (ads) ads->RequestInterstitialAppOpen();
    return;
  }
  log::info("game enters foreground");
  const double away =
      std::chrono::duration<double>(page_.engine().clock().nowUtc() - page_.st.backgroundtTime).count();
  if (away > kAppOpenAfterSeconds && page_.st.userlevelno >= 0 && ads && ads->isAdSDKInitialized() &&
      ads->isAppOpenReady())
    showAppOpenBehindCover();
}

void FrameDuties::showAppOpenBehindCover() {
  setShown(pages_.splashPanel, true);
  Image* bar = pages_.loadingProgressIcImage.get();
  if (!bar) return;
  tween::fillAmount(*bar, 1.0f, kCoverSeconds).onComplete([page = Ref<GamePage>(&page_)] {
    if (!page) return;
    setShown(page->ui.pages.splashPanel, false);
    page->st.intersforapplicationpause = 1;
    auto* links = page->engine().findService<services::ServiceLinks>();
    if (links && links->ads) links->ads->showAppOpen();
  });
}

}  // namespace quill::game::shell
