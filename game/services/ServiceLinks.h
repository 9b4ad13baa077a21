#pragma once
// How the page and the splash reach the outside services: `Applovin` and `CrashlyticsInit`
// register views of themselves here on the engine when they are created (a stand-in a test
// put there first keeps its place), and the services' installer puts the platform's share
// sheet here. Without them the game runs with no adverts and the configuration's defaults,
// the splash takes its full wait, and no share target counts as installed.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/services/RemoteNumbers.h"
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
};

// The remote configuration as the page and the splash see it.
class RemoteSettings {
 public:
  virtual ~RemoteSettings() = default;
  // A fetch succeeded and its values are active.
  virtual bool isRemoteConfigInitialized() const = 0;
  virtual std::int64_t getLong(std::string_view key, std::int64_t fallback) const = 0;
  // The activated value of `key` as text; none where the configuration serves nothing.
  virtual std::optional<std::string> getServedText(std::string_view /*key*/) const { return std::nullopt; }
};

// An engine service: engine.service<ServiceLinks>().
struct ServiceLinks {
  AdService* ads = nullptr;
  RemoteSettings* remote = nullptr;
  sdk::Sharing* share = nullptr;  // none: no share target counts as installed
};

// What `remote` serves, for RemoteNumbers; nothing without one.
inline RemoteText servedBy(const RemoteSettings* remote) {
  if (!remote) return {};
  return [remote](std::string_view key) { return remote->getServedText(key); };
}

}  // namespace quill::services
