#pragma once
// Applovin: the one component through which the game talks to the ad mediation SDK. It
// initialises the SDK, shows the banner, loads and shows the level-end and the app-open
// interstitials and the rewarded videos, retries failed loads with a growing delay (one
// counter shared by every unit), leads on to the level-completion flows after a level-end
// advert, hands rewarded-video outcomes to the offers, and reports every impression's
// revenue to analytics and attribution.
//
// The two interstitial units keep separate handlers: an app-open "loaded" never marks the
// level-end advert as loaded, and an app-open failure retries the app-open unit.
//
// Created in the splash scene as a root element, so it survives the switch to the main
// scene; the splash calls InitializeSDK at its set-up. Every SDK callback arrives later,
// on the main thread (the SDK's pump), never inside the call that caused it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "game/motion/SingletonComponent.h"
#include "game/services/ServiceLinks.h"
#include "sdk/Ads.h"

namespace quill::game {
class GamePage;
}

namespace quill::services {

struct SdkServices;

class Applovin : public motion::SingletonComponent<Applovin> {
 public:
  Applovin() = default;
  ~Applovin() override;
  // Never copied from a template; a copy starts fresh.
  std::unique_ptr<Component> clone() const override { return std::make_unique<Applovin>(); }

  // --- state ---
  int isAdSDKInitialized = 0;
  bool isBannerShowing = false;
  int retryAttempt = 0;  // consecutive load failures, shared by every unit
  int adLeaveCheck = 0;  // 1 once a rewarded video was asked to show; 2 once its reward arrived

  // --- lifecycle ---
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  // --- operations ---
  void InitializeSDK();
  void RequestBanner();
  void LoadInterstitial();
  void RequestInterstitialAppOpen();
  void LoadRewardedAd();
  // Waits 2 s, then shows the level-end advert when it is ready, else goes straight on to
  // the completion flow.
  Routine showInterstitial();
  // Shows the rewarded video when one is ready; marks the attempt in any case.
  void ShowRewardedAd();
  // True while a rewarded video that was shown has not closed yet.
  bool rewardedOnScreen() const { return rewardedOnScreen_; }

  const std::string& getRewardedAdUnitId() const;
  const std::string& getAppOpenAdUnitId() const;

  bool isTablet() const;
  bool rewardedReady() const;
  bool appOpenReady() const;
  bool interstitialReady() const;
  void showAppOpen();
  // The completion flow after an advert (or after none was ready).
  void startCompletionFlow();
  static void startCompletionFlow(game::GamePage& page);
  static constexpr float kAfterAdvertDelay = 0.2f;

  // The delay before retry n (n ≥ 1) of a failed load, by the game's numbers' ladder: 2, 4,
  // 8, 16, 32, then 64 s.
  double retryDelaySeconds(int attempt) const;

  // --- SDK callbacks: the level-end interstitial ---
  void OnInterstitialLoadedEvent(const sdk::AdInfo& info);
  void OnInterstitialLoadFailedEvent(const std::string& unit, const sdk::AdError& error);
  void OnInterstitialDisplayedEvent(const sdk::AdInfo& info);
  void OnInterstitialAdFailedToDisplayEvent(const sdk::AdInfo& info, const sdk::AdError& error);
  void OnInterstitialClickedEvent(const sdk::AdInfo& info);
  void OnInterstitialHiddenEvent(const sdk::AdInfo& info);
  // --- the app-open interstitial ---
  void OnAppOpenLoadedEvent(const sdk::AdInfo& info);
  void OnAppOpenLoadFailedEvent(const std::string& unit, const sdk::AdError& error);
  void OnAppOpenFailedToDisplayEvent(const sdk::AdInfo& info, const sdk::AdError& error);
  void OnAppOpenHiddenEvent(const sdk::AdInfo& info);
  // --- rewarded ---
  void OnRewardedAdLoadedEvent(const sdk::AdInfo& info);
  void OnRewardedAdLoadFailedEvent(const std::string& unit, const sdk::AdError& error);
  void OnRewardedAdFailedToDisplayEvent(const sdk::AdInfo& info, const sdk::AdError& error);
  void OnRewardedAdDisplayedEvent(const sdk::AdInfo& info);
  void OnRewardedAdHiddenEvent(const sdk::AdInfo& info);
  void OnRewardedAdReceivedRewardEvent(const sdk::AdInfo& info);
  void OnRewardedAdClickedEvent(const sdk::AdInfo& info);
  // --- banner ---
  void OnBannerAdLoadedEvent(const sdk::AdInfo& info);
  // --- every format ---
  void OnAdRevenuePaidEvent(const sdk::AdInfo& info);

  // What "ad_platform" and the attribution report name as the mediation platform.
  static constexpr const char* kMediationPlatform = "AppLovin";
  static constexpr const char* kMediationNetwork = "applovin";

 private:
  sdk::AdService* sdk() const;
  SdkServices* services() const;
  game::GamePage* page() const;
  void subscribe();
  void unsubscribe();
  void scheduleRetry(std::function<void(Applovin&)> load);
  void endAppOpenAttempt();
  void levelEndAdvertEnded();

  // The wrapper as the page and the splash see it (ServiceLinks).
  class PageView final : public AdService {
   public:
    explicit PageView(Applovin& a) : a_(a) {}
    bool isAdSDKInitialized() const override { return a_.isAdSDKInitialized == 1; }
    bool isTablet() const override { return a_.isTablet(); }
    bool isRewardedReady() const override { return a_.rewardedReady(); }
    bool isAppOpenReady() const override { return a_.appOpenReady(); }
    void RequestBanner() override { a_.RequestBanner(); }
    void LoadInterstitial() override { a_.LoadInterstitial(); }
    void LoadRewardedAd() override { a_.LoadRewardedAd(); }
    void RequestInterstitialAppOpen() override { a_.RequestInterstitialAppOpen(); }
    void showAppOpen() override { a_.showAppOpen(); }

   private:
    Applovin& a_;
  };
  PageView view_{*this};
  std::vector<std::function<void()>> unsubscribers_;
  bool rewardedOnScreen_ = false;
  bool levelEndOnScreen_ = false;  // shown by showInterstitial, not yet hidden or failed
};

}  // namespace quill::services
