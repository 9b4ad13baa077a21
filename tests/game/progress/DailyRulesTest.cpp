#include "game/progress/DailyRules.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace quill::progress {
namespace {

TEST(DailyRules, MonthLengthsFollowTheGregorianCalendar) {
  struct Case {
    int year, month, days;
  };
  const Case cases[] = {
      {2027, 1, 31}, {2027, 2, 28}, {2028, 2, 29}, {2100, 2, 28}, {2000, 2, 29}, {2027, 4, 30},
      {2027, 6, 30}, {2027, 9, 30}, {2027, 11, 30}, {2027, 12, 31}, {2027, 0, 0},  {2027, 13, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(daysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
}

// Each month's grid: the 1st under its weekday (Monday first), every day once in order,
// whole rows padded with blank cells.
TEST(DailyRules, MonthGridAlignsTheFirstUnderItsWeekday) {
  struct Case {
    int year, month;
    int leadingBlanks;  // cells before the 1st
    int rows;
  };
  const Case cases[] = {
      {2027, 2, 0, 4},   // a 28-day February from a Monday: four full rows, nothing blank
      {2026, 2, 6, 5},   // from a Sunday: six blanks first
      {2027, 3, 0, 5},   // a Monday again, 31 days
      {2026, 8, 5, 6},   // a Saturday and 31 days: six rows
      {2028, 2, 1, 5},   // leap February from a Tuesday
      {2027, 12, 2, 5},  // Wednesday
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.year << "-" << c.month);
    EXPECT_EQ(weekdayFromMonday({c.year, c.month, 1}), c.leadingBlanks + 1);
    const auto rows = monthGrid(c.year, c.month);
    ASSERT_EQ(static_cast<int>(rows.size()), c.rows);
    std::vector<int> cells;
    for (const auto& row : rows) cells.insert(cells.end(), row.begin(), row.end());
    std::vector<int> expected(static_cast<std::size_t>(c.leadingBlanks), 0);
    for (int d = 1; d <= daysInMonth(c.year, c.month); ++d) expected.push_back(d);
    expected.resize(cells.size(), 0);
    EXPECT_EQ(cells, expected);
  }
  EXPECT_TRUE(monthGrid(2027, 13).empty());
  EXPECT_EQ(weekdayFromMonday({2027, 2, 30}), 0);
}

TEST(DailyRules, DayStateFromToday) {
  const std::vector<int> solved{2, 12};  // 12 solved "in the future": the clock went back
  const std::vector<int> unlocked{5};
  struct Case {
    int day;
    DayState state;
  };
  const Case cases[] = {
      {1, DayState::ForSale}, {2, DayState::Solved},  {5, DayState::Unlocked},
      {9, DayState::ForSale}, {10, DayState::Today},  {11, DayState::Locked},
      {12, DayState::Solved}, {31, DayState::Locked},
  };
  for (const Case& c : cases) EXPECT_EQ(dayState(c.day, 10, solved, unlocked), c.state) << "day " << c.day;
}

TEST(DailyRules, CountedDaysAreDistinctAndInsideTheMonth) {
  const std::vector<int> stored{3, 0, 3, 31, 29, 1, -4, 28, 1};
  EXPECT_EQ(countedDays(stored, 28), (std::vector<int>{3, 1, 28}));
  EXPECT_EQ(countedDays(stored, 31), (std::vector<int>{3, 31, 29, 1, 28}));
}

// Dates, not times: the day changes at local midnight, and a clock put back gives a
// negative difference that offers nothing.
TEST(DailyRules, ReturnRewardCountsWholeDays) {
  struct Case {
    LocalDate last, today;
    int days;
    bool due;
  };
  const Case cases[] = {
      {{2027, 2, 9}, {2027, 2, 10}, 1, false},  {{2027, 2, 8}, {2027, 2, 10}, 2, true},
      {{2027, 1, 31}, {2027, 2, 2}, 2, true},   {{2026, 12, 31}, {2027, 1, 1}, 1, false},
      {{2028, 2, 28}, {2028, 3, 1}, 2, true},   {{2027, 2, 28}, {2027, 3, 1}, 1, false},
      {{2027, 2, 10}, {2027, 2, 10}, 0, false}, {{2027, 3, 1}, {2027, 2, 27}, -2, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(daysBetween(c.last, c.today), c.days);
    EXPECT_EQ(returnRewardDue(c.last, c.today), c.due);
  }
  EXPECT_EQ(dateOf({2027, 2, 9, 23, 59, 59}), (LocalDate{2027, 2, 9}));
  EXPECT_EQ(dateOf({2027, 2, 10, 0, 0, 0}), (LocalDate{2027, 2, 10}));
}

TEST(DailyRules, StoredMonthFromAnEarlierYearAfterElevenMonthsAway) {
  struct Case {
    LocalDate lastVisit, today;
    bool earlierYear;
  };
  const Case cases[] = {
      {{2026, 2, 20}, {2027, 2, 10}, true},   // a year away
      {{2026, 3, 2}, {2027, 2, 10}, true},    // eleven months
      {{2026, 4, 1}, {2027, 2, 10}, false},   // ten: rows naming February cannot be last year's
      {{2027, 2, 5}, {2027, 2, 10}, false},
      {{2027, 1, 31}, {2027, 2, 10}, false},
      {{2028, 2, 10}, {2027, 2, 10}, false},  // the clock went back a year
  };
  for (const Case& c : cases)
    EXPECT_EQ(storedMonthMayBeAnEarlierYear(c.lastVisit, c.today), c.earlierYear)
        << c.lastVisit.year << "-" << c.lastVisit.month << " to " << c.today.year << "-" << c.today.month;
}

}  // namespace
}  // namespace quill::progress
