// Desktop analytics and attribution: the events file, and the collector upload with its
// on-disk queue, against a collector on 127.0.0.1.
#include <gtest/gtest.h>
#include <simdjson.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <future>
#include <set>
#include <thread>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "sdk/desktop/DesktopTelemetry.h"
#include "tests/sdk/LocalHttpServer.h"
#include "tests/sdk/TempDir.h"

namespace quill::sdk {
namespace {

using testing::LocalHttpServer;
using testing::TempDir;

std::vector<std::string> lines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> out;
  for (std::string l; std::getline(in, l);)
    if (!l.empty()) out.push_back(l);
  return out;
}

// Ids of the events in every batch the collector received, in arrival order.
std::vector<std::string> receivedIds(const LocalHttpServer& server) {
  std::vector<std::string> ids;
  simdjson::dom::parser parser;
  for (const std::string& body : server.bodies()) {
    simdjson::dom::element doc;
    if (parser.parse(body).get(doc)) continue;
    simdjson::dom::array events;
    if (doc["events"].get(events)) continue;
    for (auto e : events) ids.emplace_back(std::string_view(e["id"]));
  }
  return ids;
}

std::vector<std::string> idsIn(const std::filesystem::path& file) {
  std::vector<std::string> ids;
  simdjson::dom::parser parser;
  for (const auto& l : lines(file)) ids.emplace_back(std::string_view(parser.parse(l)["id"]));
  return ids;
}

class TelemetryTest : public ::testing::Test {
 protected:
  TelemetryTest() : previous(setWallClock(&clock)) {}
  ~TelemetryTest() override { setWallClock(previous); }
  FakeWallClock clock{{2026, 3, 14, 9, 26, 53}};
  WallClock* previous;
  TempDir dir;
  Engine engine;
  MainThreadQueue& queue = engine.service<MainThreadQueue>();
};

TEST_F(TelemetryTest, EveryEventIsOneLineWithIdTimeAndTypedValues) {
  DesktopEvents events(dir.path(), "");
  DesktopAnalytics analytics(queue, events);
  DesktopAttribution attribution(events);
  analytics.logEvent("custom_ad_impression", {{"ad_platform", "House"}, {"ad_source", "Net \"A\"\n"}, {"value", 0.0125},
                                              {"whole", 2.0}, {"currency", "USD"}});
  analytics.logEvent(analytics_names::kEventLevelUp, {{std::string(analytics_names::kParameterLevel), std::int64_t{10}},
                                                      {std::string(analytics_names::kParameterScore), std::int64_t{93}}});
  analytics.logEvent("LEVEL_10", "count", 1);
  attribution.sendEvent("af_level_reached_10", {});
  attribution.sendEvent("af_achievement_unlocked", {{"af_description", "Level_50"}});
  attribution.logAdRevenue({"House", "HouseMediation", 0.03, "USD", {}});

  const auto all = lines(dir / "events.jsonl");
  ASSERT_EQ(all.size(), 6u);
  EXPECT_FALSE(std::filesystem::exists(dir / "outbox.jsonl"));  // no collector, no queue
  simdjson::dom::parser parser;
  std::set<std::string> ids;
  const char* names[] = {"custom_ad_impression", "level_up", "LEVEL_10", "af_level_reached_10", "af_achievement_unlocked", "ad_revenue"};
  const char* sources[] = {"analytics", "analytics", "analytics", "attribution", "attribution", "attribution"};
  for (std::size_t i = 0; i < all.size(); ++i) {
    simdjson::dom::element e;
    ASSERT_FALSE(parser.parse(all[i]).get(e)) << all[i];
    EXPECT_EQ(std::string_view(e["name"]), names[i]);
    EXPECT_EQ(std::string_view(e["source"]), sources[i]);
    EXPECT_EQ(std::string_view(e["time"]), "2026-03-14T09:26:53.000Z");
    ids.emplace(std::string_view(e["id"]));
  }
  EXPECT_EQ(ids.size(), 6u);

  // Parameters keep their order and their types (a whole double stays a double).
  simdjson::dom::element first = parser.parse(all[0]);
  simdjson::dom::array params = first["params"];
  std::vector<std::string> order;
  for (auto p : params) order.emplace_back(std::string_view(p["name"]));
  EXPECT_EQ(order, (std::vector<std::string>{"ad_platform", "ad_source", "value", "whole", "currency"}));
  EXPECT_EQ(std::string_view(params.at(1)["string"]), "Net \"A\"\n");
  EXPECT_DOUBLE_EQ(double(params.at(2)["double"]), 0.0125);
  EXPECT_TRUE(params.at(3)["double"].is_double());
  simdjson::dom::element level = parser.parse(all[1]);
  EXPECT_EQ(std::int64_t(level["params"].at(0)["int"]), 10);
  EXPECT_EQ(std::int64_t(level["params"].at(1)["int"]), 93);
  simdjson::dom::element achievement = parser.parse(all[4]);
  EXPECT_EQ(std::string_view(achievement["values"]["af_description"]), "Level_50");
  simdjson::dom::element revenue = parser.parse(all[5]);
  EXPECT_EQ(std::string_view(revenue["revenue"]["currency"]), "USD");
  EXPECT_DOUBLE_EQ(double(revenue["revenue"]["amount"]), 0.03);
}

TEST_F(TelemetryTest, TheDependencyCheckAnswersLater) {
  DesktopEvents events(dir.path(), "");
  DesktopAnalytics analytics(queue, events);
  std::vector<DependencyStatus> got;
  analytics.checkAndFixDependencies([&](DependencyStatus s) { got.push_back(s); });
  EXPECT_TRUE(got.empty());
  engine.tick(1.0f / 60);
  EXPECT_EQ(got, (std::vector<DependencyStatus>{DependencyStatus::Available}));

  // A data directory that cannot exist (its parent is a file): the check says so.
  std::ofstream(dir / "file") << "x";
  log::Capture capture;
  DesktopEvents broken(dir / "file" / "data", "");
  DesktopAnalytics brokenAnalytics(queue, broken);
  brokenAnalytics.checkAndFixDependencies([&](DependencyStatus s) { got.push_back(s); });
  engine.tick(1.0f / 60);
  EXPECT_EQ(got.back(), DependencyStatus::UnavailablePermission);
  brokenAnalytics.logEvent("x", {});  // logs, never throws
  EXPECT_TRUE(capture.contains("cannot write events"));
}

TEST_F(TelemetryTest, EventsMadeWhileTheCollectorIsDownAreSentOnceAfterARestart) {
  const std::string dead = testing::deadAddress("/events");
  {
    DesktopEvents events(dir.path(), dead, false);
    DesktopAnalytics analytics(queue, events);
    for (int i = 0; i < 3; ++i) analytics.logEvent("offline", "n", i);
    log::Capture capture;
    const auto pass = events.upload();
    EXPECT_TRUE(pass.failed);
    EXPECT_EQ(pass.sent, 0u);
    EXPECT_EQ(events.log().pendingCount(), 3u);
    EXPECT_TRUE(capture.contains("kept queued"));
  }
  EXPECT_EQ(lines(dir / "outbox.jsonl").size(), 3u);

  LocalHttpServer collector([](auto&, auto&, auto&) { return LocalHttpServer::with(200); });
  {
    DesktopEvents events(dir.path(), collector.url("/events"), false);
    DesktopAnalytics analytics(queue, events);
    EXPECT_EQ(events.log().pendingCount(), 3u);
    EXPECT_EQ(events.upload().sent, 3u);
    analytics.logEvent("online", "n", 4);
    EXPECT_EQ(events.upload().sent, 1u);
    EXPECT_EQ(events.upload().sent, 0u);
  }
  {
    DesktopEvents events(dir.path(), collector.url("/events"), false);  // another restart
    EXPECT_EQ(events.log().pendingCount(), 0u);
    EXPECT_EQ(events.upload().sent, 0u);
  }
  EXPECT_EQ(receivedIds(collector), idsIn(dir / "events.jsonl"));  // each once, in order
  EXPECT_TRUE(lines(dir / "outbox.jsonl").empty());
}

TEST_F(TelemetryTest, OnlyA2xxAnswerTakesEventsOffTheQueue) {
  int answer = 500;
  LocalHttpServer collector([&](auto&, auto&, auto&) { return LocalHttpServer::with(answer); });
  DesktopEvents events(dir.path(), collector.url("/events"), false);
  DesktopAnalytics analytics(queue, events);
  for (int i = 0; i < 120; ++i) analytics.logEvent("e", "n", i);  // more than one batch
  for (int status : {500, 404, 302}) {
    answer = status;
    EXPECT_TRUE(events.upload().failed) << status;
    EXPECT_EQ(events.log().pendingCount(), 120u) << status;
  }
  answer = 204;
  const auto pass = events.upload();
  EXPECT_FALSE(pass.failed);
  EXPECT_EQ(pass.sent, 120u);
  const auto ids = receivedIds(collector);
  // The failed tries carried the first batch; what was acknowledged came once.
  const std::vector<std::string> acknowledged(ids.end() - 120, ids.end());
  EXPECT_EQ(acknowledged, idsIn(dir / "events.jsonl"));
  EXPECT_EQ(collector.requestCount(), 3u + 3u);  // three refused batches, then 50 + 50 + 20
}

TEST_F(TelemetryTest, TheBackgroundSenderDeliversWithoutBeingAsked) {
  LocalHttpServer collector([](auto&, auto&, auto&) { return LocalHttpServer::with(200); });
  DesktopEvents events(dir.path(), collector.url("/events"));
  DesktopAttribution attribution(events);
  attribution.sendEvent("af_level_reached_20", {});
  attribution.sendEvent("af_level_reached_30", {});
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (receivedIds(collector).size() < 2 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(receivedIds(collector), idsIn(dir / "events.jsonl"));
}

// A collector that took the batch and never answers does not hold the app: the sender
// goes at once, the batch stays queued, and the next start sends it (the collector may
// get those events twice; their ids tell it).
TEST_F(TelemetryTest, ACollectorThatNeverAnswersDoesNotHoldTheSenderAndTheEventsStayQueued) {
  LocalHttpServer stalled([](auto&, auto&, auto&) { return LocalHttpServer::holding(); });
  auto events = std::make_unique<DesktopEvents>(dir.path(), stalled.url("/events"));
  DesktopAnalytics analytics(queue, *events);
  for (int i = 0; i < 3; ++i) analytics.logEvent("held", "n", i);
  ASSERT_TRUE(stalled.waitForRequests(1));
  log::Capture capture;
  auto gone = std::async(std::launch::async, [&] { events.reset(); });
  const bool prompt = gone.wait_for(std::chrono::seconds(3)) == std::future_status::ready;
  stalled.release();  // lets a sender that waited finish, so the test can end
  gone.wait();
  EXPECT_TRUE(prompt) << "the sender waited for the collector's answer";
  EXPECT_TRUE(capture.contains("3 event(s) stay queued"));
  EXPECT_EQ(lines(dir / "outbox.jsonl").size(), 3u);

  LocalHttpServer collector([](auto&, auto&, auto&) { return LocalHttpServer::with(200); });
  DesktopEvents next(dir.path(), collector.url("/events"), false);
  EXPECT_EQ(next.upload().sent, 3u);
  EXPECT_EQ(receivedIds(collector), idsIn(dir / "events.jsonl"));
  // The held batch (the first events, however many the sender had when it went) came again
  // with the same ids: a collector drops the repeat.
  const auto held = receivedIds(stalled), all = idsIn(dir / "events.jsonl");
  ASSERT_FALSE(held.empty());
  EXPECT_TRUE(std::equal(held.begin(), held.end(), all.begin())) << "the held batch is the oldest events";
}

TEST_F(TelemetryTest, ADamagedQueueLineIsDroppedNotSent) {
  std::ofstream(dir / "outbox.jsonl") << R"({"id":"a","name":"kept"})" "\n" R"({"id":"b","na)";
  log::Capture capture;
  DesktopEvents events(dir.path(), "http://127.0.0.1:1/", false);
  EXPECT_EQ(events.log().pending(10), (std::vector<std::string>{R"({"id":"a","name":"kept"})"}));
  EXPECT_TRUE(capture.contains("1 damaged line(s) dropped"));
  EXPECT_EQ(lines(dir / "outbox.jsonl").size(), 1u);
}

}  // namespace
}  // namespace quill::sdk
