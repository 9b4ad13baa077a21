#pragma once
// The daily calendar's arithmetic, free of the scene: month lengths, weekdays counted
// from Monday, the month's grid of week rows, what a day of the month may be played for,
// and when stored solved days are too old to belong to
// the month on the calendar.
#include <array>
#include <compare>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/Clock.h"

namespace quill::progress {

// A local calendar date.
struct LocalDate {
  int year = 0;
  int month = 0;  // 1..12
  int day = 0;    // 1..31
  auto operator<=>(const LocalDate&) const = default;
};

LocalDate dateOf(const LocalDateTime& t);

// 28 to 31; 0 for a month outside 1..12.
int daysInMonth(int year, int month);
// Monday 1 … Sunday 7 (ISO order); 0 for a date that does not exist.
int weekdayFromMonday(LocalDate date);

// One calendar row of seven cells, Monday first; 0 is a blank cell that keeps the grid
// aligned.
using WeekRow = std::array<int, 7>;
// The month's rows: blank cells before the 1st, the days in order, blank cells after
// the last day up to a whole row. Empty for a month outside 1..12.
std::vector<WeekRow> monthGrid(int year, int month);

// What a day of the calendar's month is, seen from `today` (a day of the same month).
enum class DayState {
  Locked,    // in the future
  Solved,    // closed: it cannot be played again
  Today,     // free
  Unlocked,  // a past day already paid for (coins or a video): free until solved
  ForSale,   // a past day not yet paid for
};
DayState dayState(int day, int today, std::span<const int> solved, std::span<const int> unlocked);

// The solved days that count for a month of `days` days: each day once, only 1..days,
// in the order stored.
std::vector<int> countedDays(std::span<const int> solvedDays, int days);

// Whole days from `from` to `to` (negative when `to` is earlier: the clock went back).
int daysBetween(LocalDate from, LocalDate to);
// The return reward: two or more days since the last visit.
bool returnRewardDue(LocalDate lastVisit, LocalDate today);

// Whole calendar months from `from` to `to` (negative when `to` is earlier).
int monthsBetween(LocalDate from, LocalDate to);

// A stored solved day names its month but not its year. The rows on file at start-up come
// from runs no later than about a day after the last visit (a later run past the return
// reward has moved the last visit on), so when that visit lies eleven or more months back,
// rows naming the current month are from an earlier year.
inline constexpr int kMonthsAwayForAnEarlierYear = 11;
bool storedMonthMayBeAnEarlierYear(LocalDate lastVisit, LocalDate today);

}  // namespace quill::progress
