#pragma once
// The outside services the game talks to, as one engine service: the app installs the
// desktop implementations (tests install fakes) before the splash scene loads, and the
// game's wrappers (Applovin, CrashlyticsInit, the telemetry holders, Notify) take what they
// need from here. Any of them may be missing: the game then runs without it (no adverts,
// the configuration's defaults, no events, no reminders), and never waits for it.
//
// The ad settings (SDK key, unit identifiers) are deployment settings: they come from the
// service settings, never from code, and are never logged.
#include <memory>
#include <string>
#include <vector>

#include "sdk/Ads.h"
#include "sdk/Analytics.h"
#include "sdk/Attribution.h"
#include "sdk/CrashReporting.h"
#include "sdk/Notifications.h"
#include "sdk/RemoteConfig.h"
#include "sdk/Settings.h"
#include "sdk/Sharing.h"

namespace quill {
class Engine;
}

namespace quill::services {

struct SdkServices {
  std::unique_ptr<sdk::AdService> ads;
  std::unique_ptr<sdk::Analytics> analytics;
  std::unique_ptr<sdk::Attribution> attribution;
  std::unique_ptr<sdk::RemoteConfig> remoteConfig;
  std::unique_ptr<sdk::CrashReporting> crashReporting;
  std::unique_ptr<sdk::LocalNotifications> notifications;
  std::unique_ptr<sdk::Sharing> sharing;

  std::string sdkKey;
  sdk::AdUnits adUnits;

  // Objects the services above use and that must live as long as they do (an event store
  // shared by analytics and attribution, say). Destroyed after the services.
  std::vector<std::shared_ptr<void>> keepAlive;

  ~SdkServices() {
    // The services go first, newest first, then what they lean on.
    sharing.reset();
    notifications.reset();
    crashReporting.reset();
    remoteConfig.reset();
    attribution.reset();
    analytics.reset();
    ads.reset();
    while (!keepAlive.empty()) keepAlive.pop_back();
  }
};

// The engine's services, or null when the app installed none.
SdkServices* sdkServices(Engine& engine);
// The same through the current engine (for the static telemetry holders).
SdkServices* currentSdkServices();

}  // namespace quill::services
