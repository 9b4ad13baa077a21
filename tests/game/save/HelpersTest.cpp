// Date texts, event texts, the language table and the first-start graph.
#include <gtest/gtest.h>

#include "game/save/DateText.h"
#include "game/save/EventText.h"
#include "game/save/ContentGeneration.h"
#include "game/save/FirstStart.h"
#include "game/save/LanguageTable.h"

namespace quill::save {
namespace {

using namespace std::chrono;

TEST(DateText, FormatsParsesAndCountsDays) {
  EXPECT_EQ(formatDate(LocalDateTime{2026, 3, 7, 23, 59, 0}), "2026-03-07");
  EXPECT_EQ(parseDate("2024-02-29"), year{2024} / February / 29);
  EXPECT_EQ(formatDate(parseDate("0999-12-31")), "0999-12-31");
  EXPECT_EQ(daysBetween(parseDate("2025-12-31"), parseDate("2026-01-01")), 1);
  EXPECT_EQ(daysBetween(parseDate("2026-03-01"), parseDate("2026-02-01")), -28);
  EXPECT_EQ(gameStartStamp({2026, 3, 7, 9, 5, 44}), 2603070905);
}

TEST(DateText, RejectsMalformedDatesNamingTheText) {
  for (const char* bad : {"", "2026-3-07", "2026/03/07", "2026-03-07 ", "2026-02-30", "2026-13-01", "2026-00-10",
                          "20260307", "abcd-ef-gh", "+026-03-07"}) {
    try {
      parseDate(bad);
      ADD_FAILURE() << "accepted \"" << bad << "\"";
    } catch (const FormatError& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("\"") + bad + "\""), std::string::npos) << e.what();
    }
  }
}

TEST(EventText, ParsesThreeValuesAndRejectsOthers) {
  EXPECT_FALSE(parseEventText("").has_value());
  auto e = parseEventText("2026-03-01x2x-15");
  ASSERT_TRUE(e);
  EXPECT_EQ(e->date, "2026-03-01");
  EXPECT_EQ(e->status, 2);
  EXPECT_EQ(e->amount, -15);
  EXPECT_EQ(formatEventText("0000", 1, 0), "0000x1x0");
  for (const char* bad : {"2026-03-01", "2026-03-01x1", "2026-03-01xax0", "2026-03-01x1x", "2026-03-01x1x2x3",
                          "2026-03-01x 1x0", "2026-03-01x1x99999999999"})
    EXPECT_THROW(parseEventText(bad), FormatError) << bad;
}

TEST(LanguageTable, FixedOrderExactMatch) {
  struct Case {
    const char* code;
    int index;
  };
  for (const Case c : {Case{"tr", 0}, {"af", 1}, {"es", 9}, {"sq", 10}, {"az", 19}, {"pl", 26}, {"pp", 27},
                       {"ru", 30}, {"hr", 33}, {"zh", 38}, {"TR", -1}, {"", -1}, {"tr ", -1}, {"t", -1}})
    EXPECT_EQ(languageIndex(c.code), c.index) << c.code;
}

TEST(FirstStart, FillsTheGraphAsAFreshInstallHasIt) {
  const Database db = makeFirstStartDatabase({2026, 1, 5, 21, 7, 30});
  ASSERT_EQ(db.userTable.size(), 39u);
  for (std::size_t i = 0; i < 39; ++i) {
    const User& u = db.userTable[i];
    EXPECT_EQ(u, (User{int(i) + 1, 200, 1, 2, 2, 0, std::string(kLanguageCodes[i])})) << i;
  }
  EXPECT_EQ(db.userTable[27].language, "pp");
  EXPECT_EQ(db.lastPlayedDate, "2026-01-05");
  EXPECT_EQ(db.lastRewardedWatchedDate, "2026-01-05");
  EXPECT_EQ(db.userLanguage, "tr");
  EXPECT_EQ(db.gameStartDate, 2601052107);
  EXPECT_EQ(std::tie(db.sound, db.music, db.notification, db.rateus, db.premium, db.watchedRewardedCount),
            std::make_tuple(1, 1, 1, 0, 0, 0));
  EXPECT_FALSE(db.bucketactive);
  EXPECT_EQ(std::tie(db.feature1, db.feature2, db.feature3, db.feature4, db.feature5), std::make_tuple(0, 0, 0, 0, kCurrentContentGeneration));
  EXPECT_TRUE(db.saveLevelTable.empty() && db.saveDailyTable.empty() && db.dailyPuzzleTable.empty());
  for (const Text* t : {&db.strFeature1, &db.strFeature2, &db.strFeature3, &db.strFeature4, &db.strFeature5})
    EXPECT_FALSE(t->has_value());
}

}  // namespace
}  // namespace quill::save

namespace quill::save {
namespace {

TEST(ContentGeneration, AdoptionMarksEachUnfinishedRowWithItsListsOnceAndDeletingDropsTheMark) {
  auto withRows = [](std::int32_t generation, const char* marks) {
    Database db;
    db.feature5 = generation;
    db.strFeature5 = std::string(marks);
    db.saveLevelTable.push_back(SaveLevel{{}, {"KAR"}, {}, 40, std::string("tr")});
    db.saveLevelTable.push_back(SaveLevel{{}, {"CAT"}, {}, 7, std::string("en")});
    db.saveLevelTable.push_back(SaveLevel{{}, {"KAR", "ARK"}, {}, 40, std::string("tr")});  // the same row twice
    db.saveDailyTable.push_back(SaveDaily{{}, {"ARK"}, {}, 5, std::string("tr")});
    return db;
  };
  struct Case {
    const char* what;
    std::int32_t savedIn;
    const char* marksBefore;
    const char* marksAfter;
    int level40, level7, day5;  // the generation of each row's lists
  };
  const Case cases[] = {
      {"before the marks: every row on the first lists", 0, "", "L40:tr L7:en D5:tr", 1, 1, 1},
      {"a value no build wrote counts as before the marks", -7, "L7:en@2", "L40:tr L7:en D5:tr", 1, 1, 1},
      {"adopted at the first change: the marked ones stay first, the others second", 2, "L7:en",
       "L7:en L40:tr@2 D5:tr@2", 2, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Database db = withRows(c.savedIn, c.marksBefore);
    // Not adopted yet: the save's own generation tells.
    EXPECT_EQ(savedRowGeneration(db, SavedRowKind::Level, 40, "tr"), c.savedIn == 2 ? 2 : 1);
    ASSERT_TRUE(adoptContentGeneration(db));
    EXPECT_EQ(db.feature5, kCurrentContentGeneration);
    EXPECT_EQ(textOrEmpty(db.strFeature5), c.marksAfter);
    EXPECT_FALSE(adoptContentGeneration(db));  // once
    EXPECT_EQ(savedRowGeneration(db, SavedRowKind::Level, 40, "tr"), c.level40);
    EXPECT_EQ(savedRowGeneration(db, SavedRowKind::Level, 7, "en"), c.level7);
    EXPECT_EQ(savedRowGeneration(db, SavedRowKind::Daily, 5, "tr"), c.day5);
    // Rows without a mark are the current lists'.
    EXPECT_EQ(savedRowGeneration(db, SavedRowKind::Level, 40, "en"), kCurrentContentGeneration);
    EXPECT_EQ(savedRowGeneration(db, SavedRowKind::Daily, 40, "tr"), kCurrentContentGeneration);
    EXPECT_EQ(savedRowGeneration(db, SavedRowKind::Level, 4, "tr"), kCurrentContentGeneration);
    EXPECT_TRUE(dropGenerationMark(db, SavedRowKind::Level, 40, "tr"));
    EXPECT_FALSE(dropGenerationMark(db, SavedRowKind::Level, 40, "tr"));
    EXPECT_EQ(savedRowGeneration(db, SavedRowKind::Level, 40, "tr"), kCurrentContentGeneration);
    EXPECT_EQ(savedRowGeneration(db, SavedRowKind::Level, 7, "en"), c.level7);
  }
  // A mark edited by hand names no generation there is: the first lists, the safest guess.
  Database odd;
  odd.feature5 = kCurrentContentGeneration;
  odd.strFeature5 = std::string("L12:tr@x L13:tr@9 L1:tr");
  EXPECT_EQ(savedRowGeneration(odd, SavedRowKind::Level, 12, "tr"), 1);
  EXPECT_EQ(savedRowGeneration(odd, SavedRowKind::Level, 13, "tr"), 1);
  EXPECT_EQ(savedRowGeneration(odd, SavedRowKind::Level, 1, "t"), kCurrentContentGeneration);  // another row's
}

}  // namespace
}  // namespace quill::save
