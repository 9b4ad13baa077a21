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

TEST(ContentGeneration, AdoptionMarksEveryUnfinishedRowOnceAndDeletingDropsAMark) {
  Database db;
  db.saveLevelTable.push_back(SaveLevel{{}, {"KAR"}, {}, 40, std::string("tr")});
  db.saveLevelTable.push_back(SaveLevel{{}, {"CAT"}, {}, 7, std::string("en")});
  db.saveDailyTable.push_back(SaveDaily{{}, {"ARK"}, {}, 5, std::string("tr")});
  EXPECT_TRUE(onFirstLists(db, SavedRowKind::Level, 99, "tr"));  // not adopted: every row is
  ASSERT_TRUE(adoptContentGeneration(db));
  EXPECT_EQ(db.feature5, kCurrentContentGeneration);
  EXPECT_EQ(textOrEmpty(db.strFeature5), "L40:tr L7:en D5:tr");
  EXPECT_FALSE(adoptContentGeneration(db));  // once
  EXPECT_TRUE(onFirstLists(db, SavedRowKind::Level, 40, "tr"));
  EXPECT_FALSE(onFirstLists(db, SavedRowKind::Level, 40, "en"));
  EXPECT_FALSE(onFirstLists(db, SavedRowKind::Daily, 40, "tr"));
  EXPECT_TRUE(dropFirstListMark(db, SavedRowKind::Level, 7, "en"));
  EXPECT_FALSE(dropFirstListMark(db, SavedRowKind::Level, 7, "en"));
  EXPECT_EQ(textOrEmpty(db.strFeature5), "L40:tr D5:tr");
  // A garbled value (an old build's or a hand-edited save) counts as not adopted.
  Database odd;
  odd.feature5 = -7;
  EXPECT_TRUE(adoptContentGeneration(odd));
  EXPECT_EQ(textOrEmpty(odd.strFeature5), "");
}

}  // namespace
}  // namespace quill::save
