#pragma once
// The wall clock, injectable so tests can set the date. Frame time (delta time,
// play time) is the frame loop's business; this is only "what day and time is it".
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

// A clock that says what the test sets; local time is UTC plus a fixed offset. It keeps
// fractions of a second, so a frame loop can advance it by each frame's step.
class FakeWallClock final : public WallClock {
 public:
  explicit FakeWallClock(LocalDateTime local = {2026, 1, 1, 12, 0, 0}, std::chrono::minutes utcOffset = {});
  void setLocal(LocalDateTime local);
  void advance(std::chrono::system_clock::duration by);
  std::chrono::system_clock::time_point nowUtc() const override;
  LocalDateTime nowLocal() const override;  // whole seconds, rounded down

 private:
  std::chrono::system_clock::time_point utc_;
  std::chrono::minutes offset_;
};

// The machine's clock moved so that it read `start` (local time) when made; time runs on
// from there at the machine's pace.
class OffsetWallClock final : public WallClock {
 public:
  explicit OffsetWallClock(LocalDateTime start);
  std::chrono::system_clock::time_point nowUtc() const override;
  LocalDateTime nowLocal() const override;

 private:
  SystemWallClock system_;
  std::chrono::seconds offset_;
};

// Reads "yyyy-MM-ddTHH:MM:SS" (years 1970 to 9999, a real calendar day); nothing when the
// text is anything else.
std::optional<LocalDateTime> parseLocalDateTime(std::string_view text);

// The process-wide clock (the system clock unless a test swaps it).
WallClock& wallClock();
// Swaps the process-wide clock; returns the previous one. The caller keeps `clock` alive.
WallClock* setWallClock(WallClock* clock);

}  // namespace quill
