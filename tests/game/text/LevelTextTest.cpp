#include <gtest/gtest.h>

#include <array>

#include "game/text/LevelText.h"
#include "game/text/Languages.h"
#include "game/text/WeekdayNames.h"

namespace quill::text {
namespace {

TEST(LevelText, NormalPutsTheNumberFirstOnlyForRightToLeftLanguages) {
  struct Case {
    std::string_view language;
    std::int32_t level;
    std::string_view text;
  };
  const Case cases[] = {
      {"tr", 7, "SEVİYE 7"}, {"en", 7, "LEVEL 7"}, {"de", 1234, "LEVEL 1234"},
      {"ar", 7, "7 LEVEL"},  {"he", 7, "7 LEVEL"}, {"tr", 0, "SEVİYE 0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(levelText("normal", c.level, c.language, 6), c.text) << c.language;
  }
}

// The 5th of June in every word order. No table has the "_sp" forms or the day suffix
// yet, so those read as the plain month and nothing.
TEST(LevelText, DailyFollowsTheWordOrderOfEachLanguage) {
  struct Case {
    std::string_view language, text;
  };
  const Case cases[] = {
      {"en", "JUNE 5"}, {"hu", "JUNE 5"},  {"sv", "JUNE 5"},                                        // month day
      {"ru", "5 JUNE"}, {"uk", "5 JUNE"},  {"pl", "5 JUNE"},  {"el", "5 JUNE"},                     // day month_sp
      {"cs", "5. JUNE"}, {"fi", "5. JUNE"},                                                         // day. month_sp
      {"ja", "JUNE5"},  {"ko", "JUNE5"},                                                            // month_sp day day_sp
      {"de", "5. JUNE"}, {"no", "5. JUNE"}, {"da", "5. JUNE"}, {"sk", "5. JUNE"}, {"sl", "5. JUNE"},
      {"sr", "5. JUNE"},                                                                            // day. month
      {"he", "JUNE 5"},                                                                             // month day
      {"lt", "JUNE 5"},                                                                             // month_sp day
      {"tr", "5 HAZİRAN"}, {"fr", "5 JUNE"}, {"", "5 JUNE"},                                        // day month
  };
  for (const Case& c : cases) {
    EXPECT_EQ(levelText("daily", 5, c.language, 6), c.text) << c.language;
  }
  EXPECT_EQ(levelText("daily", 31, "tr", 12), "31 ARALIK");
  EXPECT_EQ(levelText("daily", 5, "tr", 13), "5 ");  // no month name outside 1 to 12
}

TEST(LevelText, OtherPlayTypesLeaveTheLabel) {
  for (std::string_view playType : {"", "weekly", "Normal", "DAILY"}) {
    EXPECT_EQ(levelText(playType, 7, "tr", 6), std::nullopt) << playType;
  }
}

TEST(MonthNames, CoverTheTwelveMonthsAndNothingElse) {
  const std::array<std::string_view, 12> turkish = {"OCAK",   "ŞUBAT",   "MART",  "NİSAN", "MAYIS", "HAZİRAN",
                                                    "TEMMUZ", "AĞUSTOS", "EYLÜL", "EKİM",  "KASIM", "ARALIK"};
  const std::array<std::string_view, 12> english = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                                    "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
  for (int month = 1; month <= 12; ++month) {
    const auto i = static_cast<std::size_t>(month - 1);
    EXPECT_EQ(GetMonthName(month, "tr"), turkish[i]);
    EXPECT_EQ(GetMonthName(month, "en"), english[i]);
    EXPECT_EQ(GetMonthNameforSpecializedLanguages(month, "ru"), english[i]);
    EXPECT_EQ(GetMonthNameforSpecializedLanguages(month, "tr"), turkish[i]);
  }
  for (int month : {0, 13, -1, 100}) {
    EXPECT_EQ(GetMonthName(month, "tr"), "") << month;
    EXPECT_EQ(GetMonthNameforSpecializedLanguages(month, "ja"), "") << month;
  }
}

// A language whose table has no month names takes its locale's, in its own upper case; its
// weekdays and its casing come from its row too.
TEST(MonthNames, ALanguageWithoutThemInItsTableReadsItsLocales) {
  Language row;
  row.code = "de";
  row.strings = StringTable::owning({{"level", "STUFE"}});
  row.fallback = "en";
  row.casingLocale = row.namesLocale = "de";
  Languages::add(row);
  EXPECT_EQ(GetMonthName(3, "de"), "MÄRZ");
  EXPECT_EQ(levelText("daily", 10, "de", 3), "10. MÄRZ");
  EXPECT_EQ(levelText("normal", 4, "de", 3), "STUFE 4");
  EXPECT_EQ(shortWeekdayNames("de")[0], "Mo");
  // The row's locales, whatever its code says.
  row.strings = StringTable::owning({});
  row.casingLocale = row.namesLocale = "tr";
  Languages::add(row);
  EXPECT_EQ(GetMonthName(8, "de"), "AĞUSTOS");
  EXPECT_EQ(shortWeekdayNames("de")[0], "Pzt");
  Languages::remove("de");
  EXPECT_EQ(GetMonthName(3, "de"), "MARCH");  // no row: English
}

}  // namespace
}  // namespace quill::text
