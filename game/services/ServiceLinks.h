#pragma once
// How the page and the splash reach the outside services: the ad wrapper, the remote
// configuration and the platform's share sheet register themselves here on the engine.
// Without them the game runs with no adverts and the configuration's defaults, the splash
// takes its full wait, and no share target counts as installed.
#include <cstdint>
#include <string_view>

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
  sdk::Sharing* share = nullptr;
};

}  // namespace quill::services
