/*
 * Supplies the system, settable and offset clocks, a strict date parser and the process-wide clock
 * pointer. Local times pass through sys_seconds as if they were UTC, so that adding an offset
 * carries over days, months and years. FakeWallClock derives local time from its stored UTC;
 * OffsetWallClock shifts both system readings by one fixed distance.
 */
#include "engine/Clock.h"

#include <charconv>
#include <ctime>

namespace quill {
namespace {

using namespace std::chrono;

LocalDateTime fromSysSeconds(sys_seconds t) {
  // floor, unlike a truncating cast, keeps the remainder non-negative before 1970: t = -1 gives
  // 1969-12-31 23:59:59.
  const sys_days day = floor<days>(t);
  const year_month_day ymd{day};
  const hh_mm_ss hms{t - day};
  return {int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day())),
          int(hms.hours().count()), int(hms.minutes().count()), int(hms.seconds().count())};
}

sys_seconds toSysSeconds(const LocalDateTime& l) {
  const sys_days day{year{l.year} / month{unsigned(l.month)} / std::chrono::day{unsigned(l.day)}};
  return day + hours{l.hour} + minutes{l.minute} + seconds{l.second};
}

SystemWallClock systemClock;
// Never null, since setWallClock replaces null with systemClock.
WallClock* current = &systemClock;

}  // namespace

system_clock::time_point SystemWallClock::nowUtc() const { return system_clock::now(); }

LocalDateTime SystemWallClock::nowLocal() const {
  std::time_t now = system_clock::to_time_t(system_clock::now());
  std::tm tm{};
  localtime_r(&now, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

// setLocal subtracts offset_, so it runs in the body, after offset_ is set.
FakeWallClock::FakeWallClock(LocalDateTime local, minutes utcOffset) : offset_(utcOffset) { setLocal(local); }

// Local 12:00 with an offset of 180 minutes is stored as 09:00 UTC.
void FakeWallClock::setLocal(LocalDateTime local) { utc_ = toSysSeconds(local) - offset_; }
void FakeWallClock::advance(system_clock::duration by) { utc_ += by; }
system_clock::time_point FakeWallClock::nowUtc() const { return utc_; }
LocalDateTime FakeWallClock::nowLocal() const { return fromSysSeconds(floor<seconds>(utc_ + offset_)); }

// system_ must stay declared before offset_, whose initialiser reads it.
OffsetWallClock::OffsetWallClock(LocalDateTime start) : offset_(toSysSeconds(start) - toSysSeconds(system_.nowLocal())) {}
system_clock::time_point OffsetWallClock::nowUtc() const { return system_.nowUtc() + offset_; }
LocalDateTime OffsetWallClock::nowLocal() const { return fromSysSeconds(toSysSeconds(system_.nowLocal()) + offset_); }

std::optional<LocalDateTime> parseLocalDateTime(std::string_view text) {
  // Fixed widths: digits at every position but the separators.
  constexpr std::string_view shape = "dddd-dd-ddTdd:dd:dd";
  if (text.size() != shape.size()) return std::nullopt;
  for (std::size_t i = 0; i < shape.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (shape[i] == 'd' ? !digit : text[i] != shape[i]) return std::nullopt;
  }
  // The shape check has proved each position read here a digit, so from_chars cannot fail and its
  // result is ignored.
  auto number = [&](std::size_t at, std::size_t width) {
    int value = 0;
    std::from_chars(text.data() + at, text.data() + at + width, value);
    return value;
  };
  const LocalDateTime t{number(0, 4), number(5, 2), number(8, 2), number(11, 2), number(14, 2), number(17, 2)};
  // ok() knows month lengths and leap years: 2024-02-29 passes, 2023-02-29 does not.
  const year_month_day day{year{t.year}, month{unsigned(t.month)}, std::chrono::day{unsigned(t.day)}};
  if (t.year < 1970 || !day.ok() || t.hour > 23 || t.minute > 59 || t.second > 59) return std::nullopt;
  return t;
}

WallClock& wallClock() { return *current; }

WallClock* setWallClock(WallClock* clock) {
  WallClock* previous = current;
  current = clock ? clock : &systemClock;
  return previous;
}

}  // namespace quill
