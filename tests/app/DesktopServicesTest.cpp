// The game on the desktop services, as app/main builds them: the remote switch from a
// server on 127.0.0.1 picks the level lists, a dead or broken server leaves the defaults
// and the 4 s splash, events reach a collector once each across a restart with the
// collector down or failing at first, reminders land at 21:30 and go on return, and a
// malformed ads.json never blocks the start.
#include <gtest/gtest.h>
#include <simdjson.h>

#include <chrono>
#include <fstream>
#include <future>
#include <set>
#include <thread>

#include "app/DesktopServices.h"
#include "engine/Log.h"
#include "engine/ui/TextLabel.h"
#include "game/save/SaveManager.h"
#include "game/services/Applovin.h"
#include "game/services/CrashlyticsInit.h"
#include "game/shell/GamePage.h"
#include "game/shell/SceneLoader.h"
#include "game/text/Localizable.h"
#include "sdk/desktop/HouseAdNetwork.h"
#include "sdk/desktop/DesktopNotifications.h"
#include "sdk/desktop/DesktopRemoteConfig.h"
#include "sdk/desktop/DesktopTelemetry.h"
#include "tests/support/GameSession.h"
#include "tests/sdk/LocalHttpServer.h"
#include "tests/sdk/TempDir.h"

namespace quill::app {
namespace {

using sdk::testing::LocalHttpServer;
using sdk::testing::TempDir;
using namespace std::chrono_literals;

void writeFile(const std::filesystem::path& file, std::string_view text) { std::ofstream(file) << text; }

// Service settings for a data directory: adverts on (every load fills at once), and what
// the test adds.
sdk::ServiceSettings settingsFor(const std::filesystem::path& dir) {
  writeFile(dir / "ads.json", R"({"initDelay": 0, "banner": {"latency": 0.2, "refresh": 0},
                                   "interstitial": {"latency": 0.2}, "rewarded": {"latency": 0.2}})");
  sdk::ServiceSettings s;
  s.sdkKey = "desktop-test-key";
  s.adUnits = {"house-banner", "house-levelend", "house-appopen", "house-rewarded"};
  s.adNetworkFile = dir / "ads.json";
  s.remoteConfigTimeoutSeconds = 2;
  return s;
}

// The game on the desktop services in `dir` (kept between runs); a save at `level` is
// written when the directory has none.
struct DesktopGame {
  DesktopServiceHandles handles;
  std::unique_ptr<test::GameSession> game;
  DesktopGame(const std::filesystem::path& dir, const sdk::ServiceSettings& settings, int level,
              LocalDateTime now = {2027, 2, 10, 10, 0, 0}, bool backgroundUpload = false) {
    test::GameSessionOptions o;
    o.start = now;
    o.saveDirectory = dir;
    o.fresh = std::filesystem::exists(dir / "Users_v1.dat");
    o.level = level;
    o.services = [this, settings, dir, backgroundUpload](Engine& e) {
      handles = installDesktopServices(e, settings, dir, {.backgroundUpload = backgroundUpload});
    };
    game = std::make_unique<test::GameSession>(o);
  }
  Engine& engine() { return game->engine; }
  script::ScriptSession& play() { return game->play; }
  game::GamePage& page() { return game->page(); }
  services::Applovin& ads() { return *services::Applovin::Instance(); }
  services::CrashlyticsInit& crashlytics() { return *services::CrashlyticsInit::Instance(); }
  void frame() { play().wait(1.0 / 60); }
  void reveal(std::string_view name) {
    for (Element* e = &play().element(name); e; e = e->parent()) e->setActive(true);
    engine().rebuildLayout();
  }
  // Frames until the main scene is up, with a little real time between them while the
  // remote configuration's worker (HTTP) has not answered; the game time the splash took.
  double splashSeconds() {
    auto settled = [this] {
      return crashlytics().isRemoteConfigInitialized == 1 ||
             handles.remoteConfig->lastFetchInfo().status == sdk::LastFetchStatus::Failure;
    };
    while (engine().scenes().activeName() != game::kMainSceneName && engine().time() < 6) {
      frame();
      if (!settled()) std::this_thread::sleep_for(20ms);
    }
    const double t = engine().time();
    game->waitForPage();
    return t;
  }
};

TEST(DesktopServices, TheRemoteSwitchFromALocalServerLoadsTheEasyLists) {
  TempDir dir;
  LocalHttpServer server([](const std::string&, const std::string&, const std::string&) {
    return LocalHttpServer::with(200, R"({"database_easy": 1})");
  });
  sdk::ServiceSettings settings = settingsFor(dir.path());
  settings.remoteConfigUrl = server.url("/config");
  DesktopGame s(dir.path(), settings, 5);

  EXPECT_LT(s.splashSeconds(), 0.5) << "both services ready: the short bar";
  EXPECT_EQ(s.crashlytics().isRemoteConfigInitialized, 1);
  EXPECT_EQ(s.page().st.DatabaseEasyValue, 1);
  EXPECT_EQ(s.page().st.totallevel, 1500) << "the easy list";
}

TEST(DesktopServices, ADeadOrBrokenServerLeavesTheDefaultsAndTheFullSplash) {
  struct Case {
    const char* what;
    int status;
    const char* body;
    const char* logged;
  };
  const Case cases[] = {
      {"dead server", 0, "", "failed"},
      {"HTTP 500", 500, "{}", "500"},
      {"malformed document", 200, "{\"database_easy\": ", "failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    LocalHttpServer server([&](const std::string&, const std::string&, const std::string&) {
      return LocalHttpServer::with(c.status, c.body);
    });
    sdk::ServiceSettings settings = settingsFor(dir.path());
    settings.remoteConfigUrl = c.status == 0 ? sdk::testing::deadAddress("/config") : server.url("/config");
    log::Capture capture;
    DesktopGame s(dir.path(), settings, 5);

    EXPECT_GE(s.splashSeconds(), 4.0) << "never blocked, never early";
    EXPECT_EQ(s.crashlytics().isRemoteConfigInitialized, 0);
    EXPECT_EQ(s.page().st.DatabaseEasyValue, 0);
    EXPECT_EQ(s.page().st.totallevel, 2000) << "the normal list";
    EXPECT_TRUE(capture.contains("Fetch encountered an error."));
    EXPECT_TRUE(capture.contains(c.logged));
  }
}

// The ids of the events a collector received, in order.
std::vector<std::string> receivedIds(const LocalHttpServer& server) {
  std::vector<std::string> ids;
  simdjson::dom::parser parser;
  for (const std::string& body : server.bodies()) {
    simdjson::dom::element doc;
    if (parser.parse(body).get(doc)) continue;
    simdjson::dom::array events;
    if (doc["events"].get(events)) continue;
    for (simdjson::dom::element e : events) ids.emplace_back(std::string_view(e["id"].get_string().value()));
  }
  return ids;
}

std::vector<std::string> loggedIds(const std::filesystem::path& dir) {
  std::vector<std::string> ids;
  std::ifstream in(dir / "events.jsonl");
  simdjson::dom::parser parser;
  for (std::string line; std::getline(in, line);)
    ids.emplace_back(std::string_view(parser.parse(line)["id"].get_string().value()));
  return ids;
}

TEST(DesktopServices, EventsReachTheCollectorOnceEachAcrossARestart) {
  TempDir dir;
  sdk::ServiceSettings settings = settingsFor(dir.path());
  {
    // First run: the collector is down.
    settings.collectorUrl = sdk::testing::deadAddress("/events");
    DesktopGame s(dir.path(), settings, 12);
    s.splashSeconds();
    s.play().wait(1);  // the banner loads and is shown: an impression
    EXPECT_TRUE(s.handles.events->upload().failed);
  }
  const std::size_t firstRun = loggedIds(dir.path()).size();
  ASSERT_GE(firstRun, 2u) << "the banner's revenue event and report";

  // Second run: the collector answers 500 at first, then takes them.
  int status = 500;
  LocalHttpServer collector([&](const std::string&, const std::string&, const std::string&) {
    return LocalHttpServer::with(status, "{}");
  });
  settings.collectorUrl = collector.url("/events");
  DesktopGame s(dir.path(), settings, 12);
  s.splashSeconds();
  s.play().wait(1);
  EXPECT_TRUE(s.handles.events->upload().failed);
  status = 200;
  EXPECT_FALSE(s.handles.events->upload().failed);
  EXPECT_EQ(s.handles.events->upload().sent, 0u) << "nothing is left to send";

  const std::vector<std::string> logged = loggedIds(dir.path());
  ASSERT_GT(logged.size(), firstRun);
  std::vector<std::string> received = receivedIds(collector);
  // The refused batch of the 500 answer came back again; what the collector kept is the
  // accepted batch: every event once, in the order they were made.
  const std::vector<std::string> accepted(received.end() - static_cast<long>(logged.size()), received.end());
  EXPECT_EQ(accepted, logged);
  EXPECT_EQ(std::set<std::string>(accepted.begin(), accepted.end()).size(), logged.size()) << "no event twice";
}

// The back key on the home page quits; the game ends (its engine and services go, as
// quillmere's main ends them) without waiting for a collector that took the upload and
// never answers, nor for a configuration server that is slow. The events stay queued.
TEST(DesktopServices, TheBackKeyOnTheHomePageEndsTheGameWhateverTheNetworkDoes) {
  TempDir dir;
  LocalHttpServer stalled([](auto&, auto&, auto&) { return LocalHttpServer::holding(); });
  sdk::ServiceSettings settings = settingsFor(dir.path());
  settings.collectorUrl = stalled.url("/events");
  settings.remoteConfigUrl = stalled.url("/config");
  settings.remoteConfigTimeoutSeconds = 60;
  auto s = std::make_unique<DesktopGame>(dir.path(), settings, 5, LocalDateTime{2027, 2, 10, 10, 0, 0}, true);
  s->game->waitForPage();
  s->play().waitUntilShown("homePagePanel", 5);
  s->handles.events->record("analytics", "before_quit", "");
  ASSERT_TRUE(stalled.waitForRequests(2)) << "the game asked neither the collector nor the configuration";
  s->play().back();
  ASSERT_TRUE(s->engine().quitRequested());
  auto gone = std::async(std::launch::async, [&] { s.reset(); });
  const bool prompt = gone.wait_for(3s) == std::future_status::ready;
  stalled.release();
  gone.wait();
  EXPECT_TRUE(prompt) << "the game's end waited for the network";
  std::ifstream outbox(dir / "outbox.jsonl");
  std::string line;
  int queued = 0;
  while (std::getline(outbox, line)) queued += line.find("before_quit") != std::string::npos;
  EXPECT_EQ(queued, 1);
}

TEST(DesktopServices, RemindersLandAtTwentyOneThirtyAndGoOnReturn) {
  struct Case {
    LocalDateTime leave;
    LocalDateTime first;
  };
  const Case cases[] = {
      {{2027, 2, 10, 10, 0, 0}, {2027, 2, 11, 21, 30, 0}},
      {{2027, 2, 10, 21, 29, 30}, {2027, 2, 11, 21, 29, 30}},
      {{2027, 2, 10, 22, 0, 0}, {2027, 2, 12, 21, 30, 0}},
  };
  auto seconds = [](const WallClock& clock) {
    return std::chrono::duration_cast<std::chrono::seconds>(clock.nowUtc().time_since_epoch()).count();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.leave.hour << ":" << c.leave.minute << ":" << c.leave.second);
    TempDir dir;
    // The game starts a little before, and the player leaves at that time (within a frame).
    const std::int64_t leaveAt = seconds(FakeWallClock(c.leave));
    FakeWallClock start(c.leave);
    start.advance(std::chrono::seconds(-10));
    DesktopGame s(dir.path(), settingsFor(dir.path()), 5, start.nowLocal());
    s.splashSeconds();
    while (seconds(s.play().clock()) < leaveAt) s.frame();
    s.engine().input().applicationPause(true);
    s.frame();
    const auto& pending = s.handles.notifications->pending();
    ASSERT_EQ(pending.size(), 2u);
    const std::int64_t first = seconds(FakeWallClock(c.first));
    // Whole minutes from the leaving moment: at most 59 s before the table's time.
    EXPECT_LE(pending[0].fireAt, first);
    EXPECT_GT(pending[0].fireAt, first - 60);
    EXPECT_EQ(pending[0].repeatMinutes, 0);
    EXPECT_EQ(pending[1].fireAt, pending[0].fireAt + 24 * 3600);
    EXPECT_EQ(pending[1].repeatMinutes, 1440);

    s.engine().input().applicationPause(false);
    s.frame();
    EXPECT_TRUE(s.handles.notifications->pending().empty());
  }
}

TEST(DesktopServices, AHouseVideoClosedEarlyPaysNothingAndOneWatchedToTheEndPaysOnce) {
  TempDir dir;
  sdk::ServiceSettings settings = settingsFor(dir.path());
  writeFile(dir.path() / "ads.json", R"({"initDelay": 0, "rewarded": {"latency": 0.2, "duration": 5}})");
  DesktopGame s(dir.path(), settings, 12);
  s.splashSeconds();
  s.play().wait(1);
  s.play().tap("startButton");
  s.play().wait(1);
  auto coins = [&] { return s.page()._savemanager->getUserCoin("tr"); };
  sdk::HouseAdOverlay& overlay = s.handles.ads->overlay();

  s.play().waitUntilShown("gamePageWatchVideoButton", 35);  // after its first pause
  s.play().wait(0.5);
  s.play().tap("gamePageWatchVideoButton");
  s.frame();
  ASSERT_TRUE(overlay.fullscreenShowing());
  s.play().tap("gamePageWatchVideoButton");  // the video takes every tap
  s.play().wait(2);
  overlay.tapClose();
  s.play().wait(0.5);
  EXPECT_FALSE(overlay.fullscreenShowing());
  EXPECT_EQ(coins(), 200);
  EXPECT_EQ(s.play().element("warningText").get<TextLabel>()->text(), text::Localizable::getString("skippedvideo", "tr"));

  s.play().waitUntilShown("gamePageWatchVideoButton", 45);  // after its pause
  s.play().wait(0.5);
  s.play().tap("gamePageWatchVideoButton");
  s.play().wait(5.5);
  overlay.tapClose();
  s.play().wait(0.5);
  EXPECT_EQ(coins(), 225);
}

TEST(DesktopServices, AMalformedAdsFileIsNamedAndTheGameStartsOnTheDefaults) {
  TempDir dir;
  sdk::ServiceSettings settings = settingsFor(dir.path());
  writeFile(dir.path() / "ads.json", "{\"initDelay\": ");
  log::Capture capture;
  DesktopGame s(dir.path(), settings, 12);
  s.splashSeconds();
  EXPECT_TRUE(capture.contains("ads.json")) << "the log names the file";
  s.play().wait(3);
  EXPECT_EQ(s.ads().isAdSDKInitialized, 1) << "the house network runs on its defaults";
  EXPECT_TRUE(s.ads().isBannerShowing);
}

}  // namespace
}  // namespace quill::app
