/*
 * Logged events are stored at once, while the dependency check and both fetches answer through the
 * queue, so a test must run a frame before it sees their result. Only fetchAndActivate() moves
 * `served` into `active`; a plain fetch() leaves what getValue() returns unchanged.
 */
#include "sdk/testing/FakeServices.h"

namespace quill::sdk::testing {

std::vector<std::string> RecordingAnalytics::names() const {
  std::vector<std::string> out;
  for (const auto& e : events) out.push_back(e.name);
  return out;
}

void RecordingAnalytics::checkAndFixDependencies(std::function<void(DependencyStatus)> done) {
  ++checks;
  queue_.post(alive_, [this, done = std::move(done)] {
    if (done) done(status);
  });
}

void RecordingAnalytics::logEvent(std::string_view name, const std::vector<Parameter>& parameters) {
  events.push_back({std::string(name), parameters});
}

void RecordingAnalytics::logEvent(std::string_view name, std::string_view parameter, std::int64_t value) {
  events.push_back({std::string(name), {Parameter(std::string(parameter), value)}});
}

void FakeRemoteConfig::fetch(std::chrono::seconds cacheExpiry, std::function<void(FetchCompletion)> done) {
  fetches.push_back(cacheExpiry);
  // The outcome is copied at the call, so a later change of `nextFetch` affects only later
  // fetches, whereas `infoAfterFetch` is read on delivery.
  queue_.post(alive_, [this, done = std::move(done), outcome = nextFetch] {
    info_ = infoAfterFetch;
    if (done) done(outcome);
  });
}

void FakeRemoteConfig::fetchAndActivate(std::function<void(FetchCompletion, bool)> done) {
  ++fetchAndActivates;
  queue_.post(alive_, [this, done = std::move(done), outcome = nextFetch] {
    info_ = infoAfterFetch;
    bool activated = false;
    if (outcome == FetchCompletion::Completed) {
      // Compared before the copy: with `served` unchanged, a second completed fetch reports false.
      activated = active != served;
      active = served;
    }
    if (done) done(outcome, activated);
  });
}

ConfigValue FakeRemoteConfig::getValue(std::string_view key) const {
  // An active value hides a default with the same key.
  if (auto it = active.find(key); it != active.end()) return {it->second, ConfigValue::Source::Remote};
  if (auto it = defaults.find(key); it != defaults.end()) return {it->second, ConfigValue::Source::Default};
  return {};
}

}  // namespace quill::sdk::testing
