#include "game/shell/FrameDuties.h"

#include <chrono>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/tween/ElementTweens.h"
#include "game/play/KeyboardPlay.h"
#include "game/services/ServiceLinks.h"
#include "game/shell/GamePage.h"
#include "game/shell/Screen.h"
#include "game/shell/SceneHelpers.h"

namespace quill::game::shell {

FrameDuties::FrameDuties(GamePage& page) : page_(page), pages_(page.ui.pages), hints_(page.ui.hints) {
  page.screen().own(Layer::Cover, *this);
}

void FrameDuties::closeLayer(Layer) { setShown(pages_.splashPanel, false); }

void FrameDuties::frameStep(float dt) {
  tutorialHand(dt);
  bannerStart();
  watchVideoCheck(dt);
  idleNudge();
  page_.keyboardPlay().frameStep();
  if (page_.engine().input().backKeyDown()) page_.screen().back();
}

void FrameDuties::levelStarted() { startTime = page_.engine().time(); }

void FrameDuties::tutorialHand(float dt) {
  tempTimeforHand += dt;
  if (tempTimeforHand <= kHandReplaySeconds) return;
  tempTimeforHand = 0;
  page_.replayTutorialHand();
}

void FrameDuties::bannerStart() {
  auto* links = page_.engine().findService<services::ServiceLinks>();
  services::AdService* ads = links ? links->ads : nullptr;
  if (page_.ads.bannershow != 0 || page_.st.userlevelno < page_.numbers().noAdsLevel || !ads || !ads->isAdSDKInitialized())
    return;
  page_.ads.bannershow = 1;
  ads->RequestBanner();
  ads->LoadInterstitial();
  ads->LoadRewardedAd();
  if (page_.st.userlevelno >= page_.numbers().interstitialFromLevel) page_.ads.weHaveInters = 1;
}

void FrameDuties::watchVideoCheck(float dt) {
  tempTime += dt;
  if (tempTime <= kVideoCheckSeconds) return;
  tempTime = 0;
  const Screen& screen = page_.screen();
  if (screen.isUp(Layer::Settings) || screen.page() == Page::Home || screen.page() == Page::Calendar) return;
  if (page_.st.userlevelno > 3 && page_.adsInitialized() && !page_.rewardedReady())
    setShown(hints_.gamePageWatchVideoButton, false);
}

void FrameDuties::idleNudge() {
  const double now = page_.engine().time();
  elapsedTime = now - startTime;
  const Screen& screen = page_.screen();
  if (screen.page() != Page::Level || screen.isUp(Layer::Settings) || screen.isUp(Layer::BucketList)) return;
  if (elapsedTime <= kIdleNudgeSeconds) return;
  startTime = now;
  const Ref<Button>& button = hintsira ? hints_.searchButton : hints_.arrowButton;
  if (button) tween::shakePosition(button->element(), 1.0f, Vec3{30, 0, 0}, 15, 0, true);
  hintsira = !hintsira;
}

void FrameDuties::backgroundChange(bool paused) {
  auto* links = page_.engine().findService<services::ServiceLinks>();
  services::AdService* ads = links ? links->ads : nullptr;
  if (paused) {
    log::info("game enters background");
    page_.ads.backgroundtTime = page_.engine().clock().nowUtc();
    if (ads) ads->RequestInterstitialAppOpen();
    return;
  }
  log::info("game enters foreground");
  const double away =
      std::chrono::duration<double>(page_.engine().clock().nowUtc() - page_.ads.backgroundtTime).count();
  if (away > page_.numbers().appOpenAfterSeconds && page_.st.userlevelno >= 0 && ads && ads->isAdSDKInitialized() &&
      ads->isAppOpenReady())
    showAppOpenBehindCover();
}

void FrameDuties::showAppOpenBehindCover() {
  Image* bar = pages_.loadingProgressIcImage.get();
  if (!bar || !page_.screen().open(Layer::Cover)) return;
  setShown(pages_.splashPanel, true);
  tween::fillAmount(*bar, 1.0f, kCoverSeconds).onComplete([page = Ref<GamePage>(&page_)] {
    if (!page) return;
    setShown(page->ui.pages.splashPanel, false);
    page->screen().closed(Layer::Cover);
    page->ads.intersforapplicationpause = 1;
    auto* links = page->engine().findService<services::ServiceLinks>();
    if (links && links->ads) links->ads->showAppOpen();
  });
}

}  // namespace quill::game::shell
