// The ad wrapper through the real scenes and the sdk fakes: which level ends get an
// interstitial, the banner from level 12, the app-open advert after more than 120 s away,
// the retry delays of one shared counter, separate state per interstitial unit, and the
// revenue reports.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/save/SaveManager.h"
#include "game/services/Applovin.h"
#include "game/shell/GamePage.h"
#include "tests/game/support/GameSession.h"

namespace quill::game::testing {
namespace {

using sdk::testing::FakeAds;

const std::string kShowLevelEnd = std::string("showInterstitial ") + kInterstitialUnit;
const std::string kLoadLevelEnd = std::string("loadInterstitial ") + kInterstitialUnit;
const std::string kLoadAppOpen = std::string("loadInterstitial ") + kAppOpenUnit;
const std::string kShowAppOpen = std::string("showInterstitial ") + kAppOpenUnit;
const std::string kLoadRewarded = std::string("loadRewarded ") + kRewardedUnit;
const std::string kCreateBanner = std::string("createBanner ") + kBannerUnit;
const std::string kShowBanner = std::string("showBanner ") + kBannerUnit;

// A session at `level` on the game page, with ads that fill every load.
struct AdSession {
  GameSession game;
  Fakes fakes;

  explicit AdSession(int level, bool fill = true) {
    game.writeSave({.level = level});
    fakes = game.installFakes();
    fakes.ads->autoLoad = fill;
    game.start();
    game.runUntilMainScene();
    game.run(1);  // the home page's buttons grow in
  }
  void startLevel() {
    game.tap("startButton");
    game.tick(2);
  }
  // What word judging does at the last word of a normal level.
  void finishLevel() {
    GamePage& page = game.page();
    page._savemanager->updateUserLevel(page.st.user_language);
    game.ads().levelEnded(page.st.userlevelno);
  }
};

struct LevelEnd {
  int level;
  double secondsPlayed;
  bool advert;
};

TEST(LevelEndInterstitial, FollowsTheEarlyLevelsThenTheTimeRule) {
  const LevelEnd cases[] = {
      {10, 5, false}, {11, 5, true},   {12, 5, false},  {14, 5, false},  {15, 5, true},
      {18, 5, true},  {19, 130, false}, {20, 130, false}, {21, 60, false}, {21, 119.9, false},
      {21, 121, true}, {22, 5, true},   {23, 130, true},  {24, 1, true},
  };
  for (const LevelEnd& c : cases) {
    SCOPED_TRACE(::testing::Message() << "level " << c.level << " after " << c.secondsPlayed << " s");
    AdSession s(c.level);
    s.startLevel();
    s.game.run(c.secondsPlayed);
    s.fakes.ads->setReady(kInterstitialUnit, true);  // only the rule decides
    s.finishLevel();

    s.game.run(1.9);
    EXPECT_EQ(s.fakes.ads->count(kShowLevelEnd), 0) << "the advert waits 2 s";
    EXPECT_FALSE(s.game.shown("successPanel")) << "so does the panel without one";
    s.game.run(0.2);
    EXPECT_EQ(s.fakes.ads->count(kShowLevelEnd), c.advert ? 1 : 0);
    EXPECT_EQ(s.game.shown("successPanel"), !c.advert) << "the panel follows the advert, or its own 2 s";

    if (c.advert) {
      const int loadsBefore = s.fakes.ads->count(kLoadLevelEnd);
      s.fakes.ads->hidden(kInterstitialUnit);
      s.game.run(0.5);
      EXPECT_EQ(s.game.page().st.weHaveInters, 1) << "the next advert is loaded (and filled) at once";
      EXPECT_EQ(s.fakes.ads->count(kLoadLevelEnd), loadsBefore + 1);
    }
    EXPECT_TRUE(s.game.shown("successPanel")) << "the level-complete flow follows";
  }
}

TEST(LevelEndInterstitial, NotReadyOrNotShownNeverBlocksTheLevel) {
  {
    AdSession s(11, /*fill=*/false);
    s.startLevel();
    s.finishLevel();
    s.game.run(2.1);
    EXPECT_EQ(s.fakes.ads->count(kShowLevelEnd), 0) << "nothing to show";
    s.game.run(0.3);
    EXPECT_TRUE(s.game.shown("successPanel"));
  }
  {
    AdSession s(15);
    s.startLevel();
    s.finishLevel();
    s.game.run(2.1);
    ASSERT_EQ(s.fakes.ads->count(kShowLevelEnd), 1);
    s.fakes.ads->displayFailed(kInterstitialUnit);
    s.game.run(0.5);
    EXPECT_TRUE(s.game.shown("successPanel"));
  }
}

TEST(LevelEndInterstitial, EveryDailyPuzzleTriesOne) {
  AdSession s(12);
  s.game.page().st.selectedDayno = 3;
  s.game.page().LoadGamePage("daily");
  s.game.tick(2);
  s.game.ads().dailyPuzzleEnded();
  s.game.run(2.1);
  EXPECT_EQ(s.fakes.ads->count(kShowLevelEnd), 1);
  s.fakes.ads->hidden(kInterstitialUnit);
  s.game.run(0.5);
  EXPECT_TRUE(s.game.shown("dailyTebriklerPanel"));
}

TEST(Banner, FromLevelTwelveOncePerRun) {
  {
    AdSession s(11);
    s.game.run(2);
    EXPECT_EQ(s.fakes.ads->count(kCreateBanner), 0);
    // Reaching level 12 in the run starts it.
    s.game.page()._savemanager->updateUserLevel("tr");
    s.game.page().LoadGamePage("normal");
    s.game.tick(2);
    EXPECT_EQ(s.fakes.ads->count(kCreateBanner), 1);
  }
  AdSession s(12);
  s.game.run(1);
  EXPECT_EQ(s.fakes.ads->count(kCreateBanner), 1);
  EXPECT_EQ(s.fakes.ads->count(kShowBanner), 1);
  EXPECT_GE(s.fakes.ads->count(kLoadLevelEnd), 1) << "the banner start loads the first adverts";
  EXPECT_GE(s.fakes.ads->count(kLoadRewarded), 1);
  s.fakes.ads->bannerLoaded(kBannerUnit);  // a refresh
  s.game.run(1);
  EXPECT_EQ(s.fakes.ads->count(kCreateBanner), 1);
  EXPECT_EQ(s.fakes.ads->count(kShowBanner), 1) << "later loaded callbacks change nothing";
  EXPECT_TRUE(s.game.ads().isBannerShowing);
}

TEST(AppOpen, ShownOnlyAfterMoreThan120SecondsAway) {
  AdSession s(12);
  s.fakes.ads->setReady(kAppOpenUnit, true);

  s.game.background(120);
  s.game.run(1.5);
  EXPECT_EQ(s.fakes.ads->count(kShowAppOpen), 0);
  EXPECT_FALSE(s.game.shown("splashPanel"));

  s.game.background(121);
  EXPECT_TRUE(s.game.shown("splashPanel")) << "the cover comes first";
  EXPECT_EQ(s.fakes.ads->count(kShowAppOpen), 0);
  s.game.run(1.3);
  EXPECT_FALSE(s.game.shown("splashPanel"));
  EXPECT_EQ(s.fakes.ads->count(kShowAppOpen), 1);
  EXPECT_EQ(s.game.page().st.intersforapplicationpause, 1);

  const int loads = s.fakes.ads->count(kLoadAppOpen);
  s.fakes.ads->hidden(kAppOpenUnit);
  s.game.tick(2);
  EXPECT_EQ(s.game.page().st.intersforapplicationpause, 0);
  EXPECT_EQ(s.fakes.ads->count(kLoadAppOpen), loads + 1) << "the next app-open advert is asked for";
}

TEST(AppOpen, KeepsItsOwnStateApartFromTheLevelEndAdvert) {
  AdSession s(15, /*fill=*/false);
  s.startLevel();
  GamePage& page = s.game.page();
  ASSERT_EQ(page.st.weHaveInters, 0);

  s.fakes.ads->loaded(kAppOpenUnit);
  s.game.tick(2);
  EXPECT_EQ(page.st.weHaveInters, 0) << "an app-open advert is not a level-end advert";

  const int levelEndLoads = s.fakes.ads->count(kLoadLevelEnd);
  const int appOpenLoads = s.fakes.ads->count(kLoadAppOpen);
  s.fakes.ads->loadFailed(kAppOpenUnit);
  s.game.run(2.1);
  EXPECT_EQ(s.fakes.ads->count(kLoadAppOpen), appOpenLoads + 1) << "the app-open unit is retried";
  EXPECT_EQ(s.fakes.ads->count(kLoadLevelEnd), levelEndLoads);

  // An app-open advert that fails to show, then a level-end advert: its closing still
  // starts the completion flow.
  page.st.intersforapplicationpause = 1;
  s.fakes.ads->displayFailed(kAppOpenUnit);
  s.game.tick(2);
  EXPECT_EQ(page.st.intersforapplicationpause, 0);
  s.fakes.ads->setReady(kInterstitialUnit, true);
  s.finishLevel();
  s.game.run(2.1);
  ASSERT_EQ(s.fakes.ads->count(kShowLevelEnd), 1);
  s.fakes.ads->hidden(kInterstitialUnit);
  s.game.run(0.5);
  EXPECT_TRUE(s.game.shown("successPanel"));
}

// Seconds from a failure's delivery to the next load of `call`.
double secondsToRetry(AdSession& s, const std::string& call, const std::function<void()>& fail) {
  const int before = s.fakes.ads->count(call);
  fail();
  s.game.tick();  // the failure arrives
  const double failedAt = s.game.engine().time();
  for (int frame = 0; frame < 70 * 60; ++frame) {
    s.game.tick();
    if (s.fakes.ads->count(call) > before) return s.game.engine().time() - failedAt;
  }
  return -1;
}

TEST(Retries, DoubleFrom2To64SecondsOnOneSharedCounter) {
  AdSession s(12, /*fill=*/false);
  auto failLevelEnd = [&] { s.fakes.ads->loadFailed(kInterstitialUnit); };
  auto failRewarded = [&] { s.fakes.ads->loadFailed(kRewardedUnit); };
  const double tolerance = 1.5 / 60;

  for (double expected : {2.0, 4.0, 8.0, 16.0, 32.0, 64.0, 64.0})
    EXPECT_NEAR(secondsToRetry(s, kLoadLevelEnd, failLevelEnd), expected, tolerance) << "retry after " << expected;
  EXPECT_EQ(s.game.ads().retryAttempt, 7);

  // A rewarded failure counts on from there; a success of any unit starts over.
  EXPECT_NEAR(secondsToRetry(s, kLoadRewarded, failRewarded), 64.0, tolerance);
  s.fakes.ads->loaded(kRewardedUnit);
  s.game.tick();
  EXPECT_EQ(s.game.ads().retryAttempt, 0);
  EXPECT_NEAR(secondsToRetry(s, kLoadLevelEnd, failLevelEnd), 2.0, tolerance);
  EXPECT_EQ(s.game.page().st.weHaveInters, 0) << "a failed load leaves no advert to show";
}

TEST(Revenue, EveryImpressionGoesToAnalyticsAndAttribution) {
  AdSession s(12);
  s.fakes.ads->revenue = 0.0125;
  s.fakes.analytics->events.clear();
  s.fakes.attribution->revenues.clear();
  s.fakes.ads->bannerLoaded(kBannerUnit);  // loaded, then revenue paid
  s.game.tick(2);

  ASSERT_EQ(s.fakes.analytics->events.size(), 1u);
  const auto& event = s.fakes.analytics->events[0];
  EXPECT_EQ(event.name, "custom_ad_impression");
  const std::vector<sdk::Parameter> expected{
      {"ad_platform", services::Applovin::kMediationPlatform},
      {"ad_source", "FakeNetwork"},
      {"ad_unit_name", kBannerUnit},
      {"ad_format", "INTER"},
      {"value", 0.0125},
      {"currency", "USD"},
  };
  EXPECT_EQ(event.parameters, expected);
  ASSERT_EQ(s.fakes.attribution->revenues.size(), 1u);
  const sdk::AdRevenue& r = s.fakes.attribution->revenues[0];
  EXPECT_EQ(r.monetizationNetwork, "FakeNetwork");
  EXPECT_EQ(r.mediationNetwork, services::Applovin::kMediationNetwork);
  EXPECT_DOUBLE_EQ(r.revenue, 0.0125);
  EXPECT_EQ(r.currency, "USD");
  EXPECT_TRUE(r.extra.empty());
}

}  // namespace
}  // namespace quill::game::testing
