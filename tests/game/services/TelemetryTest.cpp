// Level and milestone events, and the start-up of the analytics SDKs and the remote
// configuration as the splash sees it: ready means activated values, and only then does
// the splash take its short path.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "game/services/AdPacing.h"
#include "game/services/AppsFlyerAnalytics.h"
#include "game/services/CheckAnalytics.h"
#include "game/services/CrashlyticsInit.h"
#include "game/shell/GamePage.h"
#include "sdk/MainThreadQueue.h"
#include "tests/support/GameSession.h"
#include "tests/support/SdkFakes.h"

namespace quill::game {
namespace {

using services::AppsFlyerAnalytics;
using services::CheckAnalytics;

struct Milestones {
  int completed;
  const char* attribution;  // null: none
  const char* analytics;    // the milestone of the new saved level; null: none
};

TEST(LevelEvents, MilestonesOfTheCompletedAndTheNewSavedLevel) {
  const Milestones cases[] = {
      {9, nullptr, nullptr},          {10, "af_level_reached_10", "LEVEL_10"}, {11, nullptr, nullptr},
      {20, "af_level_reached_20", "LEVEL_20"}, {30, "af_level_reached_30", "LEVEL_30"},
      {40, "af_level_reached_40", "LEVEL_40"}, {50, "af_achievement_unlocked", "LEVEL_50"},
      {60, nullptr, nullptr},         {2000, nullptr, "LEVEL_2000"},
  };
  Engine engine;
  auto& queue = engine.service<sdk::MainThreadQueue>();
  for (const Milestones& c : cases) {
    SCOPED_TRACE(c.completed);
    sdk::testing::RecordingAnalytics analytics(queue);
    sdk::testing::RecordingAttribution attribution;
    // The completion flow's three calls, in its order.
    AppsFlyerAnalytics::SendCompleteLevelInfo(&attribution, c.completed);
    CheckAnalytics::SendCompleteLevelPlaytime(&analytics, c.completed, 37);
    CheckAnalytics::CheckAnalyticsLevel(&analytics, c.completed + 1);

    ASSERT_EQ(attribution.events.size(), c.attribution ? 1u : 0u);
    if (c.attribution) {
      EXPECT_EQ(attribution.events[0].name, c.attribution);
      const sdk::StringMap values =
          c.completed == 50 ? sdk::StringMap{{"af_description", "Level_50"}} : sdk::StringMap{};
      EXPECT_EQ(attribution.events[0].values, values);
    }
    std::vector<sdk::testing::RecordingAnalytics::Event> expected{
        {"level_up", {{"level", std::int64_t{c.completed}}, {"score", std::int64_t{37}}}}};
    if (c.analytics) expected.push_back({c.analytics, {{"count", std::int64_t{1}}}});
    EXPECT_EQ(analytics.events, expected);
  }
}

TEST(LevelEvents, PlayTimeRoundsHalvesToEven) {
  for (const auto& [seconds, rounded] : std::initializer_list<std::pair<double, int>>{
           {0.0, 0}, {0.5, 0}, {1.5, 2}, {2.5, 2}, {2.4999, 2}, {2.5001, 3}, {119.7, 120}, {-3, 0}}) {
    EXPECT_EQ(services::roundPlaytime(seconds), rounded) << seconds;
  }
}

TEST(AdPacing, AnInterstitialIsDueOnListedLevelsAndFromLevel21) {
  const game::GameNumbers listed;
  for (int level : {1, 2, 10, 12, 13, 14, 16, 17, 19, 20}) EXPECT_FALSE(services::interstitialDue(level, 1, listed)) << level;
  for (int level : {11, 15, 18, 22, 100}) EXPECT_TRUE(services::interstitialDue(level, 0, listed)) << level;
  EXPECT_FALSE(services::interstitialDue(21, 0, listed));
  EXPECT_TRUE(services::interstitialDue(21, 1, listed));
}

struct StartCase {
  const char* what;
  sdk::DependencyStatus dependencies;
  sdk::FetchCompletion fetch;
  sdk::FetchInfo info;
  bool ready;
};

TEST(CrashlyticsInit, ReadyOnlyWithActivatedValuesAndOnlyThenTheShortSplash) {
  using sdk::FetchCompletion;
  using sdk::LastFetchStatus;
  sdk::FetchInfo throttled{LastFetchStatus::Failure, sdk::FetchFailureReason::Throttled};
  const StartCase cases[] = {
      {"fetched and activated", sdk::DependencyStatus::Available, FetchCompletion::Completed,
       {LastFetchStatus::Success}, true},
      {"completed but throttled", sdk::DependencyStatus::Available, FetchCompletion::Completed, throttled, false},
      {"failed", sdk::DependencyStatus::Available, FetchCompletion::Failed,
       {LastFetchStatus::Failure, sdk::FetchFailureReason::Error}, false},
      {"cancelled", sdk::DependencyStatus::Available, FetchCompletion::Cancelled, {LastFetchStatus::Pending}, false},
      {"dependencies missing", sdk::DependencyStatus::UnavailableMissing, FetchCompletion::Completed,
       {LastFetchStatus::Success}, false},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.what);
    test::SdkFakes fakes;
    test::GameSessionOptions options;
    options.services = [&](Engine& e) {
      fakes = test::installSdkFakes(e);
      fakes.analytics->status = c.dependencies;
      fakes.remote->nextFetch = c.fetch;
      fakes.remote->infoAfterFetch = c.info;
      fakes.remote->served = {{"database_easy", "7"}};
    };
    test::GameSession game(options);
    auto runUntil = [&](const std::function<bool()>& done, double timeout) {
      for (int i = 0; i < static_cast<int>(timeout * 60); ++i) {
        if (done()) return true;
        game.play.wait(1.0 / 60);
      }
      return done();
    };
    auto& crashlytics = *services::CrashlyticsInit::Instance();

    // The fetch completes; its values are not active until the fetch-and-activate ends.
    const bool fetched = runUntil([&] { return !fakes.remote->fetches.empty(); }, 0.5);
    EXPECT_EQ(fetched, c.dependencies == sdk::DependencyStatus::Available);
    if (c.ready) {
      ASSERT_TRUE(runUntil([&] { return fakes.remote->fetchAndActivates == 1; }, 0.5));
      EXPECT_EQ(crashlytics.isRemoteConfigInitialized, 0) << "fetched, not yet activated";
    }
    runUntil([&] { return crashlytics.isRemoteConfigInitialized == 1; }, 0.5);
    EXPECT_EQ(crashlytics.isRemoteConfigInitialized, c.ready ? 1 : 0);
    EXPECT_EQ(crashlytics.isAnalyticsSDKInitialized, c.dependencies == sdk::DependencyStatus::Available);
    EXPECT_EQ(fakes.crash->starts, 1);
    if (fetched) {
      EXPECT_EQ(fakes.remote->defaults.at("database_easy"), "0");
      EXPECT_EQ(fakes.remote->fetches.front(), std::chrono::seconds(0)) << "always asks the service";
    }

    // The splash: 0.05 s once both services are ready, else its full 4 s.
    ASSERT_TRUE(runUntil([&] { return game.engine.scenes().activeName() == "HomePage"; }, 5));
    const double splash = game.engine.time();
    if (c.ready) EXPECT_LT(splash, 0.3);
    else EXPECT_GE(splash, 4.0);
    game.waitForPage();
    EXPECT_EQ(game.page().st.DatabaseEasyValue, c.ready ? 7 : 0) << "what the page read at its first run";
  }
}

}  // namespace
}  // namespace quill::game
