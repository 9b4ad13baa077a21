#pragma once
// Remote configuration as the game uses it: defaults, a fetch with a cache expiry, a
// fetch-and-activate, the last fetch's information and values by key.
//
// Values read by getValue() are the activated ones, else the defaults. A fetch alone
// changes nothing that getValue() returns; activation does. A fetch that fails completes
// with Failed, never with Completed.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace quill::sdk {

// How a fetch (or fetch-and-activate) call ended.
enum class FetchCompletion { Completed, Cancelled, Failed };
std::string_view toString(FetchCompletion completion);

enum class LastFetchStatus { Success, Pending, Failure };
enum class FetchFailureReason { None, Throttled, Error };

struct FetchInfo {
  LastFetchStatus status = LastFetchStatus::Pending;  // Pending before the first fetch ends
  FetchFailureReason failureReason = FetchFailureReason::None;
  std::chrono::system_clock::time_point throttledEndTime{};  // when status says throttled
  std::chrono::system_clock::time_point fetchTime{};         // of the last successful fetch
};

// A value as text, read as the type the caller wants (the service's own conversions).
class ConfigValue {
 public:
  enum class Source { Static, Default, Remote };
  ConfigValue() = default;
  ConfigValue(std::string text, Source source) : text_(std::move(text)), source_(source) {}

  const std::string& asString() const { return text_; }
  // Integer text, or the integer part of a number; 0 for anything else.
  std::int64_t asLong() const;
  double asDouble() const;  // 0 for text that is no number
  bool asBool() const;      // "true"/"1"/"yes"/"on" (any case) are true
  Source source() const { return source_; }

 private:
  std::string text_;
  Source source_ = Source::Static;
};

using ConfigMap = std::map<std::string, std::string, std::less<>>;

class RemoteConfig {
 public:
  virtual ~RemoteConfig() = default;
  // Values that apply while nothing has been activated for a key (takes effect at once).
  virtual void setDefaults(const ConfigMap& defaults) = 0;
  // Fetches unless a successful fetch is younger than cacheExpiry; `done` runs later.
  virtual void fetch(std::chrono::seconds cacheExpiry, std::function<void(FetchCompletion)> done) = 0;
  // Fetches (expiry zero) and activates what arrived; `done` gets whether values changed.
  virtual void fetchAndActivate(std::function<void(FetchCompletion, bool activated)> done) = 0;
  virtual FetchInfo lastFetchInfo() const = 0;
  virtual ConfigValue getValue(std::string_view key) const = 0;
};

}  // namespace quill::sdk
