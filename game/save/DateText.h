#pragma once
// The save file's date texts: local dates as "yyyy-MM-dd" and the first-start
// stamp "yyMMddHHmm" read as a number.
#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/Clock.h"

namespace quill::save {

// A stored text that is not in the expected format (a date, an event status or amount).
class FormatError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

std::string formatDate(const LocalDateTime& t);
std::string formatDate(std::chrono::year_month_day d);

// Strict "yyyy-MM-dd" with a real calendar date; throws FormatError naming the text.
std::chrono::year_month_day parseDate(std::string_view text);

// Whole days from `from` to `to` (negative when `to` is earlier).
int daysBetween(std::chrono::year_month_day from, std::chrono::year_month_day to);

// "yyMMddHHmm" of `t` as a decimal number: 2026-03-07 09:05 -> 2603070905.
std::int64_t gameStartStamp(const LocalDateTime& t);

}  // namespace quill::save
