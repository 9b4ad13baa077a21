// The ad wrapper through the real scenes, levels played on the shipped content, and the sdk
// fakes: which level ends get an interstitial, the banner from level 12, the app-open
// advert after more than 120 s away, the retry delays of one shared counter, separate
// state per interstitial unit, and the revenue reports.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/Log.h"
#include "game/progress/DailyCalendar.h"
#include "game/save/SaveManager.h"
#include "game/services/Applovin.h"
#include "game/shell/GamePage.h"
#include "tests/game/shell/FlowHelpers.h"
#include "tests/support/SdkFakes.h"

namespace quill::testing {
namespace {

using test::kAppOpenUnit;
using test::kBannerUnit;
using test::kInterstitialUnit;
using test::kRewardedUnit;

const std::string kShowLevelEnd = std::string("showInterstitial ") + kInterstitialUnit;
const std::string kLoadLevelEnd = std::string("loadInterstitial ") + kInterstitialUnit;
const std::string kLoadAppOpen = std::string("loadInterstitial ") + kAppOpenUnit;
const std::string kShowAppOpen = std::string("showInterstitial ") + kAppOpenUnit;
const std::string kLoadRewarded = std::string("loadRewarded ") + kRewardedUnit;
const std::string kCreateBanner = std::string("createBanner ") + kBannerUnit;
const std::string kShowBanner = std::string("showBanner ") + kBannerUnit;

// The game at `level` of the shipped list, on the fakes; loads fill when `fill` is set.
struct AdGame {
  test::SdkFakes fakes;
  std::unique_ptr<Game> game;
  explicit AdGame(int level, bool fill = true) {
    test::GameSessionOptions o;
    o.fresh = false;
    o.level = level;
    o.services = [this, fill](Engine& e) {
      fakes = test::installSdkFakes(e);
      fakes.ads->autoLoad = fill;
    };
    game = std::make_unique<Game>(o);
  }
  services::Applovin& ads() { return *services::Applovin::Instance(); }
  game::PageState& st() { return game->page().st; }
  services::AdPacingState& pacing() { return game->page().ads; }
};

class Adverts : public ::testing::Test {
 protected:
  void SetUp() override { log::setStderr(false); }
  void TearDown() override { log::setStderr(true); }
};

struct LevelEnd {
  int level;
  double secondsPlayed;  // waited before the words are traced (tracing takes a few more)
  bool advert;
};

TEST_F(Adverts, TheEarlyLevelsThenEvenLevelsAndLongOddOnesEndWithAnInterstitial) {
  const LevelEnd cases[] = {
      {10, 0, false}, {11, 0, true},   {12, 0, false},  {14, 0, false},  {15, 0, true},
      {18, 0, true},  {19, 125, false}, {20, 125, false}, {21, 100, false}, {21, 125, true},
      {22, 0, true},  {23, 125, true},
  };
  for (const LevelEnd& c : cases) {
    SCOPED_TRACE(::testing::Message() << "level " << c.level << " after " << c.secondsPlayed << " s");
    AdGame s(c.level);
    Game& game = *s.game;
    playLevel(game);
    game.wait(c.secondsPlayed);
    s.fakes.ads->setReady(kInterstitialUnit, true);  // only the rule decides
    solve(game);
    ASSERT_TRUE(game.page().board.completed);

    game.wait(1.9);
    EXPECT_EQ(s.fakes.ads->count(kShowLevelEnd), 0) << "the advert waits 2 s";
    game.wait(0.2);
    EXPECT_EQ(s.fakes.ads->count(kShowLevelEnd), c.advert ? 1 : 0);
    if (c.advert) {
      game.wait(1);
      EXPECT_FALSE(game.isShown("levelSuccessPanel")) << "the panel waits for the advert";
      const int loads = s.fakes.ads->count(kLoadLevelEnd);
      s.fakes.ads->hidden(kInterstitialUnit);
      game.waitUntilShown("levelSuccessPanel", 1);
      EXPECT_EQ(s.fakes.ads->count(kLoadLevelEnd), loads + 1) << "the next advert is asked for at once";
    } else {
      game.waitUntilShown("levelSuccessPanel", 1);
    }
  }
}

TEST_F(Adverts, AnAdvertNotReadyOrNotShownNeverHoldsTheLevel) {
  {
    AdGame s(11, /*fill=*/false);
    playLevel(*s.game);
    solve(*s.game);
    s.game->wait(2.1);
    EXPECT_EQ(s.fakes.ads->count(kShowLevelEnd), 0);
    s.game->waitUntilShown("levelSuccessPanel", 1);
  }
  AdGame s(15);
  playLevel(*s.game);
  s.fakes.ads->setReady(kInterstitialUnit, true);
  solve(*s.game);
  s.game->wait(2.1);
  ASSERT_EQ(s.fakes.ads->count(kShowLevelEnd), 1);
  s.fakes.ads->displayFailed(kInterstitialUnit);
  s.game->waitUntilShown("levelSuccessPanel", 1);
}

TEST_F(Adverts, EveryDailyPuzzleEndsWithAnInterstitialTry) {
  AdGame s(12);
  Game& game = *s.game;
  game.wait(0.6);
  game.tap("dailyPuzzleButton");
  game.wait(0.3);
  game.tap(progress::dayCellName(10));  // today
  game.wait(2.0 / 60);
  game.tap("dailyPuzzlePlayButton");
  ASSERT_TRUE(game.waitUntil([&] { return game.page().board.wordsLocated; }));
  game.wait(1.0);
  ASSERT_EQ(s.st().loadPlayType, "daily");
  s.fakes.ads->setReady(kInterstitialUnit, true);
  solve(game);
  game.wait(2.1);
  ASSERT_EQ(s.fakes.ads->count(kShowLevelEnd), 1);
  EXPECT_FALSE(game.isShown("dailyTebriklerPanel"));
  s.fakes.ads->hidden(kInterstitialUnit);
  game.waitUntilShown("dailyTebriklerPanel", 2);
}

TEST_F(Adverts, TheBannerComesAtLevelTwelveOncePerRun) {
  AdGame s(11);
  Game& game = *s.game;
  playLevel(game);
  EXPECT_EQ(s.fakes.ads->count(kCreateBanner), 0);
  solve(game);
  game.wait(2.1);
  s.fakes.ads->hidden(kInterstitialUnit);
  game.waitUntilShown("completeNextButton", 6);
  game.wait(0.8);
  game.tap("completeNextButton");
  playLevel(game);
  ASSERT_EQ(s.st().userlevelno, 12);
  EXPECT_EQ(s.fakes.ads->count(kCreateBanner), 1);
  EXPECT_EQ(s.fakes.ads->count(kShowBanner), 1);
  EXPECT_TRUE(s.ads().isBannerShowing);
  EXPECT_GE(s.fakes.ads->count(kLoadRewarded), 1) << "the banner start loads the first adverts";
  s.fakes.ads->bannerLoaded(kBannerUnit);  // a refresh
  game.wait(1);
  EXPECT_EQ(s.fakes.ads->count(kCreateBanner), 1);
  EXPECT_EQ(s.fakes.ads->count(kShowBanner), 1) << "later loaded callbacks change nothing";
}

TEST_F(Adverts, TheAppOpenAdvertShowsOnlyAfterMoreThan120SecondsAway) {
  AdGame s(12);
  Game& game = *s.game;
  s.fakes.ads->setReady(kAppOpenUnit, true);

  game.session.play.background(120);
  game.wait(1.5);
  EXPECT_EQ(s.fakes.ads->count(kShowAppOpen), 0);
  EXPECT_FALSE(game.isShown("splashPanel"));

  game.session.play.background(121);
  EXPECT_TRUE(game.isShown("splashPanel")) << "the cover comes first";
  EXPECT_EQ(s.fakes.ads->count(kShowAppOpen), 0);
  game.wait(1.3);
  EXPECT_FALSE(game.isShown("splashPanel"));
  EXPECT_EQ(s.fakes.ads->count(kShowAppOpen), 1);
  EXPECT_EQ(s.pacing().intersforapplicationpause, 1);

  const int loads = s.fakes.ads->count(kLoadAppOpen);
  s.fakes.ads->hidden(kAppOpenUnit);
  game.wait(2.0 / 60);
  EXPECT_EQ(s.pacing().intersforapplicationpause, 0);
  EXPECT_EQ(s.fakes.ads->count(kLoadAppOpen), loads + 1) << "the next app-open advert is asked for";
}

TEST_F(Adverts, TheAppOpenUnitKeepsItsOwnStateApartFromTheLevelEndUnit) {
  AdGame s(15, /*fill=*/false);
  Game& game = *s.game;
  playLevel(game);
  ASSERT_EQ(s.pacing().weHaveInters, 0);

  s.fakes.ads->loaded(kAppOpenUnit);
  game.wait(2.0 / 60);
  EXPECT_EQ(s.pacing().weHaveInters, 0) << "an app-open advert is not a level-end advert";

  const int levelEndLoads = s.fakes.ads->count(kLoadLevelEnd);
  const int appOpenLoads = s.fakes.ads->count(kLoadAppOpen);
  s.fakes.ads->loadFailed(kAppOpenUnit);
  game.wait(2.1);
  EXPECT_EQ(s.fakes.ads->count(kLoadAppOpen), appOpenLoads + 1) << "the app-open unit is retried";
  EXPECT_EQ(s.fakes.ads->count(kLoadLevelEnd), levelEndLoads);

  // An app-open advert that fails to show, then the level-end advert: its closing still
  // starts the completion flow.
  s.pacing().intersforapplicationpause = 1;
  s.fakes.ads->displayFailed(kAppOpenUnit);
  game.wait(2.0 / 60);
  EXPECT_EQ(s.pacing().intersforapplicationpause, 0);
  EXPECT_FALSE(game.isShown("levelSuccessPanel"));
  s.fakes.ads->setReady(kInterstitialUnit, true);
  solve(game);
  game.wait(2.1);
  ASSERT_EQ(s.fakes.ads->count(kShowLevelEnd), 1);
  s.fakes.ads->hidden(kInterstitialUnit);
  game.waitUntilShown("levelSuccessPanel", 1);
}

// Seconds from a failure's arrival to the next `call`.
double secondsToRetry(AdGame& s, const std::string& call, const std::function<void()>& fail) {
  const int before = s.fakes.ads->count(call);
  fail();
  s.game->frame();  // the failure arrives
  const double failedAt = s.game->engine().time();
  for (int frame = 0; frame < 70 * 60; ++frame) {
    s.game->frame();
    if (s.fakes.ads->count(call) > before) return s.game->engine().time() - failedAt;
  }
  return -1;
}

TEST_F(Adverts, FailedLoadsRetryAfter2To64SecondsOnOneSharedCounter) {
  AdGame s(12, /*fill=*/false);
  auto failLevelEnd = [&] { s.fakes.ads->loadFailed(kInterstitialUnit); };
  auto failRewarded = [&] { s.fakes.ads->loadFailed(kRewardedUnit); };
  const double frame = 1.0 / 60;

  for (double expected : {2.0, 4.0, 8.0, 16.0, 32.0, 64.0, 64.0})
    EXPECT_NEAR(secondsToRetry(s, kLoadLevelEnd, failLevelEnd), expected, 1.5 * frame) << "retry after " << expected;
  EXPECT_EQ(s.ads().retryAttempt, 7);

  // A rewarded failure counts on from there; a success of any unit starts over.
  EXPECT_NEAR(secondsToRetry(s, kLoadRewarded, failRewarded), 64.0, 1.5 * frame);
  s.fakes.ads->loaded(kRewardedUnit);
  s.game->frame();
  EXPECT_EQ(s.ads().retryAttempt, 0);
  EXPECT_NEAR(secondsToRetry(s, kLoadLevelEnd, failLevelEnd), 2.0, 1.5 * frame);
  EXPECT_EQ(s.pacing().weHaveInters, 0) << "a failed load leaves no advert to show";
}

TEST_F(Adverts, EveryImpressionIsReportedToAnalyticsAndAttribution) {
  AdGame s(12);
  s.game->wait(0.5);  // the first banner's impression
  s.fakes.ads->revenue = 0.0125;
  s.fakes.analytics->events.clear();
  s.fakes.attribution->revenues.clear();
  s.fakes.ads->bannerLoaded(kBannerUnit);  // loaded, then revenue paid
  s.game->wait(2.0 / 60);

  ASSERT_EQ(s.fakes.analytics->events.size(), 1u);
  const auto& event = s.fakes.analytics->events[0];
  EXPECT_EQ(event.name, "custom_ad_impression");
  const std::vector<sdk::Parameter> expected{
      {"ad_platform", services::Applovin::kMediationPlatform},
      {"ad_source", "FakeNetwork"},
      {"ad_unit_name", kBannerUnit},
      {"ad_format", "INTER"},  // what the fake calls every non-rewarded placement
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
}  // namespace quill::testing
