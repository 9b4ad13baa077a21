#pragma once
// How the page and the splash reach the ad wrapper and the remote configuration: `Applovin`
// and `CrashlyticsInit` register themselves here on the engine when they are created (in
// the splash scene; both survive the switch to the main scene). Without them the game runs
// with no adverts and the configuration's defaults, and the splash takes its full wait.
#include <cstdint>
#include <string_view>


namespace quill::services {

// The ad wrapper as the page sees it.
class AdService {
 public:
  virtual ~AdService() = default;
  // The ad SDK has reported that it is initialised.
  virtual bool initialized() const = 0;
  virtual bool isTablet() const = 0;
  virtual bool rewardedReady() const = 0;
  virtual bool appOpenReady() const = 0;
  virtual void RequestBanner() = 0;
  virtual void LoadInterstitial() = 0;
  virtual void LoadRewardedAd() = 0;
  virtual void RequestInterstitialAppOpen() = 0;
  virtual void showAppOpen() = 0;
  // The end of a normal level `level` (just completed, the saved level already advanced):
  // decides on an interstitial and leads on to the completion flow either way.
  virtual void levelEnded(int level) = 0;
  // The end of a daily puzzle: an interstitial if one is ready, then the daily flow.
  virtual void dailyPuzzleEnded() = 0;
  // The completion flow at once (no advert).
  virtual void startCompletionFlow() = 0;
};

// The remote configuration as the page and the splash see it.
class RemoteSettings {
 public:
  virtual ~RemoteSettings() = default;
  // A fetch succeeded and its values are active.
  virtual bool ready() const = 0;
  virtual std::int64_t getLong(std::string_view key, std::int64_t fallback) const = 0;
};

// An engine service: engine.service<ServiceLinks>().
struct ServiceLinks {
  AdService* ads = nullptr;
  RemoteSettings* remote = nullptr;
};

}  // namespace quill::services
