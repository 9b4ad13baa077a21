#pragma once
// The game's two scenes on a test engine: a save of the level the test asks for in a
// fresh directory, the sdk fakes (or whatever services the test installs), the splash
// loaded with loadNow(0), frames of exactly 1/60 s and a fake wall clock that moves only
// when the test moves it (a stay in the background, say).
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "game/services/SdkServices.h"
#include "sdk/testing/FakeAds.h"
#include "sdk/testing/FakeServices.h"
#include "tests/sdk/TempDir.h"

namespace quill::game {
class GamePage;
}
namespace quill::services {
class Applovin;
class CrashlyticsInit;
}  // namespace quill::services

namespace quill::game::testing {

// The unit identifiers and key the fakes are set up with.
inline constexpr const char* kBannerUnit = "unit-banner";
inline constexpr const char* kInterstitialUnit = "unit-levelend";
inline constexpr const char* kAppOpenUnit = "unit-appopen";
inline constexpr const char* kRewardedUnit = "unit-rewarded";

struct SaveSetup {
  int level = 1;
  int coins = 200;
  int notification = 1;
  std::string language = "tr";
};

// The fakes installed by installFakes(), owned by the engine's SdkServices.
struct Fakes {
  sdk::testing::FakeAds* ads = nullptr;
  sdk::testing::RecordingAnalytics* analytics = nullptr;
  sdk::testing::RecordingAttribution* attribution = nullptr;
  sdk::testing::FakeRemoteConfig* remote = nullptr;
  sdk::testing::FakeNotifications* notifications = nullptr;
  sdk::testing::FakeCrashReporting* crash = nullptr;
};

class GameSession {
 public:
  static constexpr float kStep = 1.0f / 60.0f;

  explicit GameSession(LocalDateTime start = {2026, 3, 10, 10, 0, 0});
  // A session in a data directory the test keeps (a restart reuses it).
  GameSession(std::filesystem::path dataDir, LocalDateTime start);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Before start(): the save the splash finds.
  void writeSave(const SaveSetup& setup);
  // Before start(): the sdk fakes, with ad settings (key and the four units) unless
  // `adSettings` is false.
  Fakes installFakes(bool adSettings = true);

  // Registers the scenes and loads the splash.
  void start();
  // Frames until the main scene's page has run its first run (fails the test after `timeout`).
  void runUntilMainScene(double timeout = 6);
  void tick(int frames = 1);
  // ceil(seconds × 60) frames.
  void run(double seconds);
  // Frames until `done` holds, at most `timeout` seconds; whether it held.
  template <typename F>
  bool runUntil(F done, double timeout) {
    const int frames = static_cast<int>(std::ceil(timeout * 60));
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      tick();
    }
    return done();
  }
  // A tap on the centre of the element: down in one frame, up in the next.
  void tap(std::string_view name);
  void tap(Element& element);
  // Background for `seconds` (the wall clock jumps), then back.
  void background(double seconds);

  // Makes the element and every element above it active (what a flow of another part
  // would have shown).
  void reveal(std::string_view name);
  Element* find(std::string_view name);  // the first active-or-not element of that name in the loaded scenes
  bool shown(std::string_view name);
  GamePage& page();
  services::Applovin& ads();
  services::CrashlyticsInit& crashlytics();
  services::SdkServices& services();

  Engine& engine() { return *engine_; }
  FakeWallClock& clock() { return clock_; }
  const std::filesystem::path& dir() const { return dataDir_; }

 private:
  std::unique_ptr<sdk::testing::TempDir> ownDir_;
  std::filesystem::path dataDir_;
  FakeWallClock clock_;
  WallClock* previousClock_ = nullptr;
  std::unique_ptr<Engine> engine_;
};

}  // namespace quill::game::testing
