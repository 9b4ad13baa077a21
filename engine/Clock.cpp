#include "engine/Clock.h"

#include <ctime>

namespace quill {
namespace {

using namespace std::chrono;

LocalDateTime fromSysSeconds(sys_seconds t) {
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
WallClock* current = &systemClock;

}  // namespace

system_clock::time_point SystemWallClock::nowUtc() const { return system_clock::now(); }

LocalDateTime SystemWallClock::nowLocal() const {
  std::time_t now = system_clock::to_time_t(system_clock::now());
  std::tm tm{};
  localtime_r(&now, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

FakeWallClock::FakeWallClock(LocalDateTime local, minutes utcOffset) : offset_(utcOffset) { setLocal(local); }

void FakeWallClock::setLocal(LocalDateTime local) { utc_ = toSysSeconds(local) - offset_; }
void FakeWallClock::advance(seconds by) { utc_ += by; }
system_clock::time_point FakeWallClock::nowUtc() const { return utc_; }
LocalDateTime FakeWallClock::nowLocal() const { return fromSysSeconds(utc_ + offset_); }

WallClock& wallClock() { return *current; }

WallClock* setWallClock(WallClock* clock) {
  WallClock* previous = current;
  current = clock ? clock : &systemClock;
  return previous;
}

}  // namespace quill
