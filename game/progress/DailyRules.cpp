#include "game/progress/DailyRules.h"

#include <algorithm>
#include <chrono>

namespace quill::progress {

using namespace std::chrono;

LocalDate dateOf(const LocalDateTime& t) { return {t.year, t.month, t.day}; }

int daysInMonth(int y, int m) {
  if (m < 1 || m > 12) return 0;
  return int(unsigned(year_month_day_last{year{y} / month{unsigned(m)} / last}.day()));
}

int weekdayFromMonday(LocalDate date) {
  const year_month_day ymd{year{date.year}, month{unsigned(date.month)}, day{unsigned(date.day)}};
  if (!ymd.ok()) return 0;
  return int(weekday{sys_days{ymd}}.iso_encoding());
}

std::vector<WeekRow> monthGrid(int year, int month) {
  std::vector<WeekRow> rows;
  const int days = daysInMonth(year, month);
  if (days == 0) return rows;
  const int lead = weekdayFromMonday({year, month, 1}) - 1;
  const int cells = lead + days;
  rows.resize(static_cast<std::size_t>((cells + 6) / 7), WeekRow{});
  for (int d = 1; d <= days; ++d) {
    const int at = lead + d - 1;
    rows[static_cast<std::size_t>(at / 7)][static_cast<std::size_t>(at % 7)] = d;
  }
  return rows;
}

DayState dayState(int day, int today, std::span<const int> solved, std::span<const int> unlocked) {
  auto has = [day](std::span<const int> list) { return std::find(list.begin(), list.end(), day) != list.end(); };
  if (has(solved)) return DayState::Solved;
  if (day > today) return DayState::Locked;
  if (day == today) return DayState::Today;
  return has(unlocked) ? DayState::Unlocked : DayState::ForSale;
}

std::vector<int> countedDays(std::span<const int> solvedDays, int days) {
  std::vector<int> out;
  for (int d : solvedDays)
    if (d >= 1 && d <= days && std::find(out.begin(), out.end(), d) == out.end()) out.push_back(d);
  return out;
}

namespace {
sys_days daysOf(LocalDate d) { return sys_days{year{d.year} / month{unsigned(d.month)} / day{unsigned(d.day)}}; }
}  // namespace

int daysBetween(LocalDate from, LocalDate to) { return int((daysOf(to) - daysOf(from)).count()); }

bool returnRewardDue(LocalDate lastVisit, LocalDate today) { return daysBetween(lastVisit, today) > 1; }

int monthsBetween(LocalDate from, LocalDate to) { return (to.year - from.year) * 12 + (to.month - from.month); }

bool storedMonthMayBeAnEarlierYear(LocalDate lastVisit, LocalDate today) {
  return monthsBetween(lastVisit, today) >= kMonthsAwayForAnEarlierYear;
}

}  // namespace quill::progress
