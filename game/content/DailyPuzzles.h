#pragma once
// Daily puzzle numbering. The k-th qualifying level becomes the puzzle of day k of the
// leap year 2020 and carries that day's date number: the digits of the day without a
// leading zero, the two-digit month, the four-digit year ("dMMyyyy": 1 January -> 1012020,
// 29 February -> 29022020, 31 December -> 31122020). Integer division by 10000 leaves
// day and month (key 2902), so every calendar year reuses the same 366 puzzles.
#include <chrono>
#include <cstdint>

#include "game/content/Logo.h"

namespace quill::content {

inline constexpr std::int32_t kDailyMinLevelExclusive = 500;  // only levels above it qualify
inline constexpr std::size_t kDailyMinWords = 12;
inline constexpr std::int32_t kDailyPuzzleCount = 366;

// The "dMMyyyy" date number of a day, as an integer.
std::int32_t dailyDateNumber(std::chrono::year_month_day date);

// The look-up key of day `day` of month `month` (day 5 of March -> 503, 17 November -> 1711).
std::int32_t dailyKey(int day, int month);

// The first daily puzzle in list order whose date number / 10000 equals dailyKey(day,
// month); null when none matches.
LogoPtr findDailyPuzzle(const LogoList& dailyPuzzles, int day, int month);

}  // namespace quill::content
