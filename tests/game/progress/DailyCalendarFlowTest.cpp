// The daily calendar played through the real scene under set dates.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/progress/DailyCalendar.h"
#include "game/save/LanguageTable.h"
#include "game/save/SaveManager.h"
#include "game/shell/SceneHelpers.h"
#include "tests/game/progress/FakeAds.h"
#include "tests/game/progress/PlayerSession.h"

namespace quill::testing {
namespace {

constexpr LocalDateTime kFeb10{2027, 2, 10, 12, 0, 0};

save::User& tr(save::Database& db) { return db.userTable[static_cast<std::size_t>(save::languageIndex("tr"))]; }

// A player past level 8, last here yesterday (no return reward), with solved days.
save::Database playerOn(LocalDateTime today, int coins, std::vector<save::DailyPuzzle> days = {}) {
  save::Database db = PlayerSession::firstStartSave(today);
  tr(db).level = 9;
  tr(db).coin = coins;
  db.dailyPuzzleTable = std::move(days);
  return db;
}

save::DailyPuzzle solved(int day, int month) { return {day, month, std::string("tr")}; }

bool interactable(Element& cell) { return cell.get<Button>()->interactable(); }

class DailyCalendarFlow : public ::testing::Test {
 protected:
  void openCalendar() {
    game.tap("dailyPuzzleButton");
    game.run(0.3);  // one row a frame
  }
  // The hand-over word judging calls when the daily board is full, then the completion.
  void solveDailyPuzzle() {
    ASSERT_TRUE(game.shown("gamePagePanel"));
    game.page().recordDailyPuzzleSolved();
    game.page().startRoutine(game.page().DialogSuccessDailyPuzzle(0.2f));
    game.run(1.0);
  }
  // Back to the home page from a level. (The back button comes with the board, which
  // level play builds.)
  void leaveLevel() {
    game.page().LoadHomePage();
    game.run(0.6);
  }
  std::vector<int> solvedDays(int month) { return game.save().getSolvedDailyPuzzleDayList("tr", month); }

  PlayerSession game{kFeb10};
};

TEST_F(DailyCalendarFlow, FebruaryTwentyTwentySevenOnTheTenth) {
  game.writeSave(playerOn(kFeb10, 200));
  game.launch();
  ASSERT_TRUE(game.shown("dailyPuzzleButton"));
  openCalendar();
  auto& calendar = game.page().dailyCalendar();

  // 1 February 2027 is a Monday: no blank cell before it, four full rows, Monday first.
  ASSERT_EQ(calendar.monthPanelList.size(), 4u);
  ASSERT_EQ(calendar.dayPanelList.size(), 28u);
  EXPECT_EQ(calendar.dayPanelList.front().DayText->text(), "1");
  EXPECT_EQ(game.element("weekdayText1").get<TextLabel>()->text(), "Pzt");
  EXPECT_EQ(game.element("weekdayText7").get<TextLabel>()->text(), "Paz");
  EXPECT_EQ(game.element("monthText").get<TextLabel>()->text(), "ŞUBAT");
  EXPECT_EQ(game.element("dailyProgressRatioText").get<TextLabel>()->text(), "0/28");

  // Today is marked and free; the 11th and later are locked.
  EXPECT_EQ(calendar.dayPanelList[9].DayImage->sprite(), "images/daily_number_back_active");
  EXPECT_TRUE(interactable(game.dayCell(10)));
  EXPECT_FALSE(interactable(game.dayCell(11)));
  EXPECT_FALSE(game.dayCell(11).find("DayStarImage")->activeSelf());
  game.tap(game.dayCell(11));
  game.frames(2);
  EXPECT_EQ(game.page().st.selectedDayno, 10);

  // The 9th costs 25 coins once, and is then free until solved.
  game.tap(game.dayCell(9));
  game.frames(2);
  EXPECT_TRUE(game.shown("dailyPlayButtonGoldPanel"));
  EXPECT_FALSE(game.shown("dailyButtonDatePanel"));
  EXPECT_FALSE(game.shown("dailyPuzzleWatchButton"));  // no video without an ad service
  game.tap("dailyPuzzlePlayButton");
  EXPECT_EQ(game.coins(), 175);
  EXPECT_TRUE(game.shown("gamePagePanel"));
  EXPECT_EQ(game.page().st.loadPlayType, "daily");
  EXPECT_EQ(game.save().getFreePlayableDailyPuzzleDayList("tr"), std::vector<int>{9});

  leaveLevel();
  openCalendar();
  game.tap(game.dayCell(9));
  game.frames(2);
  EXPECT_FALSE(game.shown("dailyPlayButtonGoldPanel"));
  EXPECT_TRUE(game.shown("dailyButtonDatePanel"));
  game.tap("dailyPuzzlePlayButton");
  EXPECT_EQ(game.coins(), 175);
  EXPECT_EQ(game.save().getFreePlayableDailyPuzzleDayList("tr"), std::vector<int>{9});

  // Solving it turns the unlock row into a solved one; the day is then closed.
  solveDailyPuzzle();
  EXPECT_EQ(solvedDays(2), std::vector<int>{9});
  EXPECT_TRUE(game.save().getFreePlayableDailyPuzzleDayList("tr").empty());
  EXPECT_FALSE(interactable(game.dayCell(9)));
  EXPECT_EQ(game.dayCell(9).find("DayStarImage")->get<Image>()->sprite(), "images/daily_star_full");
  EXPECT_EQ(game.element("dailyProgressRatioText").get<TextLabel>()->text(), "1/28");
}

TEST_F(DailyCalendarFlow, TooFewCoinsForAPastDayUnlockNothing) {
  game.writeSave(playerOn(kFeb10, 24));
  game.launch();
  openCalendar();
  game.tap(game.dayCell(3));
  game.frames(2);
  game.tap("dailyPuzzlePlayButton");
  game.frames(2);
  EXPECT_EQ(game.coins(), 24);
  EXPECT_TRUE(game.save().getFreePlayableDailyPuzzleDayList("tr").empty());
  EXPECT_TRUE(game.shown("dailyPuzzlePanel"));
  EXPECT_FALSE(game.shown("gamePagePanel"));
  EXPECT_EQ(game.element("warningText").get<TextLabel>()->text(), "Yetersiz altın!");
  EXPECT_TRUE(game.element("dailyPuzzlePlayButton").get<Button>()->interactable());
}

TEST_F(DailyCalendarFlow, PastDayVideoButtonOnlyWithAVideoReady) {
  game.writeSave(playerOn(kFeb10, 200));
  game.launch();
  FakeAds ads;
  game.engine().service<services::ServiceLinks>().ads = &ads;
  openCalendar();
  game.tap(game.dayCell(4));
  game.frames(2);
  ASSERT_TRUE(game.shown("dailyPuzzleWatchButton"));
  game.tap("dailyPuzzleWatchButton");
  EXPECT_EQ(ads.rewardedShown, 1);
  EXPECT_EQ(game.page().st.videoFor, 3);
  // The video pays: the day is unlocked without coins and played.
  game.page().dailyCalendar().selectedDayUnlockedByVideo();
  EXPECT_EQ(game.coins(), 200);
  EXPECT_EQ(game.save().getFreePlayableDailyPuzzleDayList("tr"), std::vector<int>{4});
  EXPECT_TRUE(game.shown("gamePagePanel"));

  leaveLevel();
  ads.rewardedReady = false;
  openCalendar();
  game.tap(game.dayCell(5));
  game.frames(2);
  EXPECT_FALSE(game.shown("dailyPuzzleWatchButton"));
  // Choosing today again brings the date back and hides the offer.
  game.tap(game.dayCell(10));
  game.frames(2);
  EXPECT_TRUE(game.shown("dailyButtonDatePanel"));
  EXPECT_FALSE(game.shown("dailyPlayButtonGoldPanel"));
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
      {{2027, 2, 10, 12, 0, 0}, 1, 25},  {{2027, 2, 10, 12, 0, 0}, 9, 50}, {{2027, 2, 21, 12, 0, 0}, 19, 100},
      {{2027, 2, 28, 12, 0, 0}, 27, 500}, {{2027, 2, 10, 12, 0, 0}, 2, 0},  {{2027, 4, 30, 9, 0, 0}, 29, 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.solvedBefore << " solved before the " << c.today.day);
    PlayerSession session(c.today);
    std::vector<save::DailyPuzzle> days;
    for (int d = 1; d <= c.solvedBefore; ++d) days.push_back(solved(d, c.today.month));
    session.writeSave(playerOn(c.today, 100, days));
    session.launch();
    session.tap("dailyPuzzleButton");
    session.run(0.3);
    session.tap("dailyPuzzlePlayButton");
    session.page().recordDailyPuzzleSolved();
    session.page().startRoutine(session.page().DialogSuccessDailyPuzzle(0.2f));
    session.run(0.3);
    // Paid at once, before any tap.
    EXPECT_EQ(session.coins(), 100 + c.paid);
    EXPECT_TRUE(session.shown("dailyTebriklerPanel"));
    EXPECT_EQ(session.shown("dailyCoinPanel"), c.paid != 0);
    EXPECT_EQ(session.shown("dailyStarPanel"), c.paid == 0);
    if (c.paid) {
      EXPECT_EQ(session.element("dailyCoinText").get<TextLabel>()->text(), "+" + std::to_string(c.paid));
    }
    session.run(0.5);
    session.tap(c.paid ? "dailyCollectCoinButton" : "dailyCollectStarButton");
    session.run(2.5);
    EXPECT_FALSE(session.shown("dailyTebriklerPanel"));
    EXPECT_EQ(session.coins(), 100 + c.paid);
    EXPECT_TRUE(session.shown("dailyLevelPlayButton"));  // today is solved
    EXPECT_FALSE(session.shown("dailyPuzzlePlayButton"));
  }
}

TEST_F(DailyCalendarFlow, TheSecondDayPaysOnceHoweverOftenTheCompletionRuns) {
  game.writeSave(playerOn(kFeb10, 100, {solved(1, 2)}));
  game.launch();
  openCalendar();
  game.tap("dailyPuzzlePlayButton");
  solveDailyPuzzle();
  EXPECT_EQ(game.coins(), 125);
  // Recorded again and completed again: nothing more.
  EXPECT_FALSE(game.page().recordDailyPuzzleSolved());
  game.page().startRoutine(game.page().DialogSuccessDailyPuzzle(0.2f));
  game.run(1.0);
  EXPECT_EQ(game.coins(), 125);
  EXPECT_EQ(solvedDays(2), (std::vector<int>{1, 10}));
  EXPECT_FALSE(game.shown("dailyPuzzle25GoldImage"));
  EXPECT_TRUE(game.shown("dailyPuzzle50GoldImage"));
}

// A puzzle started before midnight and finished after it counts for the day and month it
// was started for.
TEST_F(DailyCalendarFlow, APuzzleFinishedAfterMidnightCountsForItsOwnDay) {
  const LocalDateTime lastMinute{2027, 2, 28, 23, 59, 30};
  game.setDate(lastMinute);
  std::vector<save::DailyPuzzle> days;
  for (int d = 1; d <= 27; ++d) days.push_back(solved(d, 2));
  game.writeSave(playerOn(lastMinute, 100, days));
  game.launch();
  openCalendar();
  game.tap("dailyPuzzlePlayButton");
  game.run(60);  // the 1st of March
  ASSERT_EQ(game.clock().nowLocal().month, 3);
  solveDailyPuzzle();
  EXPECT_EQ(solvedDays(2).size(), 28u);
  EXPECT_TRUE(solvedDays(3).empty());
  EXPECT_EQ(game.coins(), 600);  // the day that completed February
  // March starts afresh.
  game.tap("backButton");
  game.run(0.6);
  openCalendar();
  EXPECT_EQ(game.element("dailyProgressRatioText").get<TextLabel>()->text(), "0/31");
  EXPECT_EQ(game.element("monthText").get<TextLabel>()->text(), "MART");
}

// A calendar left open over midnight charges nothing for the day it showed as free: it is
// built afresh for the new day first.
TEST_F(DailyCalendarFlow, ACalendarLeftOpenOverMidnightChargesNothing) {
  const LocalDateTime late{2027, 2, 9, 23, 59, 50};
  game.setDate(late);
  game.writeSave(playerOn(late, 200));
  game.launch();
  openCalendar();
  EXPECT_EQ(game.page().st.selectedDayno, 9);
  game.run(15);
  ASSERT_EQ(game.clock().nowLocal().day, 10);
  game.tap("dailyPuzzlePlayButton");
  game.run(0.3);
  EXPECT_EQ(game.coins(), 200);
  EXPECT_TRUE(game.save().getFreePlayableDailyPuzzleDayList("tr").empty());
  EXPECT_TRUE(game.shown("dailyPuzzlePanel"));
  EXPECT_EQ(game.page().st.selectedDayno, 10);
  EXPECT_EQ(game.page().dailyCalendar().calendarDate(), (progress::LocalDate{2027, 2, 10}));
  // The player sees the 10th as today and plays it free.
  game.tap("dailyPuzzlePlayButton");
  EXPECT_EQ(game.coins(), 200);
  EXPECT_TRUE(game.shown("gamePagePanel"));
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
    PlayerSession session(kFeb10);
    save::Database db = playerOn(kFeb10, 200, c.days);
    db.lastPlayedDate = c.lastVisit;
    session.writeSave(db);
    session.launch();
    if (session.shown("retentionGoldPanel")) {
      session.tap("retentionCollectButton");
      session.run(1.6);
    }
    session.tap("dailyPuzzleButton");
    session.run(0.3);
    EXPECT_EQ(session.element("dailyProgressRatioText").get<TextLabel>()->text(), c.ratio);
    session.save().addDailyPuzzleSolvedDay(9, 2, "tr");  // anything that saves
    EXPECT_EQ(session.readSave().dailyPuzzleTable.size(), c.keptRows + 1);
  }
}

// The clock put back under solved days: they stay closed, the rest follows today.
TEST_F(DailyCalendarFlow, AClockPutBackKeepsSolvedDaysClosed) {
  game.writeSave(playerOn(kFeb10, 200, {solved(12, 2), solved(3, 2)}));
  game.launch();
  openCalendar();
  EXPECT_FALSE(interactable(game.dayCell(12)));
  EXPECT_TRUE(game.dayCell(12).find("DayStarImage")->activeSelf());
  EXPECT_FALSE(interactable(game.dayCell(13)));
  EXPECT_EQ(game.element("dailyProgressRatioText").get<TextLabel>()->text(), "2/28");
}

TEST_F(DailyCalendarFlow, UnlockPanelAfterLevelEightLeadsHomeToTheDailyButton) {
  save::Database db = playerOn(kFeb10, 200);
  tr(db).level = 8;
  game.writeSave(db);
  game.launch();
  EXPECT_FALSE(game.shown("dailyPuzzleButton"));
  // Level 8 completed: the stored level is 9 while the page still holds 8.
  game.page().LoadGamePage("normal");
  game.save().updateUserLevel("tr");
  game.page().showDailyPuzzleUnlockPanel();
  EXPECT_TRUE(game.shown("dailyPuzzleUnlockPanel"));
  EXPECT_FALSE(game.shown("backButton"));
  EXPECT_EQ(game.element("dailyPuzzleUnlockTitleText").get<TextLabel>()->text(), "Günlük Bulmaca");
  game.tap("dailyPuzzleUnlockHomeButton");
  game.run(0.6);
  EXPECT_FALSE(game.shown("dailyPuzzleUnlockPanel"));
  EXPECT_TRUE(game.shown("homePagePanel"));
  EXPECT_TRUE(game.shown("dailyPuzzleButton"));

  game.page().showDailyPuzzleUnlockPanel();
  game.tap("dailyPuzzleUnlockContinueButton");
  EXPECT_FALSE(game.shown("dailyPuzzleUnlockPanel"));
  EXPECT_TRUE(game.shown("gamePagePanel"));
  EXPECT_EQ(game.page().st.userlevelno, 9);
}

TEST_F(DailyCalendarFlow, StarFliesIntoTheProgressStar) {
  game.writeSave(playerOn(kFeb10, 100));
  game.launch();
  openCalendar();
  game.tap("dailyPuzzlePlayButton");
  solveDailyPuzzle();
  ASSERT_TRUE(game.shown("dailyStarPanel"));
  Element& target = game.element("dailyProgressStarImage");
  game.tap("dailyCollectStarButton");
  EXPECT_FALSE(game.shown("dailyStarImage"));
  Element& panel = game.element("dailyTebriklerPanel");
  auto copies = [&] {
    int n = 0;
    for (const auto& c : panel.children()) n += c->name() == "dailyStarImage(Clone)";
    return n;
  };
  EXPECT_EQ(copies(), 1);
  game.run(0.45);
  EXPECT_EQ(copies(), 0);  // landed
  EXPECT_NE(target.localScale().x, 1.0f);  // bouncing
  game.run(1.0);
  EXPECT_FLOAT_EQ(target.localScale().x, 1.0f);
  EXPECT_FALSE(game.shown("dailyTebriklerPanel"));
  EXPECT_EQ(game.coins(), 100);
}

}  // namespace
}  // namespace quill::testing
