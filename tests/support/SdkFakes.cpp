#include "tests/support/SdkFakes.h"

#include <memory>

#include "engine/Engine.h"
#include "game/services/SdkServices.h"
#include "game/services/ServiceLinks.h"
#include "sdk/MainThreadQueue.h"

namespace quill::test {

SdkFakes installSdkFakes(Engine& engine, bool adSettings) {
  auto& queue = engine.service<sdk::MainThreadQueue>();
  auto s = std::make_unique<services::SdkServices>();
  SdkFakes f;
  auto ads = std::make_unique<sdk::testing::FakeAds>(queue);
  f.ads = ads.get();
  s->ads = std::move(ads);
  auto analytics = std::make_unique<sdk::testing::RecordingAnalytics>(queue);
  f.analytics = analytics.get();
  s->analytics = std::move(analytics);
  auto attribution = std::make_unique<sdk::testing::RecordingAttribution>();
  f.attribution = attribution.get();
  s->attribution = std::move(attribution);
  auto remote = std::make_unique<sdk::testing::FakeRemoteConfig>(queue);
  f.remote = remote.get();
  s->remoteConfig = std::move(remote);
  auto reminders = std::make_unique<sdk::testing::FakeNotifications>();
  f.notifications = reminders.get();
  s->notifications = std::move(reminders);
  auto crash = std::make_unique<sdk::testing::FakeCrashReporting>();
  f.crash = crash.get();
  s->crashReporting = std::move(crash);
  s->sharing = std::make_unique<sdk::testing::FakeSharing>();
  engine.service<services::ServiceLinks>().share = s->sharing.get();
  if (adSettings) {
    s->sdkKey = "test-sdk-key";
    s->adUnits = {kBannerUnit, kInterstitialUnit, kAppOpenUnit, kRewardedUnit};
  }
  engine.setService(std::move(s));
  return f;
}

}  // namespace quill::test
