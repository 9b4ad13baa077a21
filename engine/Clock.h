#pragma once
// The wall clock, injectable so tests can set the date. Frame time (delta time,
// play time) is the frame loop's business; this is only "what day and time is it".
#include <chrono>
#include <cstdint>
#include <string>

namespace quill {

struct LocalDateTime {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  bool operator==(const LocalDateTime&) const = default;
};

class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual std::chrono::system_clock::time_point nowUtc() const = 0;
  virtual LocalDateTime nowLocal() const = 0;
};

// The machine's clock and time zone.
class SystemWallClock final : public WallClock {
 public:
  std::chrono::system_clock::time_point nowUtc() const override;
  LocalDateTime nowLocal() const override;
};

// A clock that says what the test sets; local time is UTC plus a fixed offset.
class FakeWallClock final : public WallClock {
 public:
  explicit FakeWallClock(LocalDateTime local = {2026, 1, 1, 12, 0, 0}, std::chrono::minutes utcOffset = {});
  void setLocal(LocalDateTime local);
  void advance(std::chrono::seconds by);
  std::chrono::system_clock::time_point nowUtc() const override;
  LocalDateTime nowLocal() const override;

 private:
  std::chrono::sys_seconds utc_;
  std::chrono::minutes offset_;
};

// The process-wide clock (the system clock unless a test swaps it).
WallClock& wallClock();
// Swaps the process-wide clock; returns the previous one. The caller keeps `clock` alive.
WallClock* setWallClock(WallClock* clock);

}  // namespace quill
