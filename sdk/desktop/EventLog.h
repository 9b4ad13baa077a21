#pragma once
// The event store behind the desktop analytics and attribution: every event becomes one
// JSON line in `events.jsonl` (kept for good, the record of what the game reported) and,
// while a collector is set, one line in `outbox.jsonl`, the queue of events not yet
// acknowledged by the collector. Both are appended as events happen, so nothing is lost
// when the app stops; acknowledged events leave the outbox by an atomic rewrite, so they
// are not sent again after a restart.
//
// Line: {"id":"<uuid>","time":"2026-01-01T12:00:00.000Z","source":"analytics","name":"...",...}
// Thread-safe: the main thread appends, the uploader takes batches and acknowledges them.
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace quill::sdk {

class EventLog {
 public:
  static constexpr const char* kEventsFile = "events.jsonl";
  static constexpr const char* kOutboxFile = "outbox.jsonl";
  // About 60,000 events: weeks of play without a collector. Past it, new events are kept
  // in the events file only; the next start never reads more than this.
  static constexpr std::size_t kMaxOutboxBytes = 16u << 20;

  // `queueForUpload`: also keep the outbox (a collector is set). Outbox lines left by an
  // earlier run are loaded either way and sent once a collector is set.
  EventLog(std::filesystem::path dir, bool queueForUpload);

  // Appends one event; `fields` is the rest of the JSON object after the name, starting
  // with a comma (or empty). Returns the event's id; empty when the events file could not
  // be written (the reason is logged once).
  std::string append(std::string_view source, std::string_view name, std::string_view fields);

  // Can the events file be written?
  bool writable();
  const std::filesystem::path& eventsPath() const { return events_; }

  // --- the uploader's side ---
  // The oldest `max` lines not yet acknowledged.
  std::vector<std::string> pending(std::size_t max) const;
  std::size_t pendingCount() const;
  // The oldest `count` pending lines were received; drops them from the outbox.
  void acknowledge(std::size_t count);

 private:
  std::string newId();
  void rewriteOutbox();

  std::filesystem::path dir_, events_, outbox_;
  bool queue_;
  mutable std::mutex mutex_;
  std::vector<std::string> pending_;
  std::mt19937_64 random_;
  std::size_t outboxBytes_ = 0;  // what the outbox file holds
  bool reportedFailure_ = false;
  bool reportedFull_ = false;
};

}  // namespace quill::sdk
