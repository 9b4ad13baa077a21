// The surprise gift, the welcome gift, the return reward, rate-us and share, played
// through the real scene.
#include <gtest/gtest.h>

#include <set>

#include "game/progress/OneTimeRewards.h"
#include "game/progress/RateAndShare.h"
#include "game/progress/SurpriseGift.h"
#include "game/save/LanguageTable.h"
#include "game/save/SaveManager.h"
#include "game/services/ShareTarget.h"
#include "game/shell/SceneHelpers.h"
#include "tests/game/progress/FakeAds.h"
#include "tests/game/progress/PlayerSession.h"

namespace quill::testing {
namespace {

constexpr LocalDateTime kFeb10{2027, 2, 10, 12, 0, 0};

save::User& tr(save::Database& db) { return db.userTable[static_cast<std::size_t>(save::languageIndex("tr"))]; }

// A player who has just completed `level` (the stored level is the next one), here
// yesterday.
save::Database playerAfter(int level, int coins) {
  save::Database db = PlayerSession::firstStartSave(kFeb10);
  tr(db).level = level + 1;
  tr(db).coin = coins;
  db.lastPlayedDate = "2027-02-09";
  return db;
}

class RewardPanelsFlow : public ::testing::Test {
 protected:
  void startAfter(int level, int coins = 200, game::GameConfig config = {}) {
    game.writeSave(playerAfter(level, coins));
    game.launch(config);
    // The level-complete panel of `level` is up, as level play leaves it for Next.
    game.page().LoadGamePage("normal");
    game.page().st.userlevelno = level;
    game::setShown(game.page().ui.success.successPanel, true);
  }

  PlayerSession game{kFeb10};
};

// --- the surprise gift ---

// One run through gifts after levels 7 and 19, picking until every kind of prize came up
// (the pool is shuffled before each draw; the generator is seeded for a fixed draw).
TEST_F(RewardPanelsFlow, GiftPaysWhatTheDrawnRecordSays) {
  startAfter(7);
  game.page().rng.seed(5);
  std::set<std::string> kinds;
  for (int pick = 0; pick < 40 && kinds.size() < 3; ++pick) {
    const int level = pick % 2 == 0 ? 7 : 19;
    SCOPED_TRACE(::testing::Message() << "pick " << pick << " after level " << level);
    game.page().st.userlevelno = level;
    game::setShown(game.page().ui.success.successPanel, true);
    game.page().showGift();
    EXPECT_TRUE(game.shown("giftPanel"));
    EXPECT_FALSE(game.shown("successPanel"));
    EXPECT_FALSE(game.shown("giftCollectButton"));
    game.tap(pick % 3 == 0 ? "gift1Button" : pick % 3 == 1 ? "gift2Button" : "gift3Button");
    game.run(1.6);
    const progress::Gift prize = game.page().surpriseGift().prize();
    kinds.insert(prize.type);
    EXPECT_TRUE(game.shown("giftAfterClickPanel"));
    EXPECT_FALSE(game.shown("giftCollectx2Button"));  // no video ready
    const std::string name = prize.type == "coins" ? "Altın" : prize.type == "search" ? "Bul" : "Ok";
    EXPECT_EQ(game.element("giftWhatText").get<TextLabel>()->text(), "+ " + std::to_string(prize.amount) + " " + name);

    const int coins = game.coins();
    const int searches = game.save().getUserFreeSearch("tr");
    const int arrows = game.save().getUserFreeArrow("tr");
    const double loadedAt = game.page().st.startTime;
    game.tap("giftCollectButton");
    EXPECT_EQ(game.coins(), coins + (prize.type == "coins" ? prize.amount : 0));
    EXPECT_EQ(game.save().getUserFreeSearch("tr"), searches + (prize.type == "search" ? prize.amount : 0));
    EXPECT_EQ(game.save().getUserFreeArrow("tr"), arrows + (prize.type == "arrow" ? prize.amount : 0));
    // Coins start the next level 1.2 s later, a hint at once.
    if (prize.type == "coins") {
      EXPECT_TRUE(game.shown("giftPanel"));
      game.run(1.3);
    }
    EXPECT_FALSE(game.shown("giftPanel"));
    EXPECT_GT(game.page().st.startTime, loadedAt);
  }
  EXPECT_EQ(kinds, (std::set<std::string>{"coins", "search", "arrow"}));
}

TEST_F(RewardPanelsFlow, TwoBoxesTappedAtOncePickOneAndPayOnce) {
  startAfter(7);
  game.page().showGift();
  Element& box1 = game.element("gift1Button");
  Element& box3 = game.element("gift3Button");
  game.engine().rebuildLayout();
  auto centre = [](Element& e) {
    const auto c = e.worldCorners();
    return Vec2{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
  };
  const Vec2 a = centre(box1), b = centre(box3);
  game.engine().input().pointerDown(a.x, a.y, 1);
  game.engine().input().pointerDown(b.x, b.y, 2);
  game.frames(1);
  game.engine().input().pointerUp(a.x, a.y, 1);
  game.engine().input().pointerUp(b.x, b.y, 2);
  game.frames(1);
  EXPECT_TRUE(box1.activeSelf());
  EXPECT_FALSE(box3.activeSelf());
  EXPECT_FALSE(game.shown("gift2Button"));
  game.run(1.6);
  const progress::Gift prize = game.page().surpriseGift().prize();
  const int coinsBefore = game.coins();
  const int searchesBefore = game.save().getUserFreeSearch("tr");
  game.tap("giftCollectButton");
  game.page().surpriseGift().GiftCollectButtonClick();  // a second tap in the same moment
  const int paid = (game.coins() - coinsBefore) + (game.save().getUserFreeSearch("tr") - searchesBefore) +
                   (game.save().getUserFreeArrow("tr") - 2);
  EXPECT_EQ(paid, prize.amount);
  // The picked box is back in its place, full size, for the next gift.
  game.run(1.5);
  game.page().showGift();
  EXPECT_TRUE(box1.activeSelf());
  EXPECT_EQ(box1.localScale().x, 1.0f);
  EXPECT_FALSE(game.shown("giftInfoText"));  // the hint shows on the first gift of a run only
}

TEST_F(RewardPanelsFlow, DoublingIsOfferedWithAVideoAndPaysTwice) {
  startAfter(19);
  FakeAds ads;
  game.engine().service<services::ServiceLinks>().ads = &ads;
  game.page().rng.seed(3);
  game.page().showGift();
  game.tap("gift2Button");
  game.run(1.6);
  ASSERT_TRUE(game.shown("giftCollectx2Button"));
  game.tap("giftCollectx2Button");
  EXPECT_EQ(ads.rewardedShown, 1);
  EXPECT_EQ(game.page().st.videoFor, 4);
  EXPECT_FALSE(game.element("giftCollectx2Button").get<Button>()->interactable());
  // The video pays.
  game.page().surpriseGift().doublingPaid();
  const progress::Gift prize = game.page().surpriseGift().prize();
  EXPECT_EQ(game.page().st.claimButtonType, "claimx2");
  const int coins = game.coins(), searches = game.save().getUserFreeSearch("tr"), arrows = game.save().getUserFreeArrow("tr");
  game.tap("giftCollectButton");
  const int paid = (game.coins() - coins) + (game.save().getUserFreeSearch("tr") - searches) +
                   (game.save().getUserFreeArrow("tr") - arrows);
  EXPECT_EQ(paid, 2 * prize.amount);
  EXPECT_EQ(game.page().st.claimButtonType, "claim");
}

// --- the welcome gift ---

TEST_F(RewardPanelsFlow, WelcomeGiftPaysFiveHundredEveryTimeItIsReached) {
  startAfter(13, 100);
  for (int time = 1; time <= 2; ++time) {  // the second time: a restart in the same run
    SCOPED_TRACE(::testing::Message() << "showing " << time);
    const int before = game.coins();
    game.page().ShowWelcomePanel();
    EXPECT_TRUE(game.shown("welcomePanel"));
    EXPECT_FALSE(game.shown("successPanel"));
    EXPECT_EQ(game.element("welcomeGoldWhatText").get<TextLabel>()->text(), "+500");
    const double loadedAt = game.page().st.startTime;
    game.tap("welcomeCollectButton");
    game.tap("welcomeCollectButton");  // pays once
    EXPECT_EQ(game.coins(), before + 500);
    game.run(1.5);
    EXPECT_FALSE(game.shown("welcomePanel"));
    EXPECT_EQ(game.page().st.startTime, loadedAt);
    game.run(1.3);  // the next level, 1.2 s after the panel closed
    EXPECT_GT(game.page().st.startTime, loadedAt);
    EXPECT_EQ(game.page().st.userlevelno, 14);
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
    PlayerSession session(kFeb10);
    save::Database db = playerAfter(4, 200);
    db.lastPlayedDate = c.lastVisit;
    session.writeSave(db);
    session.launch();
    EXPECT_EQ(session.shown("retentionGoldPanel"), c.offered);
    if (!c.offered) {
      EXPECT_TRUE(session.shown("homePagePanel"));
      continue;
    }
    EXPECT_FALSE(session.shown("backButton"));
    EXPECT_EQ(session.element("retentionWhatText").get<TextLabel>()->text(), "+50 Altın");
    session.tap("retentionCollectButton");
    session.tap("retentionCollectButton");
    EXPECT_EQ(session.coins(), 250);
    EXPECT_EQ(session.readSave().lastPlayedDate, "2027-02-10");
    session.run(1.5);
    EXPECT_FALSE(session.shown("retentionGoldPanel"));
    EXPECT_TRUE(session.shown("homePagePanel"));
  }
}

// Days away are counted from the last time the app was left or came back.
TEST_F(RewardPanelsFlow, ReturnRewardFollowsTheLastVisit) {
  game.writeSave(playerAfter(4, 200));
  game.launch();
  game.run(1);
  game.background(60);
  game.kill();
  game.setDate({2027, 2, 11, 9, 0, 0});
  game.launch();
  EXPECT_FALSE(game.shown("retentionGoldPanel"));  // one day
  game.kill();
  game.setDate({2027, 2, 11, 23, 59, 50});  // the page decides after the splash's 4 s
  game.launch();
  EXPECT_FALSE(game.shown("retentionGoldPanel"));
  game.kill();
  game.setDate({2027, 2, 12, 0, 0, 1});
  game.launch();
  EXPECT_TRUE(game.shown("retentionGoldPanel"));  // two days after the 10th, just past midnight
}

// Leaving the app with the return reward unpaid keeps it: the app may be closed while away.
TEST_F(RewardPanelsFlow, BackgroundWithTheReturnRewardOpenKeepsIt) {
  save::Database db = playerAfter(4, 200);
  db.lastPlayedDate = "2027-02-07";
  game.writeSave(db);
  game.launch();
  ASSERT_TRUE(game.shown("retentionGoldPanel"));
  game.background(30);
  game.kill();
  game.launch();
  ASSERT_TRUE(game.shown("retentionGoldPanel"));
  game.tap("retentionCollectButton");
  EXPECT_EQ(game.coins(), 250);
  game.run(1.5);
  game.background(30);  // now the visit is stamped
  EXPECT_EQ(game.readSave().lastPlayedDate, "2027-02-10");
}

// --- rate-us ---

TEST_F(RewardPanelsFlow, RateUsOpensTheStoreForFourOrFiveStars) {
  struct Case {
    std::vector<int> taps;  // star indices, in order
    bool opensStore;
  };
  const Case cases[] = {{{0}, false}, {{2}, false}, {{3}, true}, {{4}, true}, {{4, 1}, false}, {{1, 3}, true}, {{}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.taps.size() << " taps, last " << (c.taps.empty() ? -1 : c.taps.back()));
    PlayerSession session(kFeb10);
    session.writeSave(playerAfter(16, 200));
    session.launch();
    session.page().LoadGamePage("normal");
    session.page().showRateUs();
    EXPECT_TRUE(session.shown("rateUsPanel"));
    EXPECT_TRUE(session.shown("rateInfoText"));
    for (int i : c.taps) session.tap("rateStarButton" + std::to_string(i));
    if (!c.taps.empty()) {
      // The stars up to the last tapped one are full, the others empty.
      for (int i = 0; i < 5; ++i)
        EXPECT_EQ(session.element("rateStarButton" + std::to_string(i)).get<Image>()->sprite(),
                  i <= c.taps.back() ? "images/rate_star_full" : "images/rate_star_empty")
            << "star " << i;
      EXPECT_EQ(session.page().rateAndShare().ratestarcount, c.taps.back() + 1);
      session.tap("rateButton");
    } else {
      session.tap("rateCloseButton");
    }
    if (c.opensStore) {
      EXPECT_EQ(session.openedUrls, std::vector<std::string>{"market://details?id=com.quillmere.test"});
    } else {
      EXPECT_TRUE(session.openedUrls.empty());
    }
    EXPECT_FALSE(session.shown("rateUsPanel"));
    EXPECT_TRUE(session.shown("gamePagePanel"));
    EXPECT_EQ(session.coins(), 200);
  }
}

// --- share ---

TEST_F(RewardPanelsFlow, ShareTargetIsNotInstalledUnlessTheSettingSaysSo) {
  game.writeSave(playerAfter(25, 200));
  game.launch();
  EXPECT_FALSE(game.page().CheckIfAppInstalled());
  game::GameConfig installed;
  installed.shareTargetInstalled = true;
  game.launch(installed);
  EXPECT_TRUE(game.page().CheckIfAppInstalled());
}

TEST_F(RewardPanelsFlow, ShareOpensTheEncodedMessageAndPaysOnceOnReturn) {
  game::GameConfig config;
  config.shareTargetInstalled = true;
  startAfter(25, 200, config);
  game.background(5);  // a focus change with no share pending pays nothing
  game.page().showWhatsappShare();
  EXPECT_TRUE(game.shown("whatsappSharePanel"));
  EXPECT_FALSE(game.shown("whatsappShareNextButton"));
  EXPECT_EQ(game.element("whatsappShareCoinText").get<TextLabel>()->text(), "100");

  game.tap("whatsappShareButton");
  game.tap("whatsappShareIconButton");  // a share is in progress: ignored
  ASSERT_EQ(game.openedUrls.size(), 1u);
  EXPECT_EQ(game.openedUrls[0],
            "https://share.example/?text=Bu%20oyunu%20sen%20de%20denemelisin.%0A%0AAndroid%3A%20%0A"
            "https%3A%2F%2Fquillmere.example%2Fapp%20%0A");
  game.run(1);
  EXPECT_EQ(game.coins(), 200);

  game.background(20);  // off to the messenger and back
  game.frames(2);
  EXPECT_EQ(game.coins(), 300);
  EXPECT_EQ(game.element("coinText").get<TextLabel>()->text(), "300");
  EXPECT_EQ(game.element("whatsappShareInfoText").get<TextLabel>()->text(), "Teşekkürler");
  EXPECT_TRUE(game.shown("whatsappShareNextButton"));
  EXPECT_FALSE(game.shown("whatsappShareButton"));
  EXPECT_FALSE(game.shown("whatsappShareCancelButton"));
  game.background(20);
  game.page().rateAndShare().WhatsappShareButtonClick();
  game.background(20);
  EXPECT_EQ(game.coins(), 300);
  EXPECT_EQ(game.openedUrls.size(), 1u);

  game.tap("whatsappShareNextButton");
  EXPECT_FALSE(game.shown("whatsappSharePanel"));
  EXPECT_TRUE(game.shown("gamePagePanel"));
}

TEST_F(RewardPanelsFlow, CancelledShareThatNeverLeftPaysNothing) {
  game::GameConfig config;
  config.shareTargetInstalled = true;
  startAfter(25, 200, config);
  game.page().showWhatsappShare();
  game.tap("whatsappShareButton");
  game.tap("whatsappShareCancelButton");
  EXPECT_FALSE(game.shown("whatsappSharePanel"));
  game.background(20);
  EXPECT_EQ(game.coins(), 200);
  EXPECT_FALSE(game.page().rateAndShare().isProcessing);
}

TEST(ShareText, UrlEncodingKeepsOnlyUnreservedCharacters) {
  EXPECT_EQ(services::urlEncode("aZ09-_.~"), "aZ09-_.~");
  EXPECT_EQ(services::urlEncode("a b&c=d?e#f/g+h%"), "a%20b%26c%3Dd%3Fe%23f%2Fg%2Bh%25");
  EXPECT_EQ(services::urlEncode("ş\n"), "%C5%9F%0A");
  EXPECT_EQ(services::urlEncode(""), "");
}

}  // namespace
}  // namespace quill::testing
