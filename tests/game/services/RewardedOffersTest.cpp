// The four rewarded-video offers through the real scene and the fake ad SDK: what a
// finished video pays or doubles, what a skipped one undoes, the guards against taps and
// callbacks out of turn, and the offer button's timer.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/save/SaveManager.h"
#include "game/services/Applovin.h"
#include "game/services/SdkServices.h"
#include "game/services/WatchVideo.h"
#include "game/progress/DailyCalendar.h"
#include "game/progress/SurpriseGift.h"
#include "game/shell/GamePage.h"
#include "game/shell/SceneHelpers.h"
#include "game/text/Localizable.h"
#include "tests/game/shell/FlowHelpers.h"
#include "tests/support/SdkFakes.h"
#include "game/services/RewardedOffers.h"
#include "game/shell/Screen.h"

namespace quill::testing {
namespace {

using test::kRewardedUnit;
const std::string kShowRewarded = std::string("showRewarded ") + kRewardedUnit;

// The game at `level` of the shipped list on the fakes, every load filling at once.
struct OfferGame {
  test::SdkFakes fakes;
  std::unique_ptr<Game> game;
  explicit OfferGame(int level, std::function<void(Engine&)> services = {}) {
    test::GameSessionOptions o;
    o.fresh = false;
    o.level = level;
    o.services = [this, services](Engine& e) {
      fakes = test::installSdkFakes(e);
      fakes.ads->autoLoad = true;
      if (services) services(e);
    };
    game = std::make_unique<Game>(o);
  }
  int coins() { return game->player().coin; }
  std::string text(std::string_view name) { return game->element(name).get<TextLabel>()->text(); }
  services::Applovin& ads() { return *services::Applovin::Instance(); }
  // Shows an element and what holds it, as another part's flow would.
  void reveal(std::string_view name) {
    for (Element* e = &game->element(name); e; e = e->parent()) e->setActive(true);
    game->engine().rebuildLayout();
  }
  // On the game page, the offer button shown after its first 30 s pause.
  void offerButtonUp() {
    playLevel(*game);
    game->waitUntilShown("gamePageWatchVideoButton", 31);
    game->wait(0.5);  // the side buttons are back in place
  }
  // On the level-complete panel of a coin-bar level, the doubling offer shown.
  void doublingOfferUp() {
    playLevel(*game);
    solve(*game);
    game->waitUntilShown("claimCollectx2Button", 8);
    game->wait(1.6);  // the claim panel has grown in
  }
};

class Offers : public ::testing::Test {
 protected:
  void SetUp() override { log::setStderr(false); }
  void TearDown() override { log::setStderr(true); }
  const std::string skipped{text::Localizable::getString("skippedvideo", "tr")};
};

TEST_F(Offers, GamePageCoinsForAFinishedVideoNothingForASkippedOne) {
  ASSERT_NE(skipped, "error") << "the Turkish table has the skipped-video text";
  for (const bool finished : {true, false}) {
    SCOPED_TRACE(finished ? "finished" : "skipped");
    OfferGame s(12);
    s.offerButtonUp();
    const int before = s.coins();
    s.game->tap("gamePageWatchVideoButton");
    EXPECT_EQ(s.fakes.ads->count(kShowRewarded), 1);
    EXPECT_EQ(s.game->page().rewardedOffers().videoFor, 1);
    EXPECT_EQ(s.ads().adLeaveCheck, 1);
    if (finished) s.fakes.ads->finishVideo(kRewardedUnit);
    else s.fakes.ads->skipVideo(kRewardedUnit);
    s.game->wait(0.2);
    const services::WatchVideo& timer = *s.game->page()._watchVideo;
    EXPECT_TRUE(timer.offtimerIsRunning) << "every video restarts the offer button's pause";
    EXPECT_NEAR(timer.offtimeRemainings, 40.0f, 0.25f);
    EXPECT_GE(s.fakes.ads->count(std::string("loadRewarded ") + kRewardedUnit), 2) << "the next video is loaded";
    if (finished) {
      EXPECT_EQ(s.coins(), before + 25);
      EXPECT_EQ(s.text("gamePageCompleteCoinText"), "+25");
      EXPECT_TRUE(s.game->isShown("gamePageWatchVideoCompleteCoinPanel"));
      s.game->wait(1.5);  // the coins fly into the counter
      EXPECT_EQ(s.text("coinText"), std::to_string(before + 25));
    } else {
      EXPECT_EQ(s.coins(), before);
      EXPECT_EQ(s.text("warningText"), skipped) << "the player is told, in Turkish";
    }
  }
}

TEST_F(Offers, TheDoublingVideoMakesTheCoinClaimPayOneHundred) {
  for (const bool finished : {true, false}) {
    SCOPED_TRACE(finished ? "finished" : "skipped");
    OfferGame s(10);  // level 10 fills the coin bar
    s.doublingOfferUp();
    const float claimY = s.game->element("claimCollectButton").position().y;
    const float doublingY = s.game->element("claimCollectx2Button").position().y;
    const int before = s.coins();  // the level's 50 are already kept
    s.game->tap("claimCollectx2Button");
    EXPECT_EQ(s.game->page().rewardedOffers().videoFor, 2);
    if (finished) s.fakes.ads->finishVideo(kRewardedUnit);
    else s.fakes.ads->skipVideo(kRewardedUnit);
    s.game->wait(0.5);
    EXPECT_EQ(s.game->page().st.claimButtonType, finished ? "claimx2" : "claim");
    EXPECT_EQ(s.coins(), before + (finished ? 50 : 0)) << "the doubling's 50 are kept when the video pays";
    if (finished) {
      EXPECT_EQ(s.text("goldProgressCoinAmountText"), "+100");
    } else {
      EXPECT_EQ(s.text("warningText"), skipped);
    }
    // Either way one claim remains, opaque, halfway between the two buttons' heights.
    EXPECT_NEAR(s.game->element("claimCollectButton").position().y, (claimY + doublingY) / 2, 0.5f);
    EXPECT_FLOAT_EQ(s.game->element("claimCollectButton").get<Image>()->alpha(), 1.0f);
    s.game->tap("claimCollectButton");
    s.game->wait(1.5);
    EXPECT_EQ(s.coins(), before + (finished ? 50 : 0)) << "100 in all, or the plain 50";
    EXPECT_EQ(s.game->page().st.claimButtonType, "claim");
  }
}

TEST_F(Offers, APastDayIsUnlockedAndTheGiftDoubledOnlyForAFinishedVideo) {
  for (const bool finished : {true, false}) {
    SCOPED_TRACE(finished ? "finished" : "skipped");
    {
      OfferGame s(12);  // 10 February: the 4th is a past day
      s.game->wait(0.6);
      s.game->tap("dailyPuzzleButton");
      s.game->wait(0.3);
      s.game->tap(progress::dayCellName(4));
      s.game->wait(2.0 / 60);
      s.game->tap("dailyPuzzleWatchButton");
      EXPECT_EQ(s.game->page().rewardedOffers().videoFor, 3);
      if (finished) s.fakes.ads->finishVideo(kRewardedUnit);
      else s.fakes.ads->skipVideo(kRewardedUnit);
      s.game->wait(0.5);
      const auto free = s.game->page()._savemanager->getFreePlayableDailyPuzzleDayList("tr");
      EXPECT_EQ(free, finished ? std::vector<int>{4} : std::vector<int>{});
      EXPECT_EQ(s.game->page().st.loadPlayType, finished ? "daily" : "normal");
      if (!finished) {
        EXPECT_EQ(s.text("warningText"), skipped);
      }
    }
    OfferGame s(20);  // the gift after level 19, as Next opens it
    game::GamePage& page = s.game->page();
    page.LoadGamePage("normal");
    page.st.userlevelno = 19;
    page.screen().open(game::shell::Layer::LevelComplete);
    game::setShown(&s.game->element("successPanel"), true);
    page.showGift();
    s.game->tap("gift2Button");
    s.game->wait(1.6);
    const progress::Gift prize = page.surpriseGift().prize();
    const std::string name(text::Localizable::getString(prize.type, "tr"));
    s.game->tap("giftCollectx2Button");
    EXPECT_EQ(page.rewardedOffers().videoFor, 4);
    if (finished) s.fakes.ads->finishVideo(kRewardedUnit);
    else s.fakes.ads->skipVideo(kRewardedUnit);
    s.game->wait(0.5);
    EXPECT_EQ(page.st.claimButtonType, finished ? "claimx2" : "claim");
    EXPECT_EQ(s.text("giftWhatText"), "+ " + std::to_string((finished ? 2 : 1) * prize.amount) + " " + name);
  }
}

TEST_F(Offers, TapsAndCallbacksOutOfTurnPayNothingExtra) {
  OfferGame s(12);
  s.offerButtonUp();
  const int start = s.coins();

  // A reward with no video on screen.
  s.fakes.ads->rewardReceived(kRewardedUnit);
  s.game->wait(2.0 / 60);
  EXPECT_EQ(s.coins(), start);

  // Two taps in a row start one video; a reward reported twice pays once.
  s.game->tap("gamePageWatchVideoButton");
  s.fakes.ads->setReady(kRewardedUnit, true);  // even were another video ready
  s.game->tap("gamePageWatchVideoButton");
  EXPECT_EQ(s.fakes.ads->count(kShowRewarded), 1);
  s.fakes.ads->rewardReceived(kRewardedUnit);
  s.fakes.ads->rewardReceived(kRewardedUnit);
  s.fakes.ads->hidden(kRewardedUnit);
  s.game->wait(0.5);
  EXPECT_EQ(s.coins(), start + 25);

  // A late reward, after the video closed unrewarded, pays nothing either.
  s.game->wait(2);  // the coin panel has gone
  s.reveal("gamePageWatchVideoButton");
  s.game->tap("gamePageWatchVideoButton");
  ASSERT_EQ(s.fakes.ads->count(kShowRewarded), 2);
  s.fakes.ads->skipVideo(kRewardedUnit);
  s.game->wait(2.0 / 60);
  s.fakes.ads->rewardReceived(kRewardedUnit);
  s.game->wait(2.0 / 60);
  EXPECT_EQ(s.coins(), start + 25);

  // A doubling reward that arrives after its panel closed has nothing to double.
  s.reveal("claimCollectx2Button");
  s.game->element("completeNextButton").setActive(false);
  s.fakes.ads->setReady(kRewardedUnit, true);
  s.game->tap("claimCollectx2Button");
  ASSERT_EQ(s.fakes.ads->count(kShowRewarded), 3);
  s.game->element("successPanel").setActive(false);
  s.fakes.ads->finishVideo(kRewardedUnit);
  s.game->wait(0.5);
  EXPECT_EQ(s.game->page().st.claimButtonType, "claim");
}

// An ad SDK that answers inside the show call (no stand-in of ours does; a real one might).
class EagerAds final : public sdk::AdService {
 public:
  void setSdkKey(std::string_view) override {}
  void initialize(std::function<void()> done) override { done(); }
  bool isTablet() const override { return false; }
  void createBanner(std::string_view, sdk::BannerPosition) override {}
  void showBanner(std::string_view) override {}
  void loadInterstitial(std::string_view) override {}
  bool isInterstitialReady(std::string_view) const override { return false; }
  void showInterstitial(std::string_view) override {}
  void loadRewarded(std::string_view) override {}
  bool isRewardedReady(std::string_view) const override { return true; }
  void showRewarded(std::string_view unit) override {
    const sdk::AdInfo info{std::string(unit), "Eager", "REWARDED", 0.01};
    rewarded(unit).rewardReceived.invoke(info);
    rewarded(unit).hidden.invoke(info);
  }
};

TEST_F(Offers, AnAnswerInsideTheShowCallPaysTheOfferThatAskedForIt) {
  OfferGame s(10, [](Engine& e) { services::sdkServices(e)->ads = std::make_unique<EagerAds>(); });
  s.doublingOfferUp();
  s.game->page().rewardedOffers().videoFor = 1;  // the last offer was the coins
  const int before = s.coins();
  s.game->tap("claimCollectx2Button");
  s.game->wait(0.2);
  EXPECT_EQ(s.game->page().st.claimButtonType, "claimx2");
  EXPECT_EQ(s.coins(), before + 50) << "the doubling's 50, not the coin offer's 25";
}

TEST(WatchVideo, CountdownText) {
  const std::pair<float, const char*> cases[] = {
      {44.3f, "00:45"}, {0.2f, "00:01"}, {45.0f, "00:46"}, {58.9f, "00:59"}, {59.0f, "01:00"}, {-0.5f, "00:00"}};
  for (const auto& [remaining, text] : cases) EXPECT_EQ(services::watchCountdownText(remaining), text) << remaining;
}

TEST_F(Offers, TheOfferButtonComesAndGoesOnItsTimer) {
  OfferGame s(12);
  Game& game = *s.game;
  game.wait(0.6);  // the start button grows in
  game.tap("startButton");
  const double loaded = game.engine().time();
  auto since = [&] { return game.engine().time() - loaded; };
  ASSERT_TRUE(game.waitUntil([&] { return game.page().board.wordsLocated; }));
  EXPECT_FALSE(game.isShown("gamePageWatchVideoButton"));
  game.waitUntil([&] { return game.isShown("gamePageWatchVideoButton"); }, 40);
  EXPECT_NEAR(since(), 30.0, 0.2) << "30 s after the level starts";
  game.wait(0.6);
  EXPECT_EQ(s.text("watchButtonTimeCountText"), "00:45");
  game.waitUntil([&] { return !game.isShown("gamePageWatchVideoButton"); }, 50);
  EXPECT_NEAR(since(), 75.0, 0.2) << "45 s on show";
  game.waitUntil([&] { return game.isShown("gamePageWatchVideoButton"); }, 50);
  EXPECT_NEAR(since(), 115.0, 0.2) << "then a 40 s pause";

  // No video ready: hidden within 0.2 s, and both countdowns stand still.
  s.fakes.ads->setReady(kRewardedUnit, false);
  game.wait(0.3);
  EXPECT_FALSE(game.isShown("gamePageWatchVideoButton"));
  const services::WatchVideo& timer = *game.page()._watchVideo;
  const float on = timer.ontimeRemainings, off = timer.offtimeRemainings;
  game.wait(60);
  EXPECT_FALSE(game.isShown("gamePageWatchVideoButton"));
  EXPECT_EQ(timer.ontimeRemainings, on);
  EXPECT_EQ(timer.offtimeRemainings, off);
}

}  // namespace
}  // namespace quill::testing
