// The save manager's operations over an in-memory file layer: what they change,
// that each change is written exactly once, and what is never written.
#include "game/save/ContentGeneration.h"
#include "game/save/SaveManager.h"

#include <gtest/gtest.h>

#include <climits>

#include <cerrno>
#include <functional>
#include <stdexcept>

#include "engine/Log.h"
#include "tests/game/save/SaveTestSupport.h"

namespace quill::save {
namespace {

using testing::countJournal;
using testing::dataPath;
using testing::kDir;

class SaveManagerTest : public ::testing::Test {
 protected:
  SaveManagerTest() {
    fs.recordJournal(true);
    hooks.isMainSceneActive = [this] { return mainScene; };
    hooks.showWarning = [this](std::string_view key, std::string_view language, double seconds) {
      warnings.push_back(std::string(key) + "/" + std::string(language) + "/" + std::to_string(int(seconds)));
    };
    manager.setHooks(hooks);
  }
  int saves() const { return countJournal(fs, "open " + dataPath(kProbeFileName)); }

  MemoryFileSystem fs;
  SaveFile file{fs, kDir};
  Database db = makeFirstStartDatabase({2026, 6, 10, 12, 0, 0});
  FakeWallClock clock{{2026, 6, 10, 12, 0, 0}};
  SaveHooks hooks;
  bool mainScene = true;
  std::vector<std::string> warnings;
  SaveManager manager{db, file, {}, &clock};
};

TEST_F(SaveManagerTest, UserSiraFollowsTheLanguageTable) {
  EXPECT_EQ(manager.getUserSira("tr"), 0);
  EXPECT_EQ(manager.getUserSira("zh"), 38);
  EXPECT_EQ(manager.getUserSira("pp"), 27);
  EXPECT_EQ(manager.getUserSira("TR"), -1);
  EXPECT_EQ(manager.getUserSira(""), -1);
  EXPECT_EQ(manager.getUserTableforLanguage("pp").id, 28);
  EXPECT_EQ(manager.getUserTableforLanguage("pp").language, "pp");
}

TEST_F(SaveManagerTest, UnknownLanguageThrowsAndChangesAndSavesNothing) {
  const Database before = db;
  const std::vector<std::function<void()>> ops = {
      [&] { manager.getUserTableforLanguage("xx"); },  [&] { manager.getUserLevel("TR"); },
      [&] { manager.updateUserLevel("xx"); },          [&] { manager.getUserCoin(""); },
      [&] { manager.updateUserCoin(50, "xx"); },       [&] { manager.getUserFreeSearch("xx"); },
      [&] { manager.updateUserFreeSearch(-1, "xx"); }, [&] { manager.getUserFreeArrow("xx"); },
      [&] { manager.updateUserFreeArrow(1, "xx"); },   [&] { manager.getUserBucket("xx"); },
      [&] { manager.updateUserBucket("xx", 3); },      [&] { manager.updateUserBucketforRemainder("xx", 3); },
      [&] { manager.resetUserBucket("xx"); },          [&] { manager.resetTables("xx"); },
      [&] { manager.updateUserLanguage("xx"); },
  };
  for (std::size_t i = 0; i < ops.size(); ++i) {
    try {
      ops[i]();
      ADD_FAILURE() << "operation " << i << " did not throw";
    } catch (const std::out_of_range& e) {
      EXPECT_NE(std::string(e.what()).find("is not in the language table"), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(db, before);
  EXPECT_EQ(saves(), 0);
  EXPECT_EQ(manager.CheckIfFileCreated(kSaveFileName), 0);
}

TEST_F(SaveManagerTest, AmountUpdatesAddSignedAmountsWithoutBoundsAndSaveOnce) {
  db.userTable[8].coin = 20;
  manager.updateUserCoin(-30, "en");
  EXPECT_EQ(manager.getUserCoin("en"), -10);
  EXPECT_EQ(saves(), 1);

  manager.updateUserLevel("tr");
  manager.updateUserFreeSearch(-1, "tr");
  manager.updateUserFreeArrow(3, "tr");
  manager.updateUserBucket("tr", 4);
  manager.updateUserBucket("tr", 2);
  EXPECT_EQ(manager.getUserLevel("tr"), 2);
  EXPECT_EQ(manager.getUserFreeSearch("tr"), 1);
  EXPECT_EQ(manager.getUserFreeArrow("tr"), 5);
  EXPECT_EQ(manager.getUserBucket("tr"), 6);
  manager.updateUserBucketforRemainder("tr", 9);
  EXPECT_EQ(manager.getUserBucket("tr"), 9);
  manager.resetUserBucket("tr");
  EXPECT_EQ(manager.getUserBucket("tr"), 0);
  EXPECT_EQ(saves(), 8);
  EXPECT_EQ(db.userTable[1], (User{2, 200, 1, 2, 2, 0, std::string("af")}));  // other rows untouched
}

// A level's advance and what it earned are one save: the file never holds one without the other.
TEST_F(SaveManagerTest, ChangesMadeTogetherAreWrittenOnceAndKeptAsOne) {
  manager.saveLevel({}, {"EL"}, {"AL"}, 10, "tr");
  const int before = saves();
  EXPECT_EQ(manager.together([&] {
    manager.deleteSavedLevel(10, "tr");
    manager.updateUserLevel("tr");
    manager.together([&] { manager.updateUserCoin(51, "tr"); });  // joins the outer one
  }), SaveStatus::Saved);
  EXPECT_EQ(saves(), before + 1);
  auto onDisk = [&] {
    SaveFile reread{fs, kDir};
    return *reread.loadOrRecover({2026, 6, 10, 12, 0, 0}).database;
  };
  EXPECT_EQ(onDisk().userTable[0].level, 2);
  EXPECT_EQ(onDisk().userTable[0].coin, 251);
  EXPECT_TRUE(onDisk().saveLevelTable.empty());

  // Nothing written: they stay in memory, all of them, for the next save; a throw inside
  // undoes every one.
  fs.denyWritesTo(dataPath(kProbeFileName), EACCES);
  fs.denyWritesTo(dataPath(kSaveFileName), EACCES);
  EXPECT_EQ(manager.together([&] {
    manager.updateUserLevel("tr");
    manager.updateUserCoin(50, "tr");
  }), SaveStatus::Failed);
  fs.disarm();
  EXPECT_THROW(manager.together([&] {
    manager.updateUserCoin(50, "tr");
    manager.updateUserCoin(1, "xx");
  }), std::out_of_range);
  EXPECT_EQ(manager.getUserLevel("tr"), 3);
  EXPECT_EQ(manager.getUserCoin("tr"), 301);
  const int writes = saves();
  EXPECT_EQ(manager.updateUserCoin(1, "tr"), SaveStatus::Saved);  // single changes save again
  EXPECT_EQ(saves(), writes + 1);
  EXPECT_EQ(onDisk().userTable[0].level, 3);
  EXPECT_EQ(onDisk().userTable[0].coin, 302);
}

TEST_F(SaveManagerTest, ResetTablesRestartsTheSequenceButKeepsCoinsAndProgress) {
  db.userTable[0] = User{1, 999, 812, 0, 7, 3, std::string("tr")};
  manager.saveLevel({1}, {"EL"}, {}, 812, "tr");
  manager.addDailyPuzzleSolvedDay(4, 6, "tr");
  manager.resetTables("tr");
  EXPECT_EQ(db.userTable[0], (User{1, 999, 1, 2, 2, 3, std::string("tr")}));
  EXPECT_TRUE(manager.checkIfLevelSaved(812, "tr"));
  EXPECT_EQ(db.dailyPuzzleTable.size(), 1u);
  EXPECT_EQ(saves(), 3);
}

TEST_F(SaveManagerTest, SwitchesToggleAndSaveEachTime) {
  struct Switch {
    std::function<int()> get;
    std::function<void()> toggle;
    int* field;
  };
  for (const Switch& s : {Switch{[&] { return manager.getUserSound(); }, [&] { manager.updateUserSound(); }, &db.sound},
                          Switch{[&] { return manager.getUserMusic(); }, [&] { manager.updateUserMusic(); }, &db.music},
                          Switch{[&] { return manager.getUserNotification(); },
                                 [&] { manager.updateUserNotification(); }, &db.notification}}) {
    const int before = saves();
    EXPECT_EQ(s.get(), 1);
    s.toggle();
    EXPECT_EQ(s.get(), 0);
    s.toggle();
    EXPECT_EQ(s.get(), 1);
    EXPECT_EQ(saves(), before + 2);
    *s.field = 5;  // anything but 1 switches on
    s.toggle();
    EXPECT_EQ(s.get(), 1);
  }
  manager.addRateUs();
  EXPECT_EQ(db.rateus, 1);
  EXPECT_FALSE(manager.getUserBucketActive());
  manager.setUserBucketActiveTrue();
  EXPECT_TRUE(manager.getUserBucketActive());
  manager.updateUserLanguage("en");
  EXPECT_EQ(manager.getUserLanguage(), "en");
  EXPECT_EQ(saves(), 12);
}

TEST_F(SaveManagerTest, NeverSetTextsReadAsEmpty) {
  db.userLanguage.reset();
  db.lastPlayedDate.reset();
  EXPECT_EQ(manager.storedLanguage(), "");
  EXPECT_EQ(manager.getUserLanguage(), "tr") << "no language recorded: the game's own";
  EXPECT_EQ(manager.getAltinTarih(), "");
  EXPECT_EQ(manager.getWeeklyEventDate(), "0000");
  EXPECT_EQ(manager.getFantasticStatus(), -1);
  db.saveLevelTable.push_back(SaveLevel{{}, {"AB"}, {}, 4, std::nullopt});
  EXPECT_TRUE(manager.checkIfLevelSaved(4, ""));
}

TEST_F(SaveManagerTest, DatesComeFromTheClock) {
  clock.setLocal({2026, 12, 31, 23, 59, 59});
  manager.updateTarih();
  EXPECT_EQ(manager.getAltinTarih(), "2026-12-31");
  EXPECT_EQ(saves(), 1);
}

TEST_F(SaveManagerTest, RewardedVideoCounterRollsOverOnALaterDayWithoutWriting) {
  db.watchedRewardedCount = 3;
  db.lastRewardedWatchedDate = "2026-06-10";
  manager.checkWatchedRewardedVideoDate();  // same day
  EXPECT_EQ(db.watchedRewardedCount, 3);
  db.lastRewardedWatchedDate = "2026-06-11";  // in the future
  manager.checkWatchedRewardedVideoDate();
  EXPECT_EQ(db.watchedRewardedCount, 3);
  EXPECT_EQ(db.lastRewardedWatchedDate, "2026-06-11");
  db.lastRewardedWatchedDate = "2026-05-31";
  manager.checkWatchedRewardedVideoDate();
  EXPECT_EQ(db.watchedRewardedCount, 0);
  EXPECT_EQ(db.lastRewardedWatchedDate, "2026-06-10");
  EXPECT_EQ(saves(), 0);
  EXPECT_EQ(manager.getUserWatchedRewardedCount(), 0);

  // A day never set (null, empty) or not a date records nothing: the count starts today.
  for (const Text& stored : {Text("10.06.2026"), Text(""), Text()}) {
    db.watchedRewardedCount = 3;
    db.lastRewardedWatchedDate = stored;
    EXPECT_NO_THROW(manager.checkWatchedRewardedVideoDate());
    EXPECT_EQ(db.watchedRewardedCount, 0);
    EXPECT_EQ(db.lastRewardedWatchedDate, "2026-06-10");
  }
  EXPECT_EQ(saves(), 0);
}

TEST_F(SaveManagerTest, AmountsStopAtTheLimitsAndLevelsBelowOnePlayAsOne) {
  db.userTable[0].coin = INT_MAX - 5;
  manager.updateUserCoin(100, "tr");
  EXPECT_EQ(manager.getUserCoin("tr"), INT_MAX);
  db.userTable[0].coin = INT_MIN + 5;
  manager.updateUserCoin(-100, "tr");
  EXPECT_EQ(manager.getUserCoin("tr"), INT_MIN);
  manager.updateUserCoin(-30, "en");
  EXPECT_EQ(manager.getUserCoin("en"), 170) << "no floor: callers check the balance";
  db.userTable[0].free_search = INT_MAX;
  manager.updateUserFreeSearch(1, "tr");
  EXPECT_EQ(manager.getUserFreeSearch("tr"), INT_MAX);
  for (int stored : {0, -7, INT_MIN}) {
    db.userTable[0].level = stored;
    EXPECT_EQ(manager.getUserLevel("tr"), 1);
    manager.updateUserLevel("tr");
    EXPECT_EQ(db.userTable[0].level, 2) << "completing what played as level 1";
  }
  db.userTable[0].level = INT_MAX;
  manager.updateUserLevel("tr");
  EXPECT_EQ(db.userTable[0].level, INT_MAX);
}

TEST_F(SaveManagerTest, ALanguageThatCannotBePlayedPlaysTurkishAndStaysStored) {
  for (const char* code : {"TR", "", "xx"}) {
    db.userLanguage = code;
    EXPECT_EQ(manager.getUserLanguage(), "tr") << code;
  }
  db.userLanguage = "de";
  EXPECT_EQ(manager.getUserLanguage(), "de");
  manager.playLanguageInstead("tr");  // no German content
  EXPECT_EQ(manager.getUserLanguage(), "tr");
  manager.updateUserCoin(5, manager.getUserLanguage());
  EXPECT_EQ(db.userLanguage, "de") << "kept until the player picks one";
  EXPECT_EQ(db.userTable[0].coin, 205);
  manager.updateUserLanguage("en");
  EXPECT_EQ(manager.getUserLanguage(), "en");
}

TEST_F(SaveManagerTest, AShortUserTableIsFilledUpInOrder) {
  db.userTable.resize(3);
  db.userTable[2].coin = 999;
  EXPECT_TRUE(fillMissingRows(db));
  ASSERT_EQ(db.userTable.size(), 39u);
  EXPECT_EQ(db.userTable[2].coin, 999);
  EXPECT_EQ(db.userTable[3].language, "bg");
  EXPECT_EQ(db.userTable[38].id, 39);
  EXPECT_EQ(db.userTable[38].coin, 200);
  EXPECT_FALSE(fillMissingRows(db));
}

TEST_F(SaveManagerTest, SaveLevelStoresCopiesOnePerIdentity) {
  std::vector<int> hints{4, 9};
  std::vector<std::string> found{"KALEM"};
  std::vector<std::string> bucket{"ALEM"};
  manager.saveLevel(hints, found, bucket, 5, "tr");
  hints.clear();
  found.clear();
  bucket.clear();
  EXPECT_EQ(manager.getSavedLevelFoundWords(5, "tr"), (std::vector<std::string>{"KALEM"}));
  EXPECT_EQ(manager.getSavedLevelHintids(5, "tr"), (std::vector<int>{4, 9}));
  EXPECT_EQ(manager.getSavedLevelBucketWords(5, "tr"), (std::vector<std::string>{"ALEM"}));

  manager.saveLevel({4}, {"KALEM", "MELEK"}, {}, 5, "tr");
  manager.saveLevel({1}, {"HELLO"}, {}, 5, "en");
  ASSERT_EQ(db.saveLevelTable.size(), 2u);
  EXPECT_EQ(manager.getSavedLevelFoundWords(5, "tr"), (std::vector<std::string>{"KALEM", "MELEK"}));
  EXPECT_TRUE(manager.getSavedLevelBucketWords(5, "tr").empty());
  EXPECT_FALSE(manager.checkIfLevelSaved(6, "tr"));
  EXPECT_TRUE(manager.getSavedLevelFoundWords(6, "tr").empty());
  EXPECT_TRUE(manager.getSavedLevelHintids(5, "TR").empty());
  EXPECT_EQ(saves(), 3);

  // Nothing in any list: nothing stored, nothing written, even over an existing row.
  manager.saveLevel({}, {}, {}, 5, "tr");
  manager.saveLevel({}, {}, {}, 9, "tr");
  EXPECT_EQ(saves(), 3);
  EXPECT_EQ(manager.getSavedLevelHintids(5, "tr"), (std::vector<int>{4}));
  EXPECT_FALSE(manager.checkIfLevelSaved(9, "tr"));
  // Hints or extra words before the first board word are progress too.
  manager.saveLevel({7}, {}, {}, 9, "tr");
  manager.saveLevel({}, {}, {"AK"}, 10, "tr");
  EXPECT_EQ(saves(), 5);
  EXPECT_EQ(manager.getSavedLevelHintids(9, "tr"), (std::vector<int>{7}));
  EXPECT_TRUE(manager.getSavedLevelFoundWords(9, "tr").empty());
  EXPECT_EQ(manager.getSavedLevelBucketWords(10, "tr"), (std::vector<std::string>{"AK"}));

  manager.deleteSavedLevel(5, "tr");
  EXPECT_FALSE(manager.checkIfLevelSaved(5, "tr"));
  EXPECT_TRUE(manager.checkIfLevelSaved(5, "en"));
  EXPECT_EQ(saves(), 6);
}

TEST_F(SaveManagerTest, DailyProgressHasItsOwnTableAndDeleteAlwaysWrites) {
  manager.saveDaily({2}, {"DENİZ"}, {"İZ"}, 14, "tr");
  EXPECT_TRUE(manager.checkIfDailySaved(14, "tr"));
  EXPECT_FALSE(manager.checkIfLevelSaved(14, "tr"));
  EXPECT_EQ(manager.getSavedDailyFoundWords(14, "tr"), (std::vector<std::string>{"DENİZ"}));
  EXPECT_EQ(manager.getSavedDailyBucketWords(14, "tr"), (std::vector<std::string>{"İZ"}));
  EXPECT_EQ(manager.getSavedDailyHintids(14, "tr"), (std::vector<int>{2}));
  manager.saveDaily({}, {}, {}, 14, "tr");
  EXPECT_EQ(saves(), 1);

  manager.deleteSavedDaily(3, "tr");  // no such row
  EXPECT_EQ(saves(), 2);
  EXPECT_TRUE(manager.checkIfDailySaved(14, "tr"));
  manager.deleteSavedDaily(14, "tr");
  EXPECT_FALSE(manager.checkIfDailySaved(14, "tr"));
  EXPECT_TRUE(manager.getSavedDailyHintids(14, "tr").empty());
  EXPECT_EQ(saves(), 3);
}

TEST_F(SaveManagerTest, ARowKeepsTheListsItWasSavedOnUntilItIsGone) {
  // Level 12 was saved on the second lists; day 5's mark outlived its row (an older build
  // solved it without knowing the mark).
  db.saveLevelTable.push_back(SaveLevel{{}, {"KAN"}, {}, 12, std::string("tr")});
  db.strFeature5 = std::string("L12:tr@2 D5:tr@2");
  EXPECT_EQ(manager.levelListGeneration(12, "tr"), 2);
  manager.saveLevel({}, {"KAN", "ANI"}, {}, 12, "tr");  // more progress on the same row
  EXPECT_EQ(manager.levelListGeneration(12, "tr"), 2);
  EXPECT_EQ(manager.dailyListGeneration(5, "tr"), kCurrentContentGeneration);  // no row
  manager.saveDaily({}, {"KAR"}, {}, 5, "tr");  // a new row is on the current lists
  EXPECT_EQ(manager.dailyListGeneration(5, "tr"), kCurrentContentGeneration);
  EXPECT_EQ(textOrEmpty(db.strFeature5), "L12:tr@2");
  manager.deleteSavedLevel(12, "tr");
  EXPECT_EQ(textOrEmpty(db.strFeature5), "");
}

TEST_F(SaveManagerTest, DuplicateRowsResolveToTheLastOne) {
  db.saveLevelTable.push_back(SaveLevel{{1}, {"A"}, {}, 5, std::string("tr")});
  db.saveLevelTable.push_back(SaveLevel{{2}, {"B"}, {}, 5, std::string("tr")});
  EXPECT_EQ(manager.getSavedLevelFoundWords(5, "tr"), (std::vector<std::string>{"B"}));
  manager.saveLevel({3}, {"C"}, {}, 5, "tr");
  EXPECT_EQ(db.saveLevelTable[0].found_words, (std::vector<std::string>{"A"}));
  manager.deleteSavedLevel(5, "tr");
  ASSERT_EQ(db.saveLevelTable.size(), 1u);
  EXPECT_EQ(db.saveLevelTable[0].found_words, (std::vector<std::string>{"A"}));
}

TEST_F(SaveManagerTest, DayUnlockAndSolve) {
  manager.addDailyPuzzleSolvedDay(3, 0, "tr");  // unlock day 3
  manager.addDailyPuzzleSolvedDay(9, 6, "tr");  // solve today's
  EXPECT_EQ(manager.getFreePlayableDailyPuzzleDayList("tr"), (std::vector<int>{3}));
  EXPECT_EQ(manager.getSolvedDailyPuzzleDayList("tr"), (std::vector<int>{9}));
  manager.updateDailyPuzzleSolvedDay(3, 6, "tr");
  EXPECT_EQ(db.dailyPuzzleTable[0], (DailyPuzzle{3, 6, std::string("tr")}));
  EXPECT_EQ(manager.getSolvedDailyPuzzleDayList("tr"), (std::vector<int>{3, 9}));
  EXPECT_TRUE(manager.getFreePlayableDailyPuzzleDayList("tr").empty());
  EXPECT_TRUE(manager.getSolvedDailyPuzzleDayList("en").empty());
  manager.updateDailyPuzzleSolvedDay(20, 6, "tr");  // no unlocked row: still writes
  EXPECT_EQ(saves(), 4);
  EXPECT_EQ(manager.getDailyPuzzleMonth("tr"), 6);
}

TEST_F(SaveManagerTest, CalendarMonthIsTheFirstSolvedRowOfAnyLanguage) {
  EXPECT_EQ(manager.getDailyPuzzleMonth("tr"), 0);
  db.dailyPuzzleTable = {{1, 0, std::string("tr")}, {2, 5, std::string("en")}, {3, 6, std::string("tr")}};
  EXPECT_EQ(manager.getDailyPuzzleMonth("tr"), 5);
}

TEST_F(SaveManagerTest, NewMonthEmptiesTheCalendarOnlyWhenASolvedDayIsFromAnotherMonth) {
  const auto june = std::vector<DailyPuzzle>{{2, 0, std::string("tr")}, {5, 6, std::string("tr")}};
  // June's last day finished after midnight, behind July's first star: the star stays.
  const auto lateJune = std::vector<DailyPuzzle>{{5, 6, std::string("tr")}, {1, 7, std::string("tr")},
                                                 {30, 6, std::string("tr")}, {3, 0, std::string("tr")}};
  struct Case {
    int monthNow;
    std::vector<DailyPuzzle> table;
    std::vector<DailyPuzzle> left;
  };
  for (const Case& c : {Case{7, june, {}}, Case{6, june, june},
                        Case{7, {{2, 0, std::string("tr")}, {4, 0, std::string("en")}}, {{2, 0, std::string("tr")}, {4, 0, std::string("en")}}},
                        Case{1, {}, {}}, Case{7, lateJune, {{1, 7, std::string("tr")}}}}) {
    db.dailyPuzzleTable = c.table;
    clock.setLocal({2026, c.monthNow, 1, 8, 0, 0});
    log::Capture capture;
    manager.checkNewMonth("tr");
    EXPECT_EQ(db.dailyPuzzleTable, c.left) << c.monthNow;
    EXPECT_TRUE(capture.contains("themonth " + std::to_string(c.monthNow)));
    EXPECT_TRUE(capture.contains("oldsamplemonth "));
  }
  EXPECT_EQ(saves(), 0);
}

TEST_F(SaveManagerTest, WeeklyEventText) {
  EXPECT_EQ(manager.getWeeklyEventDate(), "0000");
  EXPECT_EQ(manager.getWeeklyEventStatus(), -1);
  EXPECT_EQ(manager.getWeeklyEventCollectAmount(), 0);
  manager.setWeeklyEvent("2026-06-08");
  EXPECT_EQ(db.strFeature4, "2026-06-08x0x0");
  manager.setWeeklyAmount(25);
  manager.setWeeklyAmount(5);
  manager.setWeeklyEventStatus(2);
  EXPECT_EQ(db.strFeature4, "2026-06-08x2x30");
  manager.resetWeeklyAmount();
  EXPECT_EQ(manager.getWeeklyEventStatus(), 1);
  EXPECT_EQ(manager.getWeeklyEventCollectAmount(), 0);
  EXPECT_EQ(manager.getWeeklyEventDate(), "2026-06-08");
  EXPECT_EQ(saves(), 5);
  db.strFeature4 = "0x1x5";
  EXPECT_EQ(manager.getWeeklyEventDate(), "0000");
  db.strFeature4 = "";
  manager.setWeeklyEventStatus(3);
  EXPECT_EQ(db.strFeature4, "0000x3x0");
  EXPECT_TRUE(db.strFeature3 == std::nullopt);
}

TEST_F(SaveManagerTest, FantasticEventText) {
  EXPECT_EQ(manager.getFantasticDate(), "0000");
  EXPECT_EQ(manager.getFantasticStatus(), -1);
  EXPECT_EQ(manager.getFantasticCollectAmount(), 0);
  manager.setFantasticEvent("2026-06-10");
  manager.setFantasticStatus(4);
  manager.setFantasticAmount(7);
  EXPECT_EQ(db.strFeature3, "2026-06-10x4x7");
  manager.resetFantasticAmount();
  EXPECT_EQ(db.strFeature3, "2026-06-10x4x0");  // status kept
  EXPECT_EQ(saves(), 4);
  db.strFeature3 = "0x1x5";
  EXPECT_EQ(manager.getFantasticDate(), "0");  // only the weekly getter maps "0"
  EXPECT_TRUE(db.strFeature4 == std::nullopt);
}

TEST_F(SaveManagerTest, EventTextThatIsNotANumberIsAFormatError) {
  db.strFeature4 = "2026-06-08xonex0";
  db.strFeature3 = "2026-06-08x1";
  EXPECT_THROW(manager.getWeeklyEventStatus(), FormatError);
  EXPECT_THROW(manager.setWeeklyAmount(1), FormatError);
  EXPECT_THROW(manager.getFantasticCollectAmount(), FormatError);
  EXPECT_EQ(db.strFeature4, "2026-06-08xonex0");
  EXPECT_EQ(saves(), 0);
}

TEST_F(SaveManagerTest, FileCreatedOnlyByTheFirstSaveAndDeleteFile) {
  EXPECT_EQ(manager.CheckIfFileCreated(kSaveFileName), 0);
  manager.updateUserCoin(1, "tr");
  EXPECT_EQ(manager.CheckIfFileCreated(kSaveFileName), 1);
  EXPECT_EQ(manager.CheckIfFileCreated(kProbeFileName), 1);
  manager.DeleteFile(kSaveFileName);
  manager.DeleteFile("missing.dat");
  EXPECT_EQ(manager.CheckIfFileCreated(kSaveFileName), 0);
}

TEST_F(SaveManagerTest, StorageFullAtTheProbeKeepsTheFileAndWarnsOnlyOnTheMainScene) {
  manager.setHooks(hooks);
  manager.updateUserCoin(1, "tr");
  const auto before = fs.files().at(dataPath(kSaveFileName));
  for (const int err : {ENOSPC, EDQUOT}) {
    for (const bool onMain : {true, false}) {
      mainScene = onMain;
      warnings.clear();
      fs.failWriteTo(dataPath(kProbeFileName), err, 100);
      manager.updateUserCoin(50, "tr");
      EXPECT_EQ(fs.files().at(dataPath(kSaveFileName)), before);
      EXPECT_EQ(warnings, onMain ? std::vector<std::string>{"nospace/tr/10"} : std::vector<std::string>{});
    }
  }
  EXPECT_EQ(manager.getUserCoin("tr"), 401);  // the changes stay in memory
}

TEST_F(SaveManagerTest, StorageFullWithoutHooksIsQuiet) {
  fs.failWriteTo(dataPath(kProbeFileName), ENOSPC);
  EXPECT_NO_THROW(manager.updateUserCoin(5, "tr"));
}

TEST_F(SaveManagerTest, EveryChangeSaysWhatBecameOfItAndMemoryAgrees) {
  std::vector<std::string> failures;
  hooks.cannotSave = [&](std::string_view reason) { failures.push_back(std::string(reason)); };
  manager.setHooks(hooks);
  manager.updateUserCoin(1, "tr");
  struct Case {
    const char* name;
    std::function<void()> arrange;
    SaveStatus expected;
    bool kept;  // the change is in memory afterwards
  };
  const Case cases[] = {
      {"written", [] {}, SaveStatus::Saved, true},
      {"one copy fails", [&] { fs.failWriteTo(dataPath(kProbeFileName), EIO, 10); }, SaveStatus::Saved, true},
      {"second sync fails", [&] { fs.failSyncOf(dataPath(kSaveFileName), EIO); }, SaveStatus::Saved, true},
      {"storage full", [&] { fs.failWriteTo(dataPath(kProbeFileName), ENOSPC, 10); }, SaveStatus::StoredInMemoryOnly,
       true},
      {"nothing can be written",
       [&] {
         fs.denyWritesTo(dataPath(kProbeFileName), EACCES);
         fs.denyWritesTo(dataPath(kSaveFileName), EACCES);
       },
       SaveStatus::Failed, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    failures.clear();
    warnings.clear();
    const int coins = manager.getUserCoin("tr");
    c.arrange();
    EXPECT_EQ(manager.updateUserCoin(10, "tr"), c.expected);
    EXPECT_EQ(manager.getUserCoin("tr"), coins + (c.kept ? 10 : 0));
    EXPECT_EQ(failures.size(), c.expected == SaveStatus::Failed ? 1u : 0u);
    EXPECT_EQ(warnings.size(), c.expected == SaveStatus::StoredInMemoryOnly ? 1u : 0u);
    fs.disarm();
    // What the next save writes is what memory holds, a change that could not be written too.
    ASSERT_EQ(manager.updateUserCoin(0, "tr"), SaveStatus::Saved);
    SaveFile fresh{fs, kDir};
    EXPECT_EQ(fresh.loadOrRecover({2026, 6, 10, 12, 0, 0}).database->userTable[0].coin, coins + (c.kept ? 10 : 0));
  }
  // A run of failed saves is told once; each change still tries, and keeps what it did.
  failures.clear();
  fs.denyWritesTo(dataPath(kProbeFileName), EROFS);
  fs.denyWritesTo(dataPath(kSaveFileName), EROFS);
  EXPECT_EQ(manager.saveLevel({1}, {"EL"}, {}, 3, "tr"), SaveStatus::Failed);
  EXPECT_EQ(manager.updateUserLevel("tr"), SaveStatus::Failed);
  EXPECT_TRUE(manager.checkIfLevelSaved(3, "tr"));
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("Temp.dat"), std::string::npos) << failures[0];
  EXPECT_NE(failures[0].find("Users_v1.dat"), std::string::npos) << failures[0];
  fs.disarm();
  EXPECT_EQ(manager.updateUserFreeArrow(1, "tr"), SaveStatus::Saved);
  EXPECT_TRUE(SaveFile(fs, kDir).loadOrRecover({2026, 6, 10, 12, 0, 0}).database->saveLevelTable.size() == 1);
  fs.denyWritesTo(dataPath(kProbeFileName), EROFS);
  fs.denyWritesTo(dataPath(kSaveFileName), EROFS);
  EXPECT_EQ(manager.updateUserFreeArrow(1, "tr"), SaveStatus::Failed);
  EXPECT_EQ(failures.size(), 2u) << "told again after saving had worked";
  // Saving turned off (a second instance that plays on): kept in memory, nothing written, no hook.
  fs.disarm();
  const auto files = fs.files();
  file.disableWrites("another copy of the game owns the data directory");
  EXPECT_EQ(manager.updateUserLevel("tr"), SaveStatus::StoredInMemoryOnly);
  EXPECT_EQ(manager.getUserLevel("tr"), 3);
  EXPECT_EQ(fs.files(), files);
  EXPECT_EQ(failures.size(), 2u);
}

}  // namespace
}  // namespace quill::save
