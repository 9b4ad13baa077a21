#include "game/services/Applovin.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/save/SaveManager.h"
#include "game/services/RewardedOffers.h"
#include "game/services/SdkServices.h"
#include "game/shell/GamePage.h"
#include "game/shell/Screen.h"

namespace quill::services {

namespace {
const std::string kNoUnit;
}

Applovin::~Applovin() = default;

void Applovin::awake() {
  SetInstance();
  if (!element().parent()) engine().dontDestroyOnLoad(&element());
  // A service put there before (a test's stand-in) keeps its place.
  if (auto& links = engine().service<ServiceLinks>(); !links.ads) links.ads = &view_;
}

void Applovin::onDestroy() {
  if (auto* links = engine().findService<ServiceLinks>(); links && links->ads == &view_) links->ads = nullptr;
}

SdkServices* Applovin::services() const { return sdkServices(engine()); }

sdk::AdService* Applovin::sdk() const {
  SdkServices* s = services();
  return s ? s->ads.get() : nullptr;
}

game::GamePage* Applovin::page() const {
  return game::GamePage::Exists() ? game::GamePage::Instance() : nullptr;
}

const std::string& Applovin::getRewardedAdUnitId() const {
  const SdkServices* s = services();
  return s ? s->adUnits.rewarded : kNoUnit;
}

const std::string& Applovin::getAppOpenAdUnitId() const {
  const SdkServices* s = services();
  return s ? s->adUnits.appOpen : kNoUnit;
}

// --- subscriptions ---

void Applovin::onEnable() { subscribe(); }
void Applovin::onDisable() { unsubscribe(); }

void Applovin::subscribe() {
  unsubscribe();
  sdk::AdService* ads = sdk();
  if (!ads) return;
  const sdk::AdUnits& units = services()->adUnits;
  Ref<Applovin> self(this);
  // Each listener checks that the component still lives: the SDK may outlive it.
  auto bind = [&](auto& event, auto handler) {
    const auto id = event.addListener([self, handler](const auto&... args) {
      if (self) (self.get()->*handler)(args...);
    });
    unsubscribers_.push_back([&event, id] { event.removeListener(id); });
  };

  if (!units.interstitial.empty()) {
    auto& inter = ads->interstitial(units.interstitial);
    bind(inter.loaded, &Applovin::OnInterstitialLoadedEvent);
    bind(inter.loadFailed, &Applovin::OnInterstitialLoadFailedEvent);
    bind(inter.displayed, &Applovin::OnInterstitialDisplayedEvent);
    bind(inter.displayFailed, &Applovin::OnInterstitialAdFailedToDisplayEvent);
    bind(inter.clicked, &Applovin::OnInterstitialClickedEvent);
    bind(inter.hidden, &Applovin::OnInterstitialHiddenEvent);
    bind(inter.revenuePaid, &Applovin::OnAdRevenuePaidEvent);
  }
  if (!units.appOpen.empty()) {
    if (units.appOpen == units.interstitial) {
      log::error("ads: the app-open unit is the level-end unit; app-open adverts stay off (give each its own unit)");
    } else {
      auto& appOpen = ads->interstitial(units.appOpen);
      bind(appOpen.loaded, &Applovin::OnAppOpenLoadedEvent);
      bind(appOpen.loadFailed, &Applovin::OnAppOpenLoadFailedEvent);
      bind(appOpen.displayFailed, &Applovin::OnAppOpenFailedToDisplayEvent);
      bind(appOpen.hidden, &Applovin::OnAppOpenHiddenEvent);
      bind(appOpen.revenuePaid, &Applovin::OnAdRevenuePaidEvent);
    }
  }
  if (!units.rewarded.empty()) {
    auto& rewarded = ads->rewarded(units.rewarded);
    bind(rewarded.loaded, &Applovin::OnRewardedAdLoadedEvent);
    bind(rewarded.loadFailed, &Applovin::OnRewardedAdLoadFailedEvent);
    bind(rewarded.displayFailed, &Applovin::OnRewardedAdFailedToDisplayEvent);
    bind(rewarded.displayed, &Applovin::OnRewardedAdDisplayedEvent);
    bind(rewarded.hidden, &Applovin::OnRewardedAdHiddenEvent);
    bind(rewarded.rewardReceived, &Applovin::OnRewardedAdReceivedRewardEvent);
    bind(rewarded.clicked, &Applovin::OnRewardedAdClickedEvent);
    bind(rewarded.revenuePaid, &Applovin::OnAdRevenuePaidEvent);
  }
  if (!units.banner.empty()) {
    auto& banner = ads->banner(units.banner);
    bind(banner.revenuePaid, &Applovin::OnAdRevenuePaidEvent);
    bind(banner.loaded, &Applovin::OnBannerAdLoadedEvent);
  }
}

void Applovin::unsubscribe() {
  for (auto& undo : unsubscribers_) undo();
  unsubscribers_.clear();
}

// --- operations ---

void Applovin::InitializeSDK() {
  sdk::AdService* ads = sdk();
  if (!ads || services()->sdkKey.empty()) {
    log::info("ads: no SDK key in the service settings; the game runs without adverts");
    return;
  }
  // Re-subscribe in case the services were installed after this component was enabled.
  if (unsubscribers_.empty()) subscribe();
  ads->setSdkKey(services()->sdkKey);
  ads->initialize([self = Ref<Applovin>(this)] {
    if (!self) return;
    self->isAdSDKInitialized = 1;
    log::info("ads: the ad SDK is initialised");
  });
}

void Applovin::RequestBanner() {
  if (sdk::AdService* ads = sdk()) ads->createBanner(services()->adUnits.banner, sdk::BannerPosition::BottomCenter);
}

void Applovin::LoadInterstitial() {
  if (sdk::AdService* ads = sdk()) ads->loadInterstitial(services()->adUnits.interstitial);
}

void Applovin::RequestInterstitialAppOpen() {
  if (isAdSDKInitialized != 1) return;
  if (sdk::AdService* ads = sdk()) ads->loadInterstitial(getAppOpenAdUnitId());
}

void Applovin::LoadRewardedAd() {
  if (sdk::AdService* ads = sdk()) ads->loadRewarded(getRewardedAdUnitId());
}

bool Applovin::interstitialReady() const {
  const sdk::AdService* ads = sdk();
  return ads && ads->isInterstitialReady(services()->adUnits.interstitial);
}

bool Applovin::rewardedReady() const {
  const sdk::AdService* ads = sdk();
  return ads && ads->isRewardedReady(getRewardedAdUnitId());
}

bool Applovin::appOpenReady() const {
  const sdk::AdService* ads = sdk();
  const std::string& unit = getAppOpenAdUnitId();
  return ads && !unit.empty() && unit != services()->adUnits.interstitial && ads->isInterstitialReady(unit);
}

bool Applovin::isTablet() const {
  const sdk::AdService* ads = sdk();
  return ads && ads->isTablet();
}

void Applovin::showAppOpen() {
  if (sdk::AdService* ads = sdk()) ads->showInterstitial(getAppOpenAdUnitId());
}

Routine Applovin::showInterstitial() {
  co_await wait(2.0f);
  if (isAdSDKInitialized == 1 && interstitialReady()) {
    // The level goes on in the hidden or display-failed handler.
    levelEndOnScreen_ = true;
    sdk()->showInterstitial(services()->adUnits.interstitial);
    co_return;
  }
  startCompletionFlow();
}

void Applovin::ShowRewardedAd() {
  if (rewardedReady()) {
    rewardedOnScreen_ = true;
    sdk()->showRewarded(getRewardedAdUnitId());
  }
  adLeaveCheck = 1;
}

double Applovin::retryDelaySeconds(int attempt) const {
  const game::GamePage* p = page();
  return p ? p->numbers().adRetryDelay(attempt) : game::GameNumbers{}.adRetryDelay(attempt);
}

void Applovin::scheduleRetry(std::function<void(Applovin&)> load) {
  const double delay = retryDelaySeconds(retryAttempt);
  log::info("ads: load failed {} time(s) in a row; next try in {} s", retryAttempt, delay);
  invoke([self = Ref<Applovin>(this), load = std::move(load)] {
    if (self) load(*self);
  }, static_cast<float>(delay));
}

// --- the completion flow ---

void Applovin::startCompletionFlow() {
  if (game::GamePage* p = page()) startCompletionFlow(*p);
}

void Applovin::startCompletionFlow(game::GamePage& p) {
  // Only for the level that ended, still on the page: a player who went home from settings
  // during the advert's wait gets no panel over the home page.
  const auto& screen = p.screen();
  if (screen.page() != game::shell::Page::Level || screen.phase() != game::shell::LevelPhase::Ended) {
    log::info("ads: the level-end advert ended after its level was left; no completion panel");
    return;
  }
  // The flows run on the page, so they end with the page they animate.
  if (p.st.loadPlayType == "daily") p.DialogSuccessDailyPuzzle(kAfterAdvertDelay);
  else if (p.st.totallevel < p._savemanager->getUserLevel(p.st.user_language)) p.DialogSuccessSon(1);
  else p.DialogSuccess(kAfterAdvertDelay);
}

// --- level-end interstitial callbacks ---

void Applovin::OnInterstitialLoadedEvent(const sdk::AdInfo&) {
  retryAttempt = 0;
  if (game::GamePage* p = page()) p->ads.weHaveInters = 1;
}

void Applovin::OnInterstitialLoadFailedEvent(const std::string&, const sdk::AdError& error) {
  log::info("ads: the level-end advert did not load ({})", error.message);
  ++retryAttempt;
  if (game::GamePage* p = page()) p->ads.weHaveInters = 0;
  scheduleRetry([](Applovin& a) { a.LoadInterstitial(); });
}

void Applovin::OnInterstitialDisplayedEvent(const sdk::AdInfo&) {}
void Applovin::OnInterstitialClickedEvent(const sdk::AdInfo&) {}

// Hidden or failed to show: the level goes on, once, however many of the two arrive.
void Applovin::levelEndAdvertEnded() {
  const bool waiting = levelEndOnScreen_;
  levelEndOnScreen_ = false;
  if (waiting) startCompletionFlow();
  else log::info("ads: a level-end advert ended that no level was waiting for");
  if (game::GamePage* p = page()) p->ads.weHaveInters = 0;
  LoadInterstitial();
}

void Applovin::OnInterstitialHiddenEvent(const sdk::AdInfo&) { levelEndAdvertEnded(); }

void Applovin::OnInterstitialAdFailedToDisplayEvent(const sdk::AdInfo&, const sdk::AdError& error) {
  log::info("ads: the level-end advert could not be shown ({}); the level goes on", error.message);
  levelEndAdvertEnded();
}

// --- app-open callbacks ---

void Applovin::OnAppOpenLoadedEvent(const sdk::AdInfo&) { retryAttempt = 0; }

void Applovin::OnAppOpenLoadFailedEvent(const std::string&, const sdk::AdError& error) {
  log::info("ads: the app-open advert did not load ({})", error.message);
  ++retryAttempt;
  scheduleRetry([](Applovin& a) { a.RequestInterstitialAppOpen(); });
}

void Applovin::endAppOpenAttempt() {
  if (game::GamePage* p = page()) p->ads.intersforapplicationpause = 0;
  RequestInterstitialAppOpen();
}

void Applovin::OnAppOpenHiddenEvent(const sdk::AdInfo&) { endAppOpenAttempt(); }

void Applovin::OnAppOpenFailedToDisplayEvent(const sdk::AdInfo&, const sdk::AdError& error) {
  log::info("ads: the app-open advert could not be shown ({})", error.message);
  endAppOpenAttempt();
}

// --- rewarded callbacks ---

void Applovin::OnRewardedAdLoadedEvent(const sdk::AdInfo&) { retryAttempt = 0; }

void Applovin::OnRewardedAdLoadFailedEvent(const std::string&, const sdk::AdError& error) {
  log::info("ads: the rewarded video did not load ({})", error.message);
  ++retryAttempt;
  scheduleRetry([](Applovin& a) { a.LoadRewardedAd(); });
}

void Applovin::OnRewardedAdFailedToDisplayEvent(const sdk::AdInfo&, const sdk::AdError& error) {
  log::info("ads: the rewarded video could not be shown ({}); nothing is paid", error.message);
  rewardedOnScreen_ = false;
  if (game::GamePage* p = page()) p->rewardedOffers().videoFailedToShow();
  LoadRewardedAd();
}

void Applovin::OnRewardedAdDisplayedEvent(const sdk::AdInfo&) {}
void Applovin::OnRewardedAdClickedEvent(const sdk::AdInfo&) {}

void Applovin::OnRewardedAdReceivedRewardEvent(const sdk::AdInfo&) {
  game::GamePage* p = page();
  if (!p) {
    log::warning("ads: a reward arrived with no game page to pay it; nothing is paid");
    return;
  }
  p->rewardedOffers().rewardReceived();
}

void Applovin::OnRewardedAdHiddenEvent(const sdk::AdInfo&) {
  rewardedOnScreen_ = false;
  if (game::GamePage* p = page()) p->rewardedOffers().videoClosed();
}

// --- banner ---

void Applovin::OnBannerAdLoadedEvent(const sdk::AdInfo&) {
  if (isBannerShowing) return;
  if (sdk::AdService* ads = sdk()) ads->showBanner(services()->adUnits.banner);
  isBannerShowing = true;
}

// --- revenue ---

void Applovin::OnAdRevenuePaidEvent(const sdk::AdInfo& info) {
  SdkServices* s = services();
  if (!s) return;
  if (s->analytics) {
    s->analytics->logEvent("custom_ad_impression", {
                                                       {"ad_platform", kMediationPlatform},
                                                       {"ad_source", info.networkName},
                                                       {"ad_unit_name", info.adUnitIdentifier},
                                                       {"ad_format", info.placement},
                                                       {"value", info.revenue},
                                                       {"currency", "USD"},
                                                   });
  }
  if (s->attribution) s->attribution->logAdRevenue({info.networkName, kMediationNetwork, info.revenue, "USD", {}});
}

}  // namespace quill::services
