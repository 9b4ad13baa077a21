/*
 * Checks how a list of levels becomes a list of dated daily puzzles, and how a day and month then
 * find their entry. The generator walks the list in order, skips records by level number or word
 * count, and gives each record it keeps the next date. A kept record is copied: the copy's level
 * becomes a date key, while its word list stays shared with the source.
 */
#include <gtest/gtest.h>

#include "game/content/DailyPuzzles.h"
#include "game/content/GetLogo.h"

namespace quill::content {
namespace {

std::vector<std::string> wordsOf(std::size_t count) {
  std::vector<std::string> words;
  for (std::size_t i = 0; i < count; ++i) words.push_back("W" + std::to_string(i));
  return words;
}

// Each call builds its own word list, so sharesListWith tells records apart even when their words
// are equal.
LogoPtr record(std::int32_t level, std::size_t words) {
  return std::make_shared<const Logo>("AB", wordsOf(words), 1, 2, "AB", level);
}

// Records numbered 1..count, all with 12 words.
LogoList levels(std::int32_t count) {
  LogoList list;
  for (std::int32_t level = 1; level <= count; ++level) list.push_back(record(level, 12));
  return list;
}

TEST(DailyPuzzles, ThousandLevelsGiveOneFullLeapYearFromLevel501) {
  const LogoList list = levels(1000);
  const LogoList daily = GetLogo::LoadDailyPuzzleList(list);
  // 500 records qualify, but the dates run out after the 366 days of the leap year.
  ASSERT_EQ(daily.size(), 366u);

  // The key reads day, two-digit month, year. The day has no leading zero, so January 1st has
  // seven digits.
  EXPECT_EQ(daily.front()->level, 1012020);
  EXPECT_EQ(daily[30]->level, 31012020);   // day 31: 31 January
  EXPECT_EQ(daily[31]->level, 1022020);    // day 32: 1 February
  EXPECT_EQ(daily[59]->level, 29022020);   // day 60: the leap day
  EXPECT_EQ(daily[74]->level, 15032020);   // day 75: 15 March
  EXPECT_EQ(daily.back()->level, 31122020);

  // Puzzle k is a copy of record 500 + k: same grid and the very same word list.
  for (std::size_t k = 0; k < daily.size(); ++k) {
    // The list is zero-based, so index 500 holds level 501, the first one taken.
    const Logo& source = *list[500 + k];
    EXPECT_NE(daily[k].get(), &source);
    EXPECT_EQ(daily[k]->generated_set, source.generated_set);
    EXPECT_EQ(daily[k]->row, source.row);
    EXPECT_EQ(daily[k]->column, source.column);
    EXPECT_EQ(daily[k]->wheelword, source.wheelword);
    EXPECT_TRUE(daily[k]->words.sharesListWith(source.words)) << k;
  }
  // The originals keep their authored numbers.
  EXPECT_EQ(list[500]->level, 501);
}

TEST(DailyPuzzles, SkippedRecordsUseNoDate) {
  // Level 500 is not above the limit, 501 has too few words, and 12 is too low however many words
  // it has. That leaves 600 and 502, in list order.
  LogoList list{record(500, 20), record(501, 11), record(600, 12), record(12, 30), record(502, 12)};
  const LogoList daily = GetLogo::LoadDailyPuzzleList(list);
  ASSERT_EQ(daily.size(), 2u);
  EXPECT_TRUE(daily[0]->words.sharesListWith(list[2]->words));
  EXPECT_EQ(daily[0]->level, 1012020);  // the 11-word record did not use up 1 January
  EXPECT_TRUE(daily[1]->words.sharesListWith(list[4]->words));
  EXPECT_EQ(daily[1]->level, 2012020);
}

TEST(DailyPuzzles, ListOrderNotLevelOrderDecides) {
  LogoList list{record(900, 12), record(700, 12), record(800, 12)};
  const LogoList daily = GetLogo::LoadDailyPuzzleList(list);
  ASSERT_EQ(daily.size(), 3u);
  EXPECT_TRUE(daily[0]->words.sharesListWith(list[0]->words));
  EXPECT_TRUE(daily[1]->words.sharesListWith(list[1]->words));
  EXPECT_TRUE(daily[2]->words.sharesListWith(list[2]->words));
  EXPECT_TRUE(GetLogo::LoadDailyPuzzleList({}).empty());
}

TEST(DailyPuzzles, DayOfMonthFindsItsPuzzle) {
  const LogoList daily = GetLogo::LoadDailyPuzzleList(levels(1000));
  // Day × 100 + month: 5 × 100 + 3 = 503.
  EXPECT_EQ(dailyKey(5, 3), 503);
  EXPECT_EQ(dailyKey(17, 11), 1711);
  ASSERT_TRUE(findDailyPuzzle(daily, 29, 2));
  EXPECT_EQ(findDailyPuzzle(daily, 29, 2)->level, 29022020);
  EXPECT_EQ(findDailyPuzzle(daily, 1, 1)->level, 1012020);
  EXPECT_EQ(findDailyPuzzle(daily, 31, 12)->level, 31122020);
  EXPECT_EQ(findDailyPuzzle(daily, 31, 4), nullptr);
  // Only 31 puzzles: February has none.
  const LogoList january = GetLogo::LoadDailyPuzzleList(levels(531));
  // Levels 501 to 531 fill January exactly, so the date is valid but has no puzzle.
  EXPECT_EQ(findDailyPuzzle(january, 1, 2), nullptr);
}

}  // namespace
}  // namespace quill::content
