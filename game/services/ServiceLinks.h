#pragma once
// How the page and the splash reach the outside services: the ad wrapper, the remote
// configuration, the analytics and attribution sinks and the platform's share sheet
// register themselves here on the engine. Without them the game runs with no adverts, the
// configuration's defaults and no telemetry, the splash takes its full wait, and no share
// target counts as installed.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sdk/Sharing.h"

namespace quill::services {

// The ad wrapper as the page sees it.
class AdService {
 public:
  virtual ~AdService() = default;
  virtual bool isAdSDKInitialized() const = 0;
  virtual bool isTablet() const = 0;
  virtual bool isRewardedReady() const = 0;
  virtual bool isAppOpenReady() const = 0;
  virtual void RequestBanner() = 0;
  virtual void LoadInterstitial() = 0;
  virtual void LoadRewardedAd() = 0;
  virtual void RequestInterstitialAppOpen() = 0;
  virtual void showAppOpen() = 0;
  // Shows the rewarded video; its reward and close callbacks come back through the
  // rewarded-video flow. Not ready: nothing is shown.
  virtual void ShowRewardedAd() {}
  // The level-end interstitial: whether one is loaded, and showing it. `closed` runs once,
  // when the advert is hidden or fails to show (an SDK without the format closes at once).
  virtual bool isInterstitialReady() const { return false; }
  virtual void showInterstitial(std::function<void()> closed) {
    if (closed) closed();
  }
};

// Where analytics events go (the analytics SDK as the game sees it).
class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;
  // The SDK's predefined level-up event with its level and score parameters.
  virtual void logLevelUp(std::int64_t level, std::int64_t score) = 0;
  // An event with one named integer parameter.
  virtual void logEvent(std::string_view name, std::string_view parameter, std::int64_t value) = 0;
};

// Where attribution events go (the attribution SDK as the game sees it).
class AttributionSink {
 public:
  virtual ~AttributionSink() = default;
  virtual void sendEvent(std::string_view name, const std::vector<std::pair<std::string, std::string>>& values) = 0;
};

// The remote configuration as the page and the splash see it.
class RemoteSettings {
 public:
  virtual ~RemoteSettings() = default;
  // A fetch completed and its values are active.
  virtual bool isRemoteConfigInitialized() const = 0;
  virtual std::int64_t getLong(std::string_view key, std::int64_t fallback) const = 0;
};

// An engine service: engine.service<ServiceLinks>().
struct ServiceLinks {
  AdService* ads = nullptr;
  RemoteSettings* remote = nullptr;
  AnalyticsSink* analytics = nullptr;      // none: no analytics event is sent
  AttributionSink* attribution = nullptr;  // none: no attribution event is sent
  sdk::Sharing* share = nullptr;           // none: no share target counts as installed
};

}  // namespace quill::services
