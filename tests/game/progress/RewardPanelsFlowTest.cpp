// The surprise gift, the welcome gift, the return reward, rate-us and share, played
// through the real scene.
#include <gtest/gtest.h>

#include <set>

#include "game/progress/OneTimeRewards.h"
#include "game/services/ServiceLinks.h"
#include "game/progress/RateAndShare.h"
#include "game/progress/SurpriseGift.h"
#include "game/shell/BuildSettings.h"
#include "game/shell/SceneHelpers.h"
#include "game/shell/Screen.h"
#include "sdk/desktop/DesktopSharing.h"
#include "tests/game/progress/RewardFlows.h"
#include "tests/support/SdkFakes.h"
#include "game/services/RewardedOffers.h"
#include "game/shell/FrameDuties.h"

namespace quill::test {
namespace {

constexpr LocalDateTime kFeb10{2027, 2, 10, 12, 0, 0};

// A player whose stored level is `storedLevel`, here yesterday.
GameSessionOptions playerAt(int storedLevel, int coins = 200, std::string lastVisit = "2027-02-09") {
  GameSessionOptions o;
  o.start = kFeb10;
  o.fresh = false;
  o.level = storedLevel;
  o.coins = coins;
  o.lastPlayedDate = std::move(lastVisit);
  return o;
}

class RewardPanelsFlow : public ::testing::Test {
 protected:
  Player& p() { return *player; }
  void start(GameSessionOptions options) {
    player.reset();  // one game at a time
    player = std::make_unique<Player>(std::move(options));
  }
  // The level-complete panel of `level` is up, as level play leaves it for Next.
  void completed(int level, int coins = 200) {
    start(playerAt(level + 1, coins));
    p().page().LoadGamePage("normal");
    p().page().st.userlevelno = level;
    levelCompletePanelUp();
  }
  void levelCompletePanelUp() {
    p().page().screen().open(game::shell::Layer::LevelComplete);
    game::setShown(&p().element("successPanel"), true);
  }
  // What the collect paid, in coins and hints together.
  struct Holdings {
    int coins, searches, arrows;
  };
  Holdings holdings() {
    return {p().coins(), p().save().getUserFreeSearch("tr"), p().save().getUserFreeArrow("tr")};
  }

  std::unique_ptr<Player> player;
};

// --- the surprise gift ---

// Gifts after levels 7 and 19 in one run, picking until every kind of prize came up (the
// pool is shuffled before each draw; the generator is seeded for a fixed draw).
TEST_F(RewardPanelsFlow, GiftPaysWhatTheDrawnRecordSays) {
  completed(7);
  p().page().rng.seed(5);
  std::set<std::string> kinds;
  for (int pick = 0; pick < 40 && kinds.size() < 3; ++pick) {
    const int level = pick % 2 == 0 ? 7 : 19;
    SCOPED_TRACE(::testing::Message() << "pick " << pick << " after level " << level);
    p().page().st.userlevelno = level;
    levelCompletePanelUp();
    p().page().showGift();
    EXPECT_TRUE(p().shown("giftPanel"));
    EXPECT_FALSE(p().shown("successPanel"));
    EXPECT_FALSE(p().shown("giftCollectButton"));
    // A gift no level's end drew: the pick draws its prize and pays it.
    const Holdings before = holdings();
    p().tap(pick % 3 == 0 ? "gift1Button" : pick % 3 == 1 ? "gift2Button" : "gift3Button");
    p().wait(1.6);
    const progress::Gift prize = p().page().surpriseGift().prize();
    kinds.insert(prize.type);
    EXPECT_TRUE(p().shown("giftAfterClickPanel"));
    EXPECT_FALSE(p().shown("giftCollectx2Button"));  // no video ready
    const std::string name = prize.type == "coins" ? "Altın" : prize.type == "search" ? "Bul" : "Ok";
    EXPECT_EQ(p().text("giftWhatText"), "+ " + std::to_string(prize.amount) + " " + name);

    const Holdings after = holdings();
    EXPECT_EQ(after.coins - before.coins, prize.type == "coins" ? prize.amount : 0);
    EXPECT_EQ(after.searches - before.searches, prize.type == "search" ? prize.amount : 0);
    EXPECT_EQ(after.arrows - before.arrows, prize.type == "arrow" ? prize.amount : 0);
    const double loadedAt = p().page().frameDuties().startTime;
    p().tap("giftCollectButton");  // shows what was paid, and leads on
    EXPECT_EQ(holdings().coins, after.coins);
    // Coins start the next level 1.2 s later, a hint at once.
    if (prize.type == "coins") {
      EXPECT_TRUE(p().shown("giftPanel"));
      p().wait(1.3);
    }
    EXPECT_FALSE(p().shown("giftPanel"));
    EXPECT_GT(p().page().frameDuties().startTime, loadedAt);
  }
  EXPECT_EQ(kinds, (std::set<std::string>{"coins", "search", "arrow"}));
}

TEST_F(RewardPanelsFlow, TwoBoxesTappedAtOncePickOneAndPayOnce) {
  completed(7);
  p().page().showGift();
  const Holdings before = holdings();
  Element& box1 = p().element("gift1Button");
  Element& box3 = p().element("gift3Button");
  p().engine().rebuildLayout();
  auto centre = [](Element& e) { return e.localToWorld(e.rect().center()); };
  const Vec2 a = centre(box1), b = centre(box3);
  auto& input = p().engine().input();
  input.pointerDown(a.x, a.y, 1);
  input.pointerDown(b.x, b.y, 2);
  p().frames(1);
  input.pointerUp(a.x, a.y, 1);
  input.pointerUp(b.x, b.y, 2);
  p().frames(1);
  EXPECT_TRUE(box1.activeSelf());
  EXPECT_FALSE(box3.activeSelf());
  EXPECT_FALSE(p().element("gift2Button").activeSelf());
  p().wait(1.6);
  const progress::Gift prize = p().page().surpriseGift().prize();
  p().tap("giftCollectButton");
  p().page().surpriseGift().GiftCollectButtonClick();  // a second tap in the same moment
  const Holdings after = holdings();
  EXPECT_EQ((after.coins - before.coins) + (after.searches - before.searches) + (after.arrows - before.arrows),
            prize.amount);
  // The picked box is back in its place, full size, for the next gift.
  p().wait(1.5);
  p().page().showGift();
  EXPECT_TRUE(box1.activeSelf());
  EXPECT_EQ(box1.localScale().x, 1.0f);
  EXPECT_FALSE(p().shown("giftInfoText"));  // the hint shows on the first gift of a run only
}

TEST_F(RewardPanelsFlow, DoublingIsOfferedWithAVideoAndPaysTwice) {
  SdkFakes fakes;
  GameSessionOptions options = playerAt(20);
  options.services = [&fakes](Engine& e) { fakes = installSdkFakes(e); };
  start(options);
  p().page().LoadGamePage("normal");
  p().page().st.userlevelno = 19;
  levelCompletePanelUp();
  fakes.ads->setReady(kRewardedUnit, true);
  p().page().rng.seed(3);
  p().page().showGift();
  EXPECT_FALSE(p().shown("giftCollectx2Button"));  // nothing to double before a pick
  const Holdings before = holdings();
  p().tap("gift2Button");
  p().wait(1.6);
  ASSERT_TRUE(p().shown("giftCollectx2Button"));
  p().tap("giftCollectx2Button");
  EXPECT_EQ(fakes.ads->count(std::string("showRewarded ") + kRewardedUnit), 1);
  EXPECT_EQ(p().page().rewardedOffers().videoFor, 4);
  EXPECT_FALSE(p().element("giftCollectx2Button").get<Button>()->interactable());
  // The video pays.
  fakes.ads->finishVideo(kRewardedUnit);
  p().frames(3);
  const progress::Gift prize = p().page().surpriseGift().prize();
  EXPECT_EQ(p().page().st.claimButtonType, "claimx2");
  p().tap("giftCollectButton");
  const Holdings after = holdings();
  EXPECT_EQ((after.coins - before.coins) + (after.searches - before.searches) + (after.arrows - before.arrows),
            2 * prize.amount);
  EXPECT_EQ(p().page().st.claimButtonType, "claim");
}

// --- the welcome gift ---

TEST_F(RewardPanelsFlow, WelcomeGiftPaysFiveHundredEveryTimeItIsReached) {
  completed(13, 100);
  for (int time = 1; time <= 2; ++time) {  // the second time: a restart in the same run
    SCOPED_TRACE(::testing::Message() << "showing " << time);
    const int before = p().coins();
    p().page().ShowWelcomePanel();
    EXPECT_TRUE(p().shown("welcomePanel"));
    EXPECT_FALSE(p().shown("successPanel"));
    EXPECT_EQ(p().text("welcomeGoldWhatText"), "+500");
    const double loadedAt = p().page().frameDuties().startTime;
    p().tap("welcomeCollectButton");
    p().tap("welcomeCollectButton");  // pays once
    EXPECT_EQ(p().coins(), before + 500);
    p().wait(1.5);
    EXPECT_FALSE(p().shown("welcomePanel"));
    EXPECT_EQ(p().page().frameDuties().startTime, loadedAt);
    p().wait(1.3);  // the next level, 1.2 s after the panel closed
    EXPECT_GT(p().page().frameDuties().startTime, loadedAt);
    EXPECT_EQ(p().page().st.userlevelno, 14);
  }
}

// --- the return reward ---

TEST_F(RewardPanelsFlow, ReturnRewardAfterTwoDaysAwayNotOne) {
  struct Case {
    const char* lastVisit;
    bool offered;
  };
  const Case cases[] = {{"2027-02-08", true}, {"2027-02-09", false}, {"2027-02-10", false}, {"2027-03-01", false},
                        {"not a date", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lastVisit);
    start(playerAt(5, 200, c.lastVisit));
    EXPECT_EQ(p().shown("retentionGoldPanel"), c.offered);
    if (!c.offered) {
      EXPECT_TRUE(p().shown("homePagePanel"));
      continue;
    }
    EXPECT_FALSE(p().shown("backButton"));
    EXPECT_EQ(p().text("retentionWhatText"), "+50 Altın");
    p().tap("retentionCollectButton");
    p().tap("retentionCollectButton");
    EXPECT_EQ(p().coins(), 250);
    EXPECT_EQ(p().saved().lastPlayedDate, "2027-02-10");
    p().wait(1.5);
    EXPECT_FALSE(p().shown("retentionGoldPanel"));
    EXPECT_TRUE(p().shown("homePagePanel"));
  }
}

// Days away count from the last time the app was left or came back; the day changes at
// local midnight, and the page decides after the splash's 4 s.
TEST_F(RewardPanelsFlow, ReturnRewardFollowsTheLastVisit) {
  start(playerAt(5));
  p().wait(1);
  p().play().background(60);
  EXPECT_EQ(p().saved().lastPlayedDate, "2027-02-10");
  p().restart({2027, 2, 11, 9, 0, 0});
  EXPECT_FALSE(p().shown("retentionGoldPanel"));  // one day
  p().restart({2027, 2, 11, 23, 59, 50});
  EXPECT_FALSE(p().shown("retentionGoldPanel"));
  p().restart({2027, 2, 12, 0, 0, 1});
  EXPECT_TRUE(p().shown("retentionGoldPanel"));  // two days after the 10th
}

// Leaving the app with the return reward unpaid keeps it: the app may be closed while away.
// The return reward is paid with today's stamp as its panel opens: closing the app on the
// panel loses nothing, and the next start does not pay it again.
TEST_F(RewardPanelsFlow, TheReturnRewardIsPaidWhenItsPanelOpensAndOnce) {
  start(playerAt(5, 200, "2027-02-07"));
  ASSERT_TRUE(p().shown("retentionGoldPanel"));
  save::Database db = p().saved();
  EXPECT_EQ(turkishPlayer(db).coin, 250);
  EXPECT_EQ(db.lastPlayedDate, "2027-02-10");
  EXPECT_EQ(p().text("coinText"), "200");  // shown when its coins land
  p().play().background(30);
  p().restart({2027, 2, 10, 18, 0, 0});
  EXPECT_FALSE(p().shown("retentionGoldPanel"));
  EXPECT_EQ(p().coins(), 250);
  EXPECT_EQ(p().text("coinText"), "250");
}

// --- rate-us ---

TEST_F(RewardPanelsFlow, RateUsOpensTheStoreForFourOrFiveStars) {
  struct Case {
    std::vector<int> taps;  // star indices, in order
    bool opensStore;
  };
  const Case cases[] = {{{0}, false}, {{2}, false}, {{3}, true}, {{4}, true}, {{4, 1}, false}, {{1, 3}, true}, {{}, false}};
  const std::string store = std::string("market://details?id=") + game::build::kStoreId;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.taps.size() << " taps, last " << (c.taps.empty() ? -1 : c.taps.back()));
    completed(16);
    p().page().showRateUs();
    EXPECT_TRUE(p().shown("rateUsPanel"));
    EXPECT_TRUE(p().shown("rateInfoText"));
    for (int i : c.taps) p().tap("rateStarButton" + std::to_string(i));
    if (!c.taps.empty()) {
      // The stars up to the last tapped one are full, the others empty.
      for (int i = 0; i < 5; ++i)
        EXPECT_EQ(p().element("rateStarButton" + std::to_string(i)).get<Image>()->sprite(),
                  i <= c.taps.back() ? "images/rate_star_full" : "images/rate_star_empty")
            << "star " << i;
      EXPECT_EQ(p().page().rateAndShare().ratestarcount, c.taps.back() + 1);
      p().tap("rateButton");
    } else {
      p().tap("rateCloseButton");
    }
    if (c.opensStore) {
      EXPECT_EQ(p().openedUrls, std::vector<std::string>{store});
    } else {
      EXPECT_TRUE(p().openedUrls.empty());
    }
    EXPECT_FALSE(p().shown("rateUsPanel"));
    EXPECT_TRUE(p().shown("gamePagePanel"));
    EXPECT_EQ(p().coins(), 200);
  }
}

// --- share ---

class ShareFlow : public RewardPanelsFlow {
 protected:
  // The desktop's share sheet, the share target "installed" or not.
  void withSharing(bool installed) {
    sharing = std::make_unique<sdk::DesktopSharing>(p().engine(), installed, "https://share.example/?text=");
    p().engine().service<services::ServiceLinks>().share = sharing.get();
  }
  std::unique_ptr<sdk::DesktopSharing> sharing;
};

TEST_F(ShareFlow, ShareTargetCountsAsInstalledOnlyWhenTheSettingSaysSo) {
  completed(25);
  EXPECT_FALSE(p().page().CheckIfAppInstalled());  // no share sheet at all
  withSharing(false);
  EXPECT_FALSE(p().page().CheckIfAppInstalled());
  withSharing(true);
  EXPECT_TRUE(p().page().CheckIfAppInstalled());
}

TEST_F(ShareFlow, ShareOpensTheEncodedMessageAndPaysOnceOnReturn) {
  completed(25);
  withSharing(true);
  p().play().background(5);  // a focus change with no share pending pays nothing
  p().page().showWhatsappShare();
  EXPECT_TRUE(p().shown("whatsappSharePanel"));
  EXPECT_FALSE(p().shown("whatsappShareNextButton"));
  EXPECT_EQ(p().text("whatsappShareCoinText"), "100");

  p().tap("whatsappShareButton");
  p().tap("whatsappShareIconButton");  // a share is in progress: ignored
  ASSERT_EQ(p().openedUrls.size(), 1u);
  EXPECT_EQ(p().openedUrls[0], "https://share.example/?text=Bu%20oyunu%20sen%20de%20denemelisin.%0A%0AAndroid%3A%20%0A" +
                                   sdk::urlEncode(game::build::kWebStoreUrl) + "%20%0A");
  p().wait(1);
  EXPECT_EQ(p().coins(), 200);

  p().play().background(20);  // off to the messenger and back
  p().frames(2);
  EXPECT_EQ(p().coins(), 300);
  EXPECT_EQ(p().text("coinText"), "300");
  EXPECT_EQ(p().text("whatsappShareInfoText"), "Teşekkürler");
  EXPECT_TRUE(p().shown("whatsappShareNextButton"));
  EXPECT_FALSE(p().shown("whatsappShareButton"));
  EXPECT_FALSE(p().shown("whatsappShareCancelButton"));
  p().play().background(20);
  p().page().rateAndShare().WhatsappShareButtonClick();
  p().play().background(20);
  EXPECT_EQ(p().coins(), 300);
  EXPECT_EQ(p().openedUrls.size(), 1u);

  p().tap("whatsappShareNextButton");
  EXPECT_FALSE(p().shown("whatsappSharePanel"));
  EXPECT_TRUE(p().shown("gamePagePanel"));
}

TEST_F(ShareFlow, ACancelledShareThatNeverLeftPaysNothing) {
  completed(25);
  withSharing(true);
  p().page().showWhatsappShare();
  p().tap("whatsappShareButton");
  p().tap("whatsappShareCancelButton");
  EXPECT_FALSE(p().shown("whatsappSharePanel"));
  p().play().background(20);
  EXPECT_EQ(p().coins(), 200);
  EXPECT_FALSE(p().page().rateAndShare().isProcessing);
}

}  // namespace
}  // namespace quill::test
