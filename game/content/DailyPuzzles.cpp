/*
 * Turns qualifying levels into daily puzzles numbered by date, and finds them again by day and
 * month. The date number replaces the level in each copy, which is what the look-up divides.
 */
#include "game/content/DailyPuzzles.h"

#include "game/content/GetLogo.h"

namespace quill::content {

std::int32_t dailyDateNumber(std::chrono::year_month_day date) {
  const auto day = static_cast<std::int32_t>(static_cast<unsigned>(date.day()));
  const auto month = static_cast<std::int32_t>(static_cast<unsigned>(date.month()));
  const auto year = static_cast<std::int32_t>(date.year());
  // 29 February 2020 gives 29,000,000 + 20,000 + 2020 = 29022020.
  return day * 1'000'000 + month * 10'000 + year;
}

std::int32_t dailyKey(int day, int month) { return day * 100 + month; }

LogoPtr findDailyPuzzle(const LogoList& dailyPuzzles, int day, int month) {
  const std::int32_t key = dailyKey(day, month);
  // Dividing drops the year: 29022020 / 10000 is 2902, the key for day 29, month 2.
  for (const auto& logo : dailyPuzzles)
    if (logo->level / 10'000 == key) return logo;
  return nullptr;
}

LogoList GetLogo::LoadDailyPuzzleList(const LogoList& LogoListForSelectedLanguage) {
  using namespace std::chrono;
  LogoList result;
  sys_days date = sys_days{year{2020} / January / 1};
  std::int32_t n = 1;
  // The walk covers the whole list; the counter alone ends the intake at 366.
  for (const auto& logo : LogoListForSelectedLanguage) {
    // Skipped levels don't advance the date, so the puzzles fill consecutive days without gaps.
    if (logo->level <= kDailyMinLevelExclusive || n > kDailyPuzzleCount || logo->words.size() < kDailyMinWords) continue;
    result.push_back(std::make_shared<const Logo>(logo->generated_set, logo->words, logo->row, logo->column,
                                                  logo->wheelword, dailyDateNumber(year_month_day{date})));
    date += days{1};
    ++n;
  }
  return result;
}

}  // namespace quill::content
