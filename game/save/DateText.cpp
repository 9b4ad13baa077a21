#include "game/save/DateText.h"

#include <fmt/format.h>

#include <cctype>

namespace quill::save {

using namespace std::chrono;

std::string formatDate(const LocalDateTime& t) { return fmt::format("{:04}-{:02}-{:02}", t.year, t.month, t.day); }

std::string formatDate(year_month_day d) {
  return fmt::format("{:04}-{:02}-{:02}", int(d.year()), unsigned(d.month()), unsigned(d.day()));
}

namespace {

bool digitsAt(std::string_view text, std::size_t from, std::size_t count, int& value) {
  value = 0;
  for (std::size_t i = from; i < from + count; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

}  // namespace

year_month_day parseDate(std::string_view text) {
  int y = 0, m = 0, d = 0;
  const bool shaped = text.size() == 10 && text[4] == '-' && text[7] == '-' && digitsAt(text, 0, 4, y) &&
                      digitsAt(text, 5, 2, m) && digitsAt(text, 8, 2, d);
  if (!shaped) throw FormatError(fmt::format("date \"{}\" is not in the format yyyy-MM-dd", text));
  const year_month_day date{year{y}, month{unsigned(m)}, day{unsigned(d)}};
  if (!date.ok()) throw FormatError(fmt::format("date \"{}\" is not a calendar date", text));
  return date;
}

int daysBetween(year_month_day from, year_month_day to) {
  return int((sys_days{to} - sys_days{from}).count());
}

std::int64_t gameStartStamp(const LocalDateTime& t) {
  return std::int64_t(t.year % 100) * 100'000'000 + std::int64_t(t.month) * 1'000'000 + t.day * 10'000 +
         t.hour * 100 + t.minute;
}

}  // namespace quill::save
