#include "tests/game/support/GameSession.h"

#include <gtest/gtest.h>

#include "engine/Assets.h"
#include "game/save/FirstStart.h"
#include "game/save/PosixFileSystem.h"
#include "game/save/SaveFile.h"
#include "game/services/Applovin.h"
#include "game/services/CrashlyticsInit.h"
#include "game/shell/GamePage.h"
#include "game/shell/GameScenes.h"
#include "game/shell/SceneLoader.h"
#include "sdk/MainThreadQueue.h"

namespace quill::game::testing {

GameSession::GameSession(LocalDateTime start) : GameSession({}, start) {}

GameSession::GameSession(std::filesystem::path dataDir, LocalDateTime start)
    : dataDir_(std::move(dataDir)), clock_(start), previousClock_(setWallClock(&clock_)) {
  if (dataDir_.empty()) {
    ownDir_ = std::make_unique<sdk::testing::TempDir>();
    dataDir_ = ownDir_->path();
  }
  engine_ = std::make_unique<Engine>();
  engine_->makeCurrent();
  engine_->setScreenSize(1080, 2340);
  engine_->service<AssetStore>();
}

GameSession::~GameSession() {
  engine_.reset();
  setWallClock(previousClock_);
}

void GameSession::writeSave(const SaveSetup& setup) {
  save::Database db = save::makeFirstStartDatabase(clock_.nowLocal());
  db.notification = setup.notification;
  db.userLanguage = setup.language;
  for (auto& user : db.userTable)
    if (user.language == setup.language) {
      user.level = setup.level;
      user.coin = setup.coins;
    }
  save::PosixFileSystem fs;
  save::SaveFile file(fs, dir().string());
  file.save(db);
}

Fakes GameSession::installFakes(bool adSettings) {
  auto& queue = engine_->service<sdk::MainThreadQueue>();
  auto s = std::make_unique<services::SdkServices>();
  Fakes f;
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
  if (adSettings) {
    s->sdkKey = "test-sdk-key";
    s->adUnits = {kBannerUnit, kInterstitialUnit, kAppOpenUnit, kRewardedUnit};
  }
  engine_->setService(std::move(s));
  return f;
}

void GameSession::start() {
  GameConfig config = defaultGameConfig(dir());
  registerGameScenes(*engine_, config);
  engine_->scenes().loadNow(kSplashSceneIndex);
}

void GameSession::runUntilMainScene(double timeout) {
  const bool up = runUntil(
      [] {
        const GamePage* p = GamePage::Exists() ? GamePage::Instance() : nullptr;
        return p && p->started();
      },
      timeout);
  ASSERT_TRUE(up) << "the main scene did not start within " << timeout << " s";
}

void GameSession::tick(int frames) {
  for (int i = 0; i < frames; ++i) engine_->tick(kStep);
}

void GameSession::run(double seconds) { tick(static_cast<int>(std::ceil(seconds * 60 - 1e-9))); }

void GameSession::tap(Element& element) {
  const auto corners = element.worldCorners();
  const float x = (corners[0].x + corners[2].x) / 2;
  const float y = (corners[0].y + corners[2].y) / 2;
  engine_->input().pointerDown(x, y);
  tick();
  engine_->input().pointerUp(x, y);
  tick();
}

void GameSession::tap(std::string_view name) {
  Element* e = find(name);
  ASSERT_NE(e, nullptr) << "no element " << name;
  tap(*e);
}

void GameSession::background(double seconds) {
  engine_->input().applicationFocus(false);
  engine_->input().applicationPause(true);
  tick();
  clock_.advance(std::chrono::seconds(static_cast<long long>(seconds)));
  engine_->input().applicationPause(false);
  engine_->input().applicationFocus(true);
  tick();
}

namespace {
Element* findIn(Element& e, std::string_view name) {
  if (e.name() == name) return &e;
  for (const auto& child : e.children())
    if (Element* found = findIn(*child, name)) return found;
  return nullptr;
}
}  // namespace

Element* GameSession::find(std::string_view name) {
  Element* found = nullptr;
  engine_->forEachRoot([&](Element& root) {
    found = findIn(root, name);
    return found == nullptr;
  });
  return found;
}

void GameSession::reveal(std::string_view name) {
  Element* e = find(name);
  ASSERT_NE(e, nullptr) << "no element " << name;
  for (; e; e = e->parent()) e->setActive(true);
  engine_->rebuildLayout();
}

bool GameSession::shown(std::string_view name) {
  Element* e = find(name);
  return e && e->activeInHierarchy();
}

GamePage& GameSession::page() { return *GamePage::Instance(); }
services::Applovin& GameSession::ads() { return *services::Applovin::Instance(); }
services::CrashlyticsInit& GameSession::crashlytics() { return *services::CrashlyticsInit::Instance(); }
services::SdkServices& GameSession::services() { return *services::sdkServices(*engine_); }

}  // namespace quill::game::testing
