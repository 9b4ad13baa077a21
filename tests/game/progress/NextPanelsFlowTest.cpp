// The panels reached by play: a level of the shipped content traced to its end, its Next
// button, and a daily puzzle traced from the calendar to its reward.
#include <gtest/gtest.h>

#include "game/progress/DailyCalendar.h"
#include "game/progress/SurpriseGift.h"
#include "game/shell/BuildSettings.h"
#include "sdk/desktop/DesktopSharing.h"
#include "tests/game/shell/FlowHelpers.h"

namespace quill::testing {
namespace {

// A player whose stored level is `level`, on 10 February 2027, here the day before.
test::GameSessionOptions playerAt(int level, int coins = 200) {
  test::GameSessionOptions o;
  o.fresh = false;
  o.level = level;
  o.coins = coins;
  o.start = {2027, 2, 10, 12, 0, 0};
  o.lastPlayedDate = "2027-02-09";
  return o;
}

// Plays the level on the board to its end and taps Next once it has grown in.
void completeAndTapNext(Game& game) {
  playLevel(game);
  solve(game);
  toCompleteNext(game, 0.6);
  game.tap("completeNextButton");
}

int holdings(Game& game) {
  const save::User p = game.player();
  return p.coin + p.free_search + p.free_arrow;
}

TEST(NextPanels, EachLevelOpensItsPanel) {
  struct Case {
    int level;
    const char* panel;  // nullptr: the next level loads
    bool shareInstalled = false;
  };
  const Case cases[] = {
      {7, "giftPanel"},    {8, "dailyPuzzleUnlockPanel"}, {9, nullptr},           {13, "welcomePanel"},
      {16, "rateUsPanel"}, {19, "giftPanel"},             {25, nullptr},          {25, "whatsappSharePanel", true},
      {35, "giftPanel"},   {67, "giftPanel"},             {33, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "level " << c.level << (c.shareInstalled ? " with the messenger" : ""));
    Game game(playerAt(c.level));
    sdk::DesktopSharing sharing(game.engine(), c.shareInstalled, "https://share.example/?text=");
    game.engine().service<services::ServiceLinks>().share = &sharing;
    ASSERT_NO_FATAL_FAILURE(completeAndTapNext(game));
    game.wait(0.2);
    for (const char* panel : {"giftPanel", "dailyPuzzleUnlockPanel", "welcomePanel", "rateUsPanel", "whatsappSharePanel"})
      EXPECT_EQ(game.isShown(panel), c.panel && std::string(c.panel) == panel) << panel;
    if (!c.panel) {
      EXPECT_EQ(game.page().st.userlevelno, c.level + 1);
    }
    game.engine().service<services::ServiceLinks>().share = nullptr;
  }
}

// The gift after 7 pays the drawn record, coins or a free hint, with the level's end; the
// box reveals it and the collect shows it.
TEST(NextPanels, TheGiftAfterSevenPaysTheDrawnPrize) {
  Game game(playerAt(7));
  const int before = holdings(game);
  ASSERT_NO_FATAL_FAILURE(completeAndTapNext(game));
  game.waitUntilShown("giftPanel", 1);
  game.tap("gift3Button");
  game.wait(1.6);
  const progress::Gift prize = game.page().surpriseGift().prize();
  EXPECT_EQ(holdings(game) - before, prize.amount);
  game.tap("giftCollectButton");
  EXPECT_EQ(holdings(game) - before, prize.amount);
  game.wait(1.5);
  EXPECT_FALSE(game.isShown("giftPanel"));
  playLevel(game);
  EXPECT_EQ(game.page().st.userlevelno, 8);
}

TEST(NextPanels, TheUnlockPanelAfterEightLeadsHomeToTheDailyButton) {
  Game game(playerAt(8));
  ASSERT_NO_FATAL_FAILURE(completeAndTapNext(game));
  game.waitUntilShown("dailyPuzzleUnlockPanel", 1);
  game.tap("dailyPuzzleUnlockHomeButton");
  game.wait(0.6);
  EXPECT_TRUE(game.isShown("homePagePanel"));
  EXPECT_TRUE(game.isShown("dailyPuzzleButton"));
  EXPECT_FALSE(game.isShown("dailyPuzzleUnlockPanel"));
}

TEST(NextPanels, TheWelcomeGiftAfterThirteenPaysFiveHundred) {
  Game game(playerAt(13, 100));
  ASSERT_NO_FATAL_FAILURE(completeAndTapNext(game));
  game.waitUntilShown("welcomePanel", 1);
  game.tap("welcomeCollectButton");
  EXPECT_EQ(game.player().coin, 600);
  game.wait(3);
  playLevel(game);
  EXPECT_EQ(game.page().st.userlevelno, 14);
  EXPECT_EQ(game.player().coin, 600);
}

TEST(NextPanels, RateUsAfterSixteenOpensTheStoreForFourStars) {
  Game game(playerAt(16));
  std::vector<std::string> opened;
  game.engine().setUrlOpener([&](std::string_view url) { opened.emplace_back(url); });
  ASSERT_NO_FATAL_FAILURE(completeAndTapNext(game));
  game.waitUntilShown("rateUsPanel", 1);
  game.tap("rateStarButton3");
  game.tap("rateButton");
  EXPECT_EQ(opened, std::vector<std::string>{std::string("market://details?id=") + game::build::kStoreId});
  playLevel(game);
  EXPECT_EQ(game.page().st.userlevelno, 17);
}

TEST(NextPanels, TheShareAfterTwentyFivePaysOnceOnReturn) {
  Game game(playerAt(25));
  std::vector<std::string> opened;
  game.engine().setUrlOpener([&](std::string_view url) { opened.emplace_back(url); });
  sdk::DesktopSharing sharing(game.engine(), true, "https://share.example/?text=");
  game.engine().service<services::ServiceLinks>().share = &sharing;
  ASSERT_NO_FATAL_FAILURE(completeAndTapNext(game));
  game.waitUntilShown("whatsappSharePanel", 1);
  const int before = game.player().coin;
  game.tap("whatsappShareButton");
  EXPECT_EQ(opened.size(), 1u);
  game.session.play.background(30);
  game.session.play.background(30);
  EXPECT_EQ(game.player().coin, before + 100);
  game.tap("whatsappShareNextButton");
  playLevel(game);
  EXPECT_EQ(game.page().st.userlevelno, 26);
  game.engine().service<services::ServiceLinks>().share = nullptr;
}

// Today's puzzle traced from the calendar: as the 2nd solved day of February it pays 25,
// as the 10th 50, else a star.
TEST(DailyPlay, TracingTodaysPuzzlePaysTheMonthsMilestone) {
  struct Case {
    int solvedBefore;
    int paid;
  };
  for (const Case c : {Case{1, 25}, Case{9, 50}, Case{4, 0}}) {
    SCOPED_TRACE(::testing::Message() << c.solvedBefore << " days solved before");
    test::GameSessionOptions options = playerAt(20, 100);
    options.prepareSave = [c](save::Database& db) {
      for (int d = 1; d <= c.solvedBefore; ++d) db.dailyPuzzleTable.push_back({d, 2, std::string("tr")});
    };
    Game game(options);
    game.wait(0.6);
    game.tap("dailyPuzzleButton");
    game.wait(0.3);
    game.tap("dailyPuzzlePlayButton");
    ASSERT_TRUE(game.waitUntil([&] { return game.page().board.wordsLocated; }));
    game.wait(1);
    solve(game);
    ASSERT_TRUE(game.waitUntil([&] { return game.isShown("dailyTebriklerPanel"); }, 6));
    game.wait(0.6);
    EXPECT_EQ(game.player().coin, 100 + c.paid);
    EXPECT_EQ(game.isShown("dailyCoinPanel"), c.paid != 0);
    const save::Database db = game.saved();
    int solvedToday = 0;
    for (const auto& row : db.dailyPuzzleTable) solvedToday += row.day == 10 && row.month == 2;
    EXPECT_EQ(solvedToday, 1);
    EXPECT_TRUE(db.saveDailyTable.empty());
    game.tap(c.paid ? "dailyCollectCoinButton" : "dailyCollectStarButton");
    game.wait(2.5);
    EXPECT_FALSE(game.isShown("dailyTebriklerPanel"));
    EXPECT_TRUE(game.isShown("dailyLevelPlayButton"));
    EXPECT_EQ(game.player().coin, 100 + c.paid);
  }
}

}  // namespace
}  // namespace quill::testing
