// The daily calendar played through the real scene under set dates.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/progress/DailyCalendar.h"
#include "tests/game/progress/RewardFlows.h"
#include "tests/support/SdkFakes.h"
#include "game/services/RewardedOffers.h"

namespace quill::test {
namespace {

constexpr LocalDateTime kFeb10{2027, 2, 10, 12, 0, 0};

save::DailyPuzzle solved(int day, int month) { return {day, month, std::string("tr")}; }

// A player past level 8 on `today`, with these calendar rows.
GameSessionOptions playerOn(LocalDateTime today, int coins, std::vector<save::DailyPuzzle> days = {}) {
  GameSessionOptions o;
  o.start = today;
  o.fresh = false;
  o.level = 9;
  o.coins = coins;
  o.prepareSave = [days](save::Database& db) { db.dailyPuzzleTable = days; };
  return o;
}

std::string day(int d) { return progress::dayCellName(d); }

class DailyCalendarFlow : public ::testing::Test {
 protected:
  void start(GameSessionOptions options) {
    player.reset();  // one game at a time
    player = std::make_unique<Player>(std::move(options));
  }
  Player& p() { return *player; }
  void openCalendar() {
    p().tap("dailyPuzzleButton");
    p().wait(0.3);  // one week row a frame
  }
  void choose(int d) {
    p().tap(day(d));
    p().frames(2);
  }
  // The hand-overs word judging uses when a daily board is full: the solve is recorded,
  // then the completion panel comes.
  void solveDailyPuzzle() {
    ASSERT_TRUE(p().shown("gamePagePanel"));
    p().page().recordDailyPuzzleSolved();
    p().page().DialogSuccessDailyPuzzle(0.2f);
    p().wait(1.0);
  }
  // Back to the home page from a level (the back button comes with the board level play builds).
  void leaveLevel() {
    p().page().LoadHomePage();
    p().wait(0.6);
  }
  bool playable(int d) { return p().element(day(d)).get<Button>()->interactable(); }
  std::vector<int> solvedIn(int month) { return p().save().getSolvedDailyPuzzleDayList("tr", month); }
  std::vector<int> unlocked() { return p().save().getFreePlayableDailyPuzzleDayList("tr"); }

  std::unique_ptr<Player> player;
};

TEST_F(DailyCalendarFlow, FebruaryTwentyTwentySevenOnTheTenth) {
  start(playerOn(kFeb10, 200));
  ASSERT_TRUE(p().shown("dailyPuzzleButton"));
  openCalendar();
  const auto& calendar = p().page().dailyCalendar();

  // 1 February 2027 is a Monday: no blank cell before it, four full rows, Monday first.
  ASSERT_EQ(calendar.monthPanelList.size(), 4u);
  ASSERT_EQ(calendar.dayPanelList.size(), 28u);
  EXPECT_EQ(calendar.dayPanelList.front().DayText->text(), "1");
  EXPECT_EQ(p().text("weekdayText1"), "Pzt");
  EXPECT_EQ(p().text("weekdayText7"), "Paz");
  EXPECT_EQ(p().text("monthText"), "ŞUBAT");
  EXPECT_EQ(p().text("dailyProgressRatioText"), "0/28");
  EXPECT_EQ(p().text("levelText"), "10 ŞUBAT");

  // Today is marked and free; the 11th and later are locked.
  EXPECT_EQ(calendar.dayPanelList[9].DayImage->sprite(), "images/daily_number_back_active");
  EXPECT_TRUE(playable(10));
  EXPECT_FALSE(playable(11));
  EXPECT_FALSE(p().element(day(11)).find("DayStarImage")->activeSelf());
  choose(11);
  EXPECT_EQ(p().page().st.selectedDayno, 10);

  // The 9th costs 25 coins once, and is then free until solved.
  choose(9);
  EXPECT_TRUE(p().shown("dailyPlayButtonGoldPanel"));
  EXPECT_FALSE(p().shown("dailyButtonDatePanel"));
  EXPECT_FALSE(p().shown("dailyPuzzleWatchButton"));  // no video without an ad service
  EXPECT_EQ(p().text("levelText"), "9 ŞUBAT");
  p().tap("dailyPuzzlePlayButton");
  EXPECT_EQ(p().coins(), 175);
  EXPECT_TRUE(p().shown("gamePagePanel"));
  EXPECT_EQ(p().page().st.loadPlayType, "daily");
  EXPECT_EQ(unlocked(), std::vector<int>{9});

  leaveLevel();
  openCalendar();
  choose(9);
  EXPECT_FALSE(p().shown("dailyPlayButtonGoldPanel"));
  EXPECT_TRUE(p().shown("dailyButtonDatePanel"));
  p().tap("dailyPuzzlePlayButton");
  EXPECT_EQ(p().coins(), 175);
  EXPECT_EQ(unlocked(), std::vector<int>{9});

  // Solving it turns the unlock row into a solved one; the day is then closed.
  solveDailyPuzzle();
  EXPECT_EQ(solvedIn(2), std::vector<int>{9});
  EXPECT_TRUE(unlocked().empty());
  EXPECT_FALSE(playable(9));
  EXPECT_EQ(p().element(day(9)).find("DayStarImage")->get<Image>()->sprite(), "images/daily_star_full");
  EXPECT_EQ(p().text("dailyProgressRatioText"), "1/28");
  save::Database db = p().saved();
  EXPECT_EQ(turkishPlayer(db).coin, 175);
}

TEST_F(DailyCalendarFlow, TooFewCoinsForAPastDayUnlockNothing) {
  start(playerOn(kFeb10, 24));
  openCalendar();
  choose(3);
  p().tap("dailyPuzzlePlayButton");
  p().frames(2);
  EXPECT_EQ(p().coins(), 24);
  EXPECT_TRUE(unlocked().empty());
  EXPECT_TRUE(p().shown("dailyPuzzlePanel"));
  EXPECT_FALSE(p().shown("gamePagePanel"));
  EXPECT_EQ(p().text("warningText"), "Yetersiz altın!");
  EXPECT_TRUE(p().element("dailyPuzzlePlayButton").get<Button>()->interactable());
}

TEST_F(DailyCalendarFlow, PastDayVideoButtonOnlyWithAVideoReady) {
  SdkFakes fakes;
  GameSessionOptions options = playerOn(kFeb10, 200);
  options.services = [&fakes](Engine& e) { fakes = installSdkFakes(e); };
  start(options);
  fakes.ads->setReady(kRewardedUnit, true);
  openCalendar();
  choose(4);
  ASSERT_TRUE(p().shown("dailyPuzzleWatchButton"));
  p().tap("dailyPuzzleWatchButton");
  EXPECT_EQ(fakes.ads->count(std::string("showRewarded ") + kRewardedUnit), 1);
  EXPECT_EQ(p().page().rewardedOffers().videoFor, 3);
  // The video pays (the reward reported twice, as a misbehaving service might): one unlock
  // row, no coins, the day's puzzle.
  fakes.ads->rewardReceived(kRewardedUnit);
  fakes.ads->finishVideo(kRewardedUnit);
  p().frames(3);
  EXPECT_EQ(p().coins(), 200);
  EXPECT_EQ(unlocked(), std::vector<int>{4});
  EXPECT_TRUE(p().shown("gamePagePanel"));

  leaveLevel();
  fakes.ads->setReady(kRewardedUnit, false);
  openCalendar();
  choose(5);
  EXPECT_FALSE(p().shown("dailyPuzzleWatchButton"));
  // Choosing today again brings the date back and hides the offer.
  choose(10);
  EXPECT_TRUE(p().shown("dailyButtonDatePanel"));
  EXPECT_FALSE(p().shown("dailyPlayButtonGoldPanel"));
}

// Solving a day when it becomes the n-th of the month: coins at once at the milestones,
// a star otherwise.
TEST_F(DailyCalendarFlow, MilestonesPayWhenTheirDayIsSolved) {
  struct Case {
    LocalDateTime today;
    int solvedBefore;  // days 1, 2, … already solved
    int paid;          // 0: the star
  };
  const Case cases[] = {
      {{2027, 2, 10, 12, 0, 0}, 1, 25},   {{2027, 2, 10, 12, 0, 0}, 9, 50}, {{2027, 2, 21, 12, 0, 0}, 19, 100},
      {{2027, 2, 28, 12, 0, 0}, 27, 500}, {{2027, 2, 10, 12, 0, 0}, 2, 0},  {{2027, 4, 30, 9, 0, 0}, 29, 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.solvedBefore << " solved before the " << c.today.day);
    std::vector<save::DailyPuzzle> days;
    for (int d = 1; d <= c.solvedBefore; ++d) days.push_back(solved(d, c.today.month));
    start(playerOn(c.today, 100, days));
    openCalendar();
    p().tap("dailyPuzzlePlayButton");
    p().page().recordDailyPuzzleSolved();
    p().page().DialogSuccessDailyPuzzle(0.2f);
    p().wait(0.5);
    // Paid at once, before any tap.
    EXPECT_EQ(p().coins(), 100 + c.paid);
    EXPECT_TRUE(p().shown("dailyTebriklerPanel"));
    EXPECT_EQ(p().shown("dailyCoinPanel"), c.paid != 0);
    EXPECT_EQ(p().shown("dailyStarPanel"), c.paid == 0);
    if (c.paid) {
      EXPECT_EQ(p().text("dailyCoinText"), "+" + std::to_string(c.paid));
    }
    p().wait(0.3);
    p().tap(c.paid ? "dailyCollectCoinButton" : "dailyCollectStarButton");
    p().wait(2.5);
    EXPECT_FALSE(p().shown("dailyTebriklerPanel"));
    EXPECT_EQ(p().coins(), 100 + c.paid);
    EXPECT_TRUE(p().shown("dailyLevelPlayButton"));  // today is solved
    EXPECT_EQ(p().text("dailyLevelPlayButton"), "SEVİYE 9");
    EXPECT_FALSE(p().shown("dailyPuzzlePlayButton"));
  }
}

TEST_F(DailyCalendarFlow, TheSecondDayPaysOnceHoweverOftenTheCompletionRuns) {
  start(playerOn(kFeb10, 100, {solved(1, 2)}));
  openCalendar();
  p().tap("dailyPuzzlePlayButton");
  solveDailyPuzzle();
  EXPECT_EQ(p().coins(), 125);
  // Recorded again and completed again: nothing more.
  EXPECT_FALSE(p().page().recordDailyPuzzleSolved());
  p().page().DialogSuccessDailyPuzzle(0.2f);
  p().wait(1.0);
  EXPECT_EQ(p().coins(), 125);
  EXPECT_EQ(solvedIn(2), (std::vector<int>{1, 10}));
  EXPECT_FALSE(p().shown("dailyPuzzle25GoldImage"));
  EXPECT_TRUE(p().shown("dailyPuzzle50GoldImage"));
}

// A puzzle started before midnight and finished after it counts for the day and month it
// was started for.
TEST_F(DailyCalendarFlow, APuzzleFinishedAfterMidnightCountsForItsOwnDay) {
  const LocalDateTime lastMinute{2027, 2, 28, 23, 59, 0};
  std::vector<save::DailyPuzzle> days;
  for (int d = 1; d <= 27; ++d) days.push_back(solved(d, 2));
  start(playerOn(lastMinute, 100, days));
  openCalendar();
  p().tap("dailyPuzzlePlayButton");
  p().wait(60);  // the 1st of March
  ASSERT_EQ(p().play().clock().nowLocal().month, 3);
  p().page().recordDailyPuzzleSolved();
  EXPECT_EQ(solvedIn(2).size(), 28u);
  EXPECT_TRUE(solvedIn(3).empty());
  EXPECT_EQ(p().coins(), 600);  // the day that completed February
  // The reward shows on March's calendar: February is over and its days went with it.
  p().page().DialogSuccessDailyPuzzle(0.2f);
  p().wait(1.0);
  EXPECT_EQ(p().text("dailyProgressRatioText"), "0/31");
  EXPECT_TRUE(solvedIn(2).empty());
  EXPECT_EQ(p().coins(), 600);
  p().tap("backButton");
  p().wait(0.6);
  openCalendar();
  EXPECT_EQ(p().text("dailyProgressRatioText"), "0/31");
  EXPECT_EQ(p().text("monthText"), "MART");
}

// A calendar left open over midnight charges nothing for the day it showed as free: it is
// built afresh for the new day first.
TEST_F(DailyCalendarFlow, ACalendarLeftOpenOverMidnightChargesNothing) {
  start(playerOn({2027, 2, 9, 23, 59, 40}, 200));
  openCalendar();
  EXPECT_EQ(p().page().st.selectedDayno, 9);
  p().wait(20);
  ASSERT_EQ(p().play().clock().nowLocal().day, 10);
  p().tap("dailyPuzzlePlayButton");
  p().wait(0.3);
  EXPECT_EQ(p().coins(), 200);
  EXPECT_TRUE(unlocked().empty());
  EXPECT_TRUE(p().shown("dailyPuzzlePanel"));
  EXPECT_EQ(p().page().st.selectedDayno, 10);
  EXPECT_EQ(p().page().dailyCalendar().calendarDate(), (progress::LocalDate{2027, 2, 10}));
  // The player sees the 10th as today and plays it free.
  p().tap("dailyPuzzlePlayButton");
  EXPECT_EQ(p().coins(), 200);
  EXPECT_TRUE(p().shown("gamePagePanel"));
}

TEST_F(DailyCalendarFlow, StoredDaysOfAnotherMonthOrYearAreDropped) {
  struct Case {
    const char* what;
    std::vector<save::DailyPuzzle> days;
    const char* lastVisit;
    std::size_t keptRows;
    const char* ratio;
  };
  const Case cases[] = {
      {"January's stars in February", {solved(5, 1), solved(6, 1)}, "2027-02-09", 0, "0/28"},
      {"last February's stars", {solved(5, 2), solved(6, 2)}, "2026-02-20", 0, "0/28"},
      {"this February's stars", {solved(5, 2), solved(6, 2)}, "2027-02-09", 2, "2/28"},
      {"rows out of the month and doubled", {solved(5, 2), solved(5, 2), solved(30, 2), solved(0, 2)}, "2027-02-09", 4,
       "1/28"},
      {"only unlocked days", {solved(5, 0)}, "2027-02-09", 1, "0/28"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameSessionOptions options = playerOn(kFeb10, 200, c.days);
    options.lastPlayedDate = c.lastVisit;
    start(options);
    if (p().shown("retentionGoldPanel")) {
      p().tap("retentionCollectButton");
      p().wait(1.6);
    }
    openCalendar();
    EXPECT_EQ(p().text("dailyProgressRatioText"), c.ratio);
    p().save().addDailyPuzzleSolvedDay(9, 2, "tr");  // anything that saves
    EXPECT_EQ(p().saved().dailyPuzzleTable.size(), c.keptRows + 1);
  }
}

// The clock put back under solved days: they stay closed, the rest follows today.
TEST_F(DailyCalendarFlow, AClockPutBackKeepsSolvedDaysClosed) {
  start(playerOn(kFeb10, 200, {solved(12, 2), solved(3, 2)}));
  openCalendar();
  EXPECT_FALSE(playable(12));
  EXPECT_TRUE(p().element(day(12)).find("DayStarImage")->activeSelf());
  EXPECT_FALSE(playable(13));
  EXPECT_EQ(p().text("dailyProgressRatioText"), "2/28");
}

TEST_F(DailyCalendarFlow, UnlockPanelAfterLevelEightLeadsHomeToTheDailyButton) {
  GameSessionOptions options = playerOn(kFeb10, 200);
  options.level = 8;
  start(options);
  EXPECT_FALSE(p().shown("dailyPuzzleButton"));
  // Level 8 completed: the stored level is 9 while the page still holds 8.
  p().page().LoadGamePage("normal");
  p().save().updateUserLevel("tr");
  p().page().showDailyPuzzleUnlockPanel();
  EXPECT_TRUE(p().shown("dailyPuzzleUnlockPanel"));
  EXPECT_FALSE(p().shown("backButton"));
  EXPECT_EQ(p().text("dailyPuzzleUnlockTitleText"), "Günlük Bulmaca");
  p().tap("dailyPuzzleUnlockHomeButton");
  p().wait(0.6);
  EXPECT_FALSE(p().shown("dailyPuzzleUnlockPanel"));
  EXPECT_TRUE(p().shown("homePagePanel"));
  EXPECT_TRUE(p().shown("dailyPuzzleButton"));
  EXPECT_EQ(p().text("levelText"), "SEVİYE 9");

  p().page().showDailyPuzzleUnlockPanel();
  p().tap("dailyPuzzleUnlockContinueButton");
  EXPECT_FALSE(p().shown("dailyPuzzleUnlockPanel"));
  EXPECT_TRUE(p().shown("gamePagePanel"));
  EXPECT_EQ(p().page().st.userlevelno, 9);
}

TEST_F(DailyCalendarFlow, StarFliesIntoTheProgressStar) {
  start(playerOn(kFeb10, 100));
  openCalendar();
  p().tap("dailyPuzzlePlayButton");
  solveDailyPuzzle();
  ASSERT_TRUE(p().shown("dailyStarPanel"));
  Element& target = p().element("dailyProgressStarImage");
  p().tap("dailyCollectStarButton");
  EXPECT_FALSE(p().element("dailyStarImage").activeSelf());
  Element& panel = p().element("dailyTebriklerPanel");
  auto copies = [&] {
    int n = 0;
    for (const auto& c : panel.children()) n += c->name() == "dailyStarImage(Clone)" && !c->destroyPending();
    return n;
  };
  EXPECT_EQ(copies(), 1);
  p().wait(0.45);
  EXPECT_EQ(copies(), 0);  // landed
  EXPECT_NE(target.localScale().x, 1.0f);  // bouncing
  p().wait(1.0);
  EXPECT_FLOAT_EQ(target.localScale().x, 1.0f);
  EXPECT_FALSE(p().shown("dailyTebriklerPanel"));
  EXPECT_EQ(p().coins(), 100);
}

}  // namespace
}  // namespace quill::test
