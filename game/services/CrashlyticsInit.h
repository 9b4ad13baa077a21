#pragma once
// CrashlyticsInit: starts crash reporting, checks the analytics SDKs' dependencies and
// fetches the remote configuration: "database_easy" picks the level lists, and a key for
// each of the game's numbers tunes it (services/RemoteNumbers). The splash waits for
// isRemoteConfigInitialized (at most its 4 s).
//
// Ready means activated values: the flag goes to 1 only when a fetch succeeded and its
// values were activated, so the page reads what the server said. A fetch that failed, was
// cancelled or was throttled leaves it at 0 (and the configuration at its defaults or at
// the values an earlier run activated).
//
// Created in the splash scene as a root element; it survives the switch to the main scene.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/motion/SingletonComponent.h"
#include "game/services/ServiceLinks.h"
#include "sdk/Analytics.h"
#include "sdk/RemoteConfig.h"

namespace quill::services {

class CrashlyticsInit : public motion::SingletonComponent<CrashlyticsInit> {
 public:
  std::unique_ptr<Component> clone() const override { return std::make_unique<CrashlyticsInit>(); }

  int isRemoteConfigInitialized = 0;
  int isAnalyticsSDKInitialized = 0;

  void awake() override;
  void start() override;
  void onDestroy() override;

  // The fetch of the remote configuration (after a successful dependency check).
  void FetchDataAsync();

  // A value of the configuration in force (activated, else the defaults), else `fallback`.
  std::int64_t getLong(std::string_view key, std::int64_t fallback) const;
  // An activated value as the service holds it; none for a key it serves nothing for.
  std::optional<std::string> getServedText(std::string_view key) const;

  static constexpr const char* kDatabaseEasy = "database_easy";

 private:
  void dependenciesChecked(sdk::DependencyStatus status);
  void FetchComplete(sdk::FetchCompletion completion);
  sdk::RemoteConfig* remote() const;

  // The configuration as the page and the splash see it (ServiceLinks).
  class PageView final : public RemoteSettings {
   public:
    explicit PageView(CrashlyticsInit& c) : c_(c) {}
    bool isRemoteConfigInitialized() const override { return c_.isRemoteConfigInitialized == 1; }
    std::int64_t getLong(std::string_view key, std::int64_t fallback) const override { return c_.getLong(key, fallback); }
    std::optional<std::string> getServedText(std::string_view key) const override { return c_.getServedText(key); }

   private:
    CrashlyticsInit& c_;
  };
  PageView view_{*this};
};

}  // namespace quill::services
