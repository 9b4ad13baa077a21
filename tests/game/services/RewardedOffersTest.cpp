// The four rewarded-video offers through the real scene and the fake ad SDK: what a
// finished video pays or doubles, what a skipped one undoes, the guards against taps and
// callbacks out of turn, and the offer button's timer.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/save/SaveManager.h"
#include "game/services/Applovin.h"
#include "game/services/RewardedOffers.h"
#include "game/services/WatchVideo.h"
#include "game/shell/GamePage.h"
#include "game/text/Localizable.h"
#include "sdk/MainThreadQueue.h"
#include "tests/game/support/GameSession.h"

namespace quill::game::testing {
namespace {

const std::string kShowRewarded = std::string("showRewarded ") + kRewardedUnit;

std::string textOf(GameSession& game, std::string_view name) {
  Element* e = game.find(name);
  TextLabel* label = e ? e->get<TextLabel>() : nullptr;
  return label ? label->text() : "(no label " + std::string(name) + ")";
}

// Level 12 on the game page, a rewarded video loaded.
struct OfferSession {
  GameSession game;
  Fakes fakes;
  explicit OfferSession(int level = 12) {
    game.writeSave({.level = level, .coins = 200});
    fakes = game.installFakes();
    fakes.ads->autoLoad = true;
    game.start();
    game.runUntilMainScene();
    game.run(1);
    game.tap("startButton");
    game.tick(2);
    EXPECT_TRUE(game.ads().rewardedReady());
  }
  int coins() { return game.page()._savemanager->getUserCoin("tr"); }
};

struct Offer {
  int code;
  const char* button;
  std::function<void(OfferSession&)> open;      // what the offer's panel flow shows first
  std::function<void(OfferSession&)> paid;      // checks after a finished video
  std::function<void(OfferSession&)> unpaid;    // checks after a skipped one
};

float claimY(OfferSession& s) { return s.game.find("claimCollectButton")->position().y; }

std::vector<Offer> offers() {
  const std::string searchName(text::Localizable::getString("search", "tr"));
  return {
      {1, "gamePageWatchVideoButton", [](OfferSession& s) { s.game.reveal("gamePageWatchVideoButton"); },
       [](OfferSession& s) {
         EXPECT_EQ(s.coins(), 225);
         EXPECT_EQ(textOf(s.game, "gamePageCompleteCoinText"), "+25");
         EXPECT_EQ(textOf(s.game, "coinText"), "225");
         EXPECT_TRUE(s.game.shown("gamePageWatchVideoCompleteCoinPanel"));
       },
       [](OfferSession& s) {
         EXPECT_EQ(s.coins(), 200);
         EXPECT_FALSE(s.game.shown("gamePageWatchVideoCompleteCoinPanel"));
       }},
      {2, "claimCollectx2Button",
       [](OfferSession& s) {
         // The level-complete panel's coin reward, as its flow leaves it.
         s.game.reveal("claimCollectx2Button");
         s.game.reveal("claimCollectButton");
         s.game.find("completeNextButton")->setActive(false);
       },
       [](OfferSession& s) {
         EXPECT_EQ(s.game.page().st.claimButtonType, "claimx2");
         EXPECT_EQ(textOf(s.game, "goldProgressCoinAmountText"), "+100");
       },
       [](OfferSession& s) { EXPECT_EQ(s.game.page().st.claimButtonType, "claim"); }},
      {3, "dailyPuzzleWatchButton",
       [](OfferSession& s) {
         s.game.page().st.selectedDayno = 4;  // a past day of March
         s.game.reveal("dailyPuzzleWatchButton");
       },
       [](OfferSession& s) {
         const auto free = s.game.page()._savemanager->getFreePlayableDailyPuzzleDayList("tr");
         EXPECT_EQ(free, std::vector<int>{4});
         EXPECT_EQ(s.game.page().st.loadPlayType, "daily");
         EXPECT_TRUE(s.game.shown("gamePagePanel"));
         EXPECT_FALSE(s.game.shown("dailyPuzzlePanel"));
       },
       [](OfferSession& s) {
         EXPECT_TRUE(s.game.page()._savemanager->getFreePlayableDailyPuzzleDayList("tr").empty());
         EXPECT_EQ(s.game.page().st.loadPlayType, "normal");
       }},
      {4, "giftCollectx2Button",
       [](OfferSession& s) {
         s.game.page().st.gift_products_array.front() = progress::Gift("search", 3);
         s.game.reveal("giftCollectx2Button");
         if (auto* label = s.game.find("giftWhatText")->get<TextLabel>()) label->setText("+ 3 search");
       },
       [searchName](OfferSession& s) {
         EXPECT_EQ(s.game.page().st.claimButtonType, "claimx2");
         EXPECT_EQ(textOf(s.game, "giftWhatText"), "+ 6 " + searchName);
       },
       [](OfferSession& s) {
         EXPECT_EQ(s.game.page().st.claimButtonType, "claim");
         EXPECT_EQ(textOf(s.game, "giftWhatText"), "+ 3 search");
       }},
  };
}

TEST(RewardedOffers, AFinishedVideoPaysItsOfferAndASkippedOneNothing) {
  const std::string skipped(text::Localizable::getString("skippedvideo", "tr"));
  ASSERT_NE(skipped, "error") << "the Turkish table has the skipped-video text";
  for (const Offer& offer : offers()) {
    for (const bool finished : {true, false}) {
      SCOPED_TRACE(::testing::Message() << "offer " << offer.code << (finished ? " finished" : " skipped"));
      OfferSession s;
      offer.open(s);
      const float claimBefore = claimY(s);
      s.game.tap(offer.button);
      EXPECT_EQ(s.fakes.ads->count(kShowRewarded), 1);
      EXPECT_EQ(s.game.page().st.videoFor, offer.code);
      EXPECT_EQ(s.game.ads().adLeaveCheck, 1);
      if (finished) s.fakes.ads->finishVideo(kRewardedUnit);
      else s.fakes.ads->skipVideo(kRewardedUnit);
      s.game.run(0.5);

      if (finished) {
        EXPECT_EQ(s.game.ads().adLeaveCheck, 2);
        offer.paid(s);
        EXPECT_NE(textOf(s.game, "warningText"), skipped);
      } else {
        offer.unpaid(s);
        EXPECT_EQ(textOf(s.game, "warningText"), skipped) << "the player is told, in Turkish";
      }
      if (offer.code == 2) {
        // Either way one claim remains, opaque, halfway between the two buttons' heights.
        const float doublingY = s.game.find("claimCollectx2Button")->position().y;
        EXPECT_NEAR(claimY(s), (claimBefore + doublingY) / 2, 0.01f);
        EXPECT_FLOAT_EQ(s.game.find("claimCollectButton")->get<Image>()->alpha(), 1.0f);
      }
      services::WatchVideo& timer = *s.game.page()._watchVideo;
      EXPECT_TRUE(timer.offtimerIsRunning) << "every video restarts the offer button's pause";
      EXPECT_GT(s.fakes.ads->count(std::string("loadRewarded ") + kRewardedUnit), 1) << "the next video is loaded";
    }
  }
}

TEST(RewardedOffers, TapsAndCallbacksOutOfTurnPayNothingExtra) {
  OfferSession s;
  s.game.reveal("gamePageWatchVideoButton");

  // A reward with no video on screen.
  s.fakes.ads->rewardReceived(kRewardedUnit);
  s.game.tick(2);
  EXPECT_EQ(s.coins(), 200);

  // Two taps in a row start one video; a reward reported twice pays once.
  s.game.tap("gamePageWatchVideoButton");
  s.fakes.ads->setReady(kRewardedUnit, true);  // even were another video ready
  s.game.reveal("gamePageWatchVideoButton");
  s.game.tap("gamePageWatchVideoButton");
  EXPECT_EQ(s.fakes.ads->count(kShowRewarded), 1);
  s.fakes.ads->rewardReceived(kRewardedUnit);
  s.fakes.ads->rewardReceived(kRewardedUnit);
  s.fakes.ads->hidden(kRewardedUnit);
  s.game.run(0.5);
  EXPECT_EQ(s.coins(), 225);

  // A doubling reward that arrives after its panel closed has nothing to double.
  s.game.reveal("claimCollectx2Button");
  s.game.find("completeNextButton")->setActive(false);
  s.fakes.ads->setReady(kRewardedUnit, true);
  s.game.tap("claimCollectx2Button");
  ASSERT_EQ(s.fakes.ads->count(kShowRewarded), 2);
  s.game.find("successPanel")->setActive(false);
  s.fakes.ads->finishVideo(kRewardedUnit);
  s.game.run(0.5);
  EXPECT_EQ(s.game.page().st.claimButtonType, "claim");
  EXPECT_EQ(s.coins(), 225);

  // A late reward after the video closed unrewarded pays nothing either.
  s.fakes.ads->setReady(kRewardedUnit, true);
  s.game.reveal("gamePageWatchVideoButton");
  s.game.tap("gamePageWatchVideoButton");
  ASSERT_EQ(s.fakes.ads->count(kShowRewarded), 3);
  s.fakes.ads->skipVideo(kRewardedUnit);
  s.game.tick(2);
  s.fakes.ads->rewardReceived(kRewardedUnit);
  s.game.tick(2);
  EXPECT_EQ(s.coins(), 225);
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

TEST(RewardedOffers, AnAnswerInsideTheShowCallPaysTheOfferThatAskedForIt) {
  GameSession game;
  game.writeSave({.level = 12});
  game.installFakes();
  game.services().ads = std::make_unique<EagerAds>();
  game.start();
  game.runUntilMainScene();
  game.run(1);
  game.tap("startButton");
  game.page().st.videoFor = 1;  // the last offer was the coins
  game.reveal("claimCollectx2Button");
  game.find("completeNextButton")->setActive(false);
  game.tap("claimCollectx2Button");
  game.tick(2);
  EXPECT_EQ(game.page().st.claimButtonType, "claimx2");
  EXPECT_EQ(game.page()._savemanager->getUserCoin("tr"), 200) << "no coins for the doubling offer";
}

TEST(WatchVideo, CountdownText) {
  const std::pair<float, const char*> cases[] = {
      {44.3f, "00:45"}, {0.2f, "00:01"}, {45.0f, "00:46"}, {58.9f, "00:59"}, {59.0f, "01:00"}, {-0.5f, "00:00"}};
  for (const auto& [remaining, text] : cases) EXPECT_EQ(services::watchCountdownText(remaining), text) << remaining;
}

TEST(WatchVideo, TheOfferButtonComesAndGoesOnItsTimer) {
  OfferSession s;
  s.game.reveal("LettersPanel");  // the board is up
  ASSERT_FALSE(s.game.shown("gamePageWatchVideoButton"));
  s.game.run(29.9);
  EXPECT_FALSE(s.game.shown("gamePageWatchVideoButton")) << "30 s after the level starts";
  s.game.run(0.2);
  EXPECT_TRUE(s.game.shown("gamePageWatchVideoButton"));
  s.game.run(0.6);
  EXPECT_EQ(textOf(s.game, "watchButtonTimeCountText"), "00:45");
  s.game.run(44.0);
  EXPECT_TRUE(s.game.shown("gamePageWatchVideoButton"));
  s.game.run(0.5);
  EXPECT_FALSE(s.game.shown("gamePageWatchVideoButton")) << "45 s on show";
  s.game.run(39.8);
  EXPECT_FALSE(s.game.shown("gamePageWatchVideoButton"));
  s.game.run(0.3);
  EXPECT_TRUE(s.game.shown("gamePageWatchVideoButton")) << "then a 40 s pause";

  // No video ready: hidden within 0.2 s, and both countdowns stand still.
  s.fakes.ads->setReady(kRewardedUnit, false);
  s.game.run(0.3);
  EXPECT_FALSE(s.game.shown("gamePageWatchVideoButton"));
  const services::WatchVideo& timer = *s.game.page()._watchVideo;
  const float on = timer.ontimeRemainings, off = timer.offtimeRemainings;
  s.game.run(60);
  EXPECT_FALSE(s.game.shown("gamePageWatchVideoButton"));
  EXPECT_EQ(timer.ontimeRemainings, on);
  EXPECT_EQ(timer.offtimeRemainings, off);
}

}  // namespace
}  // namespace quill::game::testing
