#pragma once
// The sdk fakes installed as the game's outside services (an engine's SdkServices), with
// ad settings: a key and the four units below.
//
//   test::SdkFakes fakes;
//   options.services = [&](Engine& e) { fakes = test::installSdkFakes(e); };
//   ...
//   fakes.ads->finishVideo(test::kRewardedUnit);
#include "sdk/testing/FakeAds.h"
#include "sdk/testing/FakeServices.h"

namespace quill {
class Engine;
}

namespace quill::test {

inline constexpr const char* kBannerUnit = "unit-banner";
inline constexpr const char* kInterstitialUnit = "unit-levelend";
inline constexpr const char* kAppOpenUnit = "unit-appopen";
inline constexpr const char* kRewardedUnit = "unit-rewarded";

// The fakes, owned by the engine's SdkServices.
struct SdkFakes {
  sdk::testing::FakeAds* ads = nullptr;
  sdk::testing::RecordingAnalytics* analytics = nullptr;
  sdk::testing::RecordingAttribution* attribution = nullptr;
  sdk::testing::FakeRemoteConfig* remote = nullptr;
  sdk::testing::FakeNotifications* notifications = nullptr;
  sdk::testing::FakeCrashReporting* crash = nullptr;
};

// `adSettings` false: no key and no units, so the ad SDK never starts.
SdkFakes installSdkFakes(Engine& engine, bool adSettings = true);

}  // namespace quill::test
