// Desktop remote configuration against a server on 127.0.0.1: a value served, a dead
// server, a malformed document, a timeout, throttling; the cache; activation.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <future>
#include <thread>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "sdk/desktop/DesktopRemoteConfig.h"
#include "tests/sdk/LocalHttpServer.h"
#include "tests/sdk/TempDir.h"

namespace quill::sdk {
namespace {

using testing::LocalHttpServer;
using testing::TempDir;
using namespace std::chrono_literals;

DesktopRemoteConfig::Source fromUrl(std::string url, double timeout = 5) {
  DesktopRemoteConfig::Source s;
  s.url = std::move(url);
  s.timeoutSeconds = timeout;
  return s;
}
DesktopRemoteConfig::Source fromFile(std::filesystem::path file) {
  DesktopRemoteConfig::Source s;
  s.file = std::move(file);
  return s;
}
LocalHttpServer::Answer slow(std::string body, std::chrono::milliseconds delay) {
  LocalHttpServer::Answer a = LocalHttpServer::with(200, std::move(body));
  a.delay = delay;
  return a;
}

class RemoteConfigTest : public ::testing::Test {
 protected:
  RemoteConfigTest() : previous(setWallClock(&clock)) {}
  ~RemoteConfigTest() override { setWallClock(previous); }

  std::unique_ptr<DesktopRemoteConfig> make(DesktopRemoteConfig::Source source) {
    auto config = std::make_unique<DesktopRemoteConfig>(queue, dir.path(), std::move(source));
    config->setDefaults({{"database_easy", "0"}});
    return config;
  }
  // Frames until `done` (the fetch runs on a worker thread, in real time).
  void runUntil(const bool& done) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!done && std::chrono::steady_clock::now() < deadline) {
      engine.tick(1.0f / 60);
      std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(done);
  }
  FetchCompletion fetch(RemoteConfig& config, std::chrono::seconds expiry = 0s) {
    bool done = false;
    FetchCompletion got{};
    config.fetch(expiry, [&](FetchCompletion c) {
      got = c;
      done = true;
    });
    EXPECT_FALSE(done);  // never inside the call
    runUntil(done);
    return got;
  }
  std::pair<FetchCompletion, bool> fetchAndActivate(RemoteConfig& config) {
    bool done = false;
    std::pair<FetchCompletion, bool> got{};
    config.fetchAndActivate([&](FetchCompletion c, bool activated) {
      got = {c, activated};
      done = true;
    });
    runUntil(done);
    return got;
  }

  FakeWallClock clock{{2026, 5, 1, 18, 0, 0}};
  WallClock* previous;
  TempDir dir;
  Engine engine;
  MainThreadQueue& queue = engine.service<MainThreadQueue>();
};

TEST_F(RemoteConfigTest, AServedValueIsReadAfterActivationAndCached) {
  LocalHttpServer server([](auto&, auto&, auto&) { return LocalHttpServer::with(200, R"({"database_easy": 1, "title": "Hi"})"); });
  {
    auto config = make(fromUrl(server.url("/config.json")));
    EXPECT_EQ(config->getValue("database_easy").asLong(), 0);
    EXPECT_EQ(config->getValue("database_easy").source(), ConfigValue::Source::Default);
    EXPECT_EQ(fetch(*config), FetchCompletion::Completed);
    const FetchInfo info = config->lastFetchInfo();
    EXPECT_EQ(info.status, LastFetchStatus::Success);
    EXPECT_EQ(info.fetchTime, clock.nowUtc());
    EXPECT_EQ(config->getValue("database_easy").asLong(), 0);  // fetched, not yet active

    EXPECT_EQ(fetchAndActivate(*config), std::make_pair(FetchCompletion::Completed, true));
    EXPECT_EQ(config->getValue("database_easy").asLong(), 1);
    EXPECT_EQ(config->getValue("database_easy").source(), ConfigValue::Source::Remote);
    EXPECT_EQ(config->getValue("title").asString(), "Hi");
    EXPECT_EQ(config->getValue("missing").source(), ConfigValue::Source::Static);
    EXPECT_EQ(fetchAndActivate(*config), std::make_pair(FetchCompletion::Completed, false));  // nothing new
  }
  // The next start has the activated values before any fetch, even with no server.
  auto again = make(fromUrl(testing::deadAddress("/config.json"), 0.5));
  EXPECT_EQ(again->getValue("database_easy").asLong(), 1);
}

TEST_F(RemoteConfigTest, EveryFaultIsAFailureAndKeepsTheDefaults) {
  struct Case {
    const char* name;
    LocalHttpServer::Answer answer;
    double timeout;
    const char* logged;
  };
  const Case cases[] = {
      {"malformed", LocalHttpServer::with(200, R"({"database_easy": 1,)"), 5, "not valid JSON"},
      {"not an object", LocalHttpServer::with(200, "[1]"), 5, "should be a JSON object"},
      {"nested", LocalHttpServer::with(200, R"({"database_easy": {"v": 1}})"), 5, "should be a string, a number or true/false"},
      {"server error", LocalHttpServer::with(500, "oops"), 5, "HTTP 500"},
      {"timeout", slow(R"({"database_easy": 1})", 1500ms), 0.2, "timed out"},
  };
  for (const Case& c : cases) {
    LocalHttpServer server([&](auto&, auto&, auto&) { return c.answer; });
    auto config = make(fromUrl(server.url("/c"), c.timeout));
    log::Capture capture;
    EXPECT_EQ(fetch(*config), FetchCompletion::Failed) << c.name;
    EXPECT_EQ(config->lastFetchInfo().status, LastFetchStatus::Failure) << c.name;
    EXPECT_EQ(config->lastFetchInfo().failureReason, FetchFailureReason::Error) << c.name;
    EXPECT_EQ(fetchAndActivate(*config).first, FetchCompletion::Failed) << c.name;
    EXPECT_EQ(config->getValue("database_easy").asLong(), 0) << c.name;
    EXPECT_TRUE(capture.contains(c.logged)) << c.name;
    EXPECT_TRUE(capture.contains("remote configuration: fetch from " + server.url("/c") + " failed")) << c.name;
  }
  // A dead server, and no source at all.
  for (const DesktopRemoteConfig::Source& source : {fromUrl(testing::deadAddress()), DesktopRemoteConfig::Source()}) {
    auto config = make(source);
    EXPECT_EQ(fetch(*config), FetchCompletion::Failed);
    EXPECT_EQ(config->getValue("database_easy").asLong(), 0);
  }
  EXPECT_FALSE(std::filesystem::exists(dir / DesktopRemoteConfig::kCacheFile));
}

TEST_F(RemoteConfigTest, ThrottlingHoldsBackFetchesUntilItsEnd) {
  LocalHttpServer server([](auto&, auto&, auto&) {
    LocalHttpServer::Answer a = LocalHttpServer::with(429);
    a.headers = {{"Retry-After", "120"}};
    return a;
  });
  auto config = make(fromUrl(server.url()));
  EXPECT_EQ(fetch(*config), FetchCompletion::Failed);
  FetchInfo info = config->lastFetchInfo();
  EXPECT_EQ(info.failureReason, FetchFailureReason::Throttled);
  EXPECT_EQ(info.throttledEndTime, clock.nowUtc() + 120s);
  clock.advance(60s);
  EXPECT_EQ(fetch(*config), FetchCompletion::Failed);
  EXPECT_EQ(server.requestCount(), 1u);  // refused without asking the server
  clock.advance(61s);
  server.setHandler([](auto&, auto&, auto&) { return LocalHttpServer::with(200, R"({"database_easy": 1})"); });
  EXPECT_EQ(fetch(*config), FetchCompletion::Completed);
  EXPECT_EQ(server.requestCount(), 2u);
}

TEST_F(RemoteConfigTest, AFreshFetchWithinTheCacheExpiryAsksNobody) {
  LocalHttpServer server([](auto&, auto&, auto&) { return LocalHttpServer::with(200, R"({"database_easy": 1})"); });
  auto config = make(fromUrl(server.url()));
  EXPECT_EQ(fetch(*config, 3600s), FetchCompletion::Completed);
  clock.advance(600s);
  EXPECT_EQ(fetch(*config, 3600s), FetchCompletion::Completed);
  EXPECT_EQ(server.requestCount(), 1u);
  EXPECT_EQ(fetch(*config, 0s), FetchCompletion::Completed);  // expiry zero: always asks
  EXPECT_EQ(server.requestCount(), 2u);
}

// A server that took the request and answers in its own time (here never) does not hold
// the app as it goes: the fetch in flight is cut short.
TEST_F(RemoteConfigTest, ASlowServerDoesNotHoldTheAppAsItGoes) {
  LocalHttpServer stalled([](auto&, auto&, auto&) { return LocalHttpServer::holding(); });
  auto config = make(fromUrl(stalled.url("/config"), 30));
  bool done = false;
  config->fetch(0s, [&](FetchCompletion) { done = true; });
  ASSERT_TRUE(stalled.waitForRequests(1));
  auto gone = std::async(std::launch::async, [&] { config.reset(); });
  const bool prompt = gone.wait_for(3s) == std::future_status::ready;
  stalled.release();
  gone.wait();
  EXPECT_TRUE(prompt) << "going away waited for the server";
  for (int i = 0; i < 10; ++i) engine.tick(1.0f / 60);
  EXPECT_FALSE(done) << "no completion after the owner went";
}

TEST_F(RemoteConfigTest, ALocalFileIsASource) {
  std::ofstream(dir / "config.json") << R"({"database_easy": 1, "ratio": 0.25, "on": true})";
  auto config = make(fromFile(dir / "config.json"));
  EXPECT_EQ(fetchAndActivate(*config).first, FetchCompletion::Completed);
  EXPECT_EQ(config->getValue("database_easy").asLong(), 1);
  EXPECT_DOUBLE_EQ(config->getValue("ratio").asDouble(), 0.25);
  EXPECT_TRUE(config->getValue("on").asBool());
}

TEST(ConfigValueText, ConvertsAsTheServiceDoes) {
  struct Case {
    const char* text;
    std::int64_t asLong;
    double asDouble;
    bool asBool;
  };
  for (const Case c : {Case{"1", 1, 1, true}, Case{" 42 ", 42, 42, false}, Case{"-7", -7, -7, false}, Case{"2.9", 2, 2.9, false},
                       Case{"4294967297", 4294967297LL, 4294967297.0, false}, Case{"true", 0, 0, true}, Case{"ON", 0, 0, true},
                       Case{"abc", 0, 0, false}, Case{"", 0, 0, false}, Case{"1e400", 0, 0, false}}) {
    const ConfigValue v(c.text, ConfigValue::Source::Remote);
    EXPECT_EQ(v.asLong(), c.asLong) << c.text;
    EXPECT_DOUBLE_EQ(v.asDouble(), c.asDouble) << c.text;
    EXPECT_EQ(v.asBool(), c.asBool) << c.text;
  }
}

}  // namespace
}  // namespace quill::sdk
