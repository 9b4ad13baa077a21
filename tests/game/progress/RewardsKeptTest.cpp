// A reward the player has earned is in the save from the moment it is earned: the app closed
// on its panel (or killed a second after the last word) loses nothing, and the coin counter
// shows each amount when its own coins land.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "sdk/desktop/DesktopSharing.h"
#include "tests/game/shell/FlowHelpers.h"

namespace quill::testing {
namespace {

// A player of the shipped levels at `level`, on 10 February 2027, here the day before.
test::GameSessionOptions playerAt(int level, int coins, const std::filesystem::path& dir) {
  test::GameSessionOptions o;
  o.fresh = false;
  o.level = level;
  o.coins = coins;
  o.start = {2027, 2, 10, 12, 0, 0};
  o.lastPlayedDate = "2027-02-09";
  o.saveDirectory = dir;
  return o;
}

// The process ends where it stands: the save directory as it is at this frame is what the
// next start finds (the engine is not allowed to run anything more on the files).
class Lifetimes {
 public:
  Game& start(test::GameSessionOptions options) {
    game_.reset();
    options.saveDirectory = dirs_.emplace_back(std::make_unique<SharedSaveDirectory>())->path();
    game_ = std::make_unique<Game>(std::move(options));
    return *game_;
  }
  // Keeps the files as they stand and ends the game, then starts again on them.
  Game& killAndRestart(LocalDateTime now) {
    const std::filesystem::path kept = dirs_.emplace_back(std::make_unique<SharedSaveDirectory>())->path();
    copyInto(game_->session.saveDirectory(), kept);
    game_.reset();
    test::GameSessionOptions o;
    o.start = now;
    o.saveDirectory = kept;
    game_ = std::make_unique<Game>(std::move(o));
    return *game_;
  }
  Game& game() { return *game_; }

 private:
  static void copyInto(const std::filesystem::path& from, const std::filesystem::path& to) {
    for (const auto& entry : std::filesystem::directory_iterator(from))
      if (entry.is_regular_file())
        std::filesystem::copy_file(entry.path(), to / entry.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing);
  }
  std::vector<std::unique_ptr<SharedSaveDirectory>> dirs_;
  std::unique_ptr<Game> game_;
};

constexpr LocalDateTime kLater{2027, 2, 10, 18, 0, 0};

int holdings(Game& game) {
  const save::User p = game.player();
  return p.coin + p.free_search + p.free_arrow;
}

// Next on the level-complete panel, once it has come (after its claim, when a bar filled).
void tapNextWhenItCame(Game& game) {
  toCompleteNext(game);
  game.tap("completeNextButton");
}

class RewardsKept : public ::testing::Test {
 protected:
  void SetUp() override { log::setStderr(false); }
  void TearDown() override { log::setStderr(true); }
  Lifetimes app;
};

// Level 13, Next, and the app closed on the welcome panel: the next start has the 500 coins.
TEST_F(RewardsKept, TheWelcomeGiftSurvivesTheAppClosedOnItsPanel) {
  Game& game = app.start(playerAt(13, 100, {}));
  playLevel(game);
  solve(game);
  ASSERT_NO_FATAL_FAILURE(tapNextWhenItCame(game));
  game.waitUntilShown("welcomePanel", 2);
  Game& again = app.killAndRestart(kLater);
  EXPECT_EQ(again.player().level, 14);
  EXPECT_EQ(again.player().coin, 600);
  playLevel(again);  // nothing is paid twice on the way
  EXPECT_EQ(again.player().coin, 600);
}

// Level 7, Next, and the app closed on the gift panel, before a box or after one.
TEST_F(RewardsKept, TheSurpriseGiftSurvivesTheAppClosedOnItsPanel) {
  for (const bool picked : {false, true}) {
    SCOPED_TRACE(picked ? "after a box was picked" : "before a box was picked");
    Game& game = app.start(playerAt(7, 100, {}));
    const int before = holdings(game);
    playLevel(game);
    solve(game);
    ASSERT_NO_FATAL_FAILURE(tapNextWhenItCame(game));
    game.waitUntilShown("giftPanel", 2);
    if (picked) {
      game.tap("gift2Button");
      game.wait(1.6);
    }
    Game& again = app.killAndRestart(kLater);
    EXPECT_EQ(again.player().level, 8);
    const int gained = holdings(again) - before;
    EXPECT_TRUE(gained == 20 || gained == 30 || gained == 50 || gained == 1) << gained;
  }
}

// Level 25, Next, Share: the app is closed while the player is away at the share target.
TEST_F(RewardsKept, TheShareRewardSurvivesTheAppClosedDuringTheShare) {
  Game& game = app.start(playerAt(25, 100, {}));
  sdk::DesktopSharing sharing(game.engine(), true, "https://share.example/?text=");
  game.engine().service<services::ServiceLinks>().share = &sharing;
  game.engine().setUrlOpener([](std::string_view) {});
  playLevel(game);
  solve(game);
  ASSERT_NO_FATAL_FAILURE(tapNextWhenItCame(game));
  game.waitUntilShown("whatsappSharePanel", 2);
  game.tap("whatsappShareButton");
  game.engine().input().applicationFocus(false);  // the share target takes the screen
  game.engine().input().applicationPause(true);
  game.frame();
  game.engine().service<services::ServiceLinks>().share = nullptr;
  Game& again = app.killAndRestart(kLater);
  EXPECT_EQ(again.player().coin, 200);
}

// The 2nd solved day of February: the app is closed a second after the last word.
TEST_F(RewardsKept, TheDailyMilestoneSurvivesTheAppClosedAfterTheLastWord) {
  test::GameSessionOptions o = playerAt(20, 100, {});
  o.prepareSave = [](save::Database& db) { db.dailyPuzzleTable.push_back({1, 2, std::string("tr")}); };
  Game& game = app.start(o);
  game.wait(0.6);
  game.tap("dailyPuzzleButton");
  game.wait(0.3);
  game.tap("dailyPuzzlePlayButton");
  ASSERT_TRUE(game.waitUntil([&] { return game.page().board.wordsLocated; }));
  game.wait(1);
  solve(game);
  game.wait(1);
  Game& again = app.killAndRestart(kLater);
  EXPECT_EQ(again.player().coin, 125);
  int solvedTenth = 0;
  for (const auto& row : again.saved().dailyPuzzleTable) solvedTenth += row.day == 10 && row.month == 2;
  EXPECT_EQ(solvedTenth, 1);
}

// Level 20 with two extra words in the bucket: the counter shows the bucket's 2 when its
// coins land, then the coin bar's 50 when the claim's coins land.
TEST_F(RewardsKept, TheCounterShowsEachAmountWhenItsOwnCoinsLand) {
  test::GameSessionOptions o = playerAt(20, 100, {});
  o.prepareSave = [](save::Database& db) {
    db.bucketactive = true;
    db.saveLevelTable.push_back(save::SaveLevel{{}, {}, {"AK", "KA"}, 20, std::string("tr")});
  };
  Game& game = app.start(o);
  playLevel(game);
  auto& page = game.page();
  std::vector<std::string> shown{page.ui.topBar.coinText->text()};
  auto watch = [&] {
    const std::string& now = page.ui.topBar.coinText->text();
    if (now != shown.back()) shown.push_back(now);
  };
  solve(game);
  for (int i = 0; i < 6 * 60 && !game.isShown("claimCollectButton"); ++i) {
    game.frame();
    watch();
  }
  game.wait(3.5);
  watch();
  game.tap("claimCollectButton");
  for (int i = 0; i < 3 * 60; ++i) {
    game.frame();
    watch();
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"100", "102", "152"}));
  EXPECT_EQ(game.player().coin, 152);
}

// The last level of the content ends on the end-of-content panel, which has no coin bar: a
// tenth level there pays its bucket and nothing the player is not shown.
TEST_F(RewardsKept, TheLastLevelPaysOnlyWhatItsPanelShows) {
  TestContent twenty;
  twenty.write(TestContent::list(20), {"AK"});
  test::GameSessionOptions o = atLevel(twenty, 20, 100);
  o.prepareSave = [](save::Database& db) {
    db.bucketactive = true;
    db.saveLevelTable.push_back(save::SaveLevel{{}, {}, {"AK", "KA"}, 20, std::string("tr")});
  };
  Game& game = app.start(o);
  playLevel(game);
  solve(game);
  game.waitUntilShown("successSonPanel", 8);
  game.wait(1.5);
  EXPECT_EQ(game.player().coin, 102);
  EXPECT_EQ(game.page().ui.topBar.coinText->text(), "102");
}

// From the calendar to the board of the day it shows as chosen (today when it opens).
void playTodaysPuzzle(Game& game) {
  if (!game.isShown("dailyPuzzlePanel")) {
    game.wait(0.6);
    game.tap("dailyPuzzleButton");
    game.wait(0.3);
  }
  game.tap("dailyPuzzlePlayButton");
  ASSERT_TRUE(game.waitUntil([&] { return game.page().board.wordsLocated; }));
  game.wait(1);
}

void collectTheDaysReward(Game& game) {
  ASSERT_TRUE(game.waitUntil([&] { return game.isShown("dailyTebriklerPanel"); }, 6));
  game.wait(0.6);
  game.tap(game.isShown("dailyCollectCoinButton") ? "dailyCollectCoinButton" : "dailyCollectStarButton");
  game.wait(2.5);
}

// 31 January's puzzle finished after midnight, then 1 February's played from the calendar
// the reward left open: February's first star is still there when the calendar opens again.
TEST_F(RewardsKept, APuzzleFinishedAfterMidnightAtTheMonthsEndLeavesTheNewMonthsStars) {
  test::GameSessionOptions o = playerAt(20, 100, {});
  o.start = {2027, 1, 31, 23, 58, 0};
  o.lastPlayedDate = "2027-01-30";
  Game& game = app.start(o);
  ASSERT_NO_FATAL_FAILURE(playTodaysPuzzle(game));
  game.session.play.advanceClock(3.0 / 1440);  // 00:01 on 1 February
  solve(game);
  ASSERT_NO_FATAL_FAILURE(collectTheDaysReward(game));
  ASSERT_EQ(game.page().st.selectedDayno, 1);
  ASSERT_NO_FATAL_FAILURE(playTodaysPuzzle(game));
  solve(game);
  ASSERT_NO_FATAL_FAILURE(collectTheDaysReward(game));
  game.back();
  game.wait(0.6);
  game.tap("dailyPuzzleButton");
  game.wait(0.3);
  EXPECT_EQ(game.session.play.element("dailyProgressRatioText").get<TextLabel>()->text(), "1/28");
  int firstOfFebruary = 0;
  for (const auto& row : game.saved().dailyPuzzleTable) firstOfFebruary += row.day == 1 && row.month == 2;
  EXPECT_EQ(firstOfFebruary, 1);
}

// A puzzle started on 31 January keeps its date on the level label after midnight.
TEST_F(RewardsKept, TheDailyLabelKeepsThePuzzlesDateAfterMidnight) {
  test::GameSessionOptions o = playerAt(20, 100, {});
  o.start = {2027, 1, 31, 23, 59, 0};
  o.lastPlayedDate = "2027-01-30";
  Game& game = app.start(o);
  ASSERT_NO_FATAL_FAILURE(playTodaysPuzzle(game));
  EXPECT_EQ(game.session.play.element("levelText").get<TextLabel>()->text(), "31 OCAK");
  game.session.play.advanceClock(2.0 / 1440);
  game.tap("settingsButton");
  game.back();
  EXPECT_EQ(game.session.play.element("levelText").get<TextLabel>()->text(), "31 OCAK");
}

}  // namespace
}  // namespace quill::testing
