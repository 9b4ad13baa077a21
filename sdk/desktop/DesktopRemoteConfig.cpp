#include "sdk/desktop/DesktopRemoteConfig.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <cmath>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/SafeFile.h"
#include "sdk/Json.h"

namespace quill::sdk {

namespace {

using Clock = std::chrono::system_clock;

std::string numberText(simdjson::dom::element e) {
  std::int64_t i = 0;
  if (!e.get(i)) return std::to_string(i);
  std::uint64_t u = 0;
  if (!e.get(u)) return std::to_string(u);
  double d = 0;
  return e.get(d) ? std::string("0") : fmt::format("{}", d);
}

std::string mapJson(const ConfigMap& map) {
  std::string out = "{";
  for (const auto& [k, v] : map) {
    if (out.size() > 1) out += ',';
    out += json::quote(k) + ":" + json::quote(v);
  }
  return out + "}";
}

}  // namespace

DesktopRemoteConfig::DesktopRemoteConfig(MainThreadQueue& queue, std::filesystem::path dataDir, Source source)
    : queue_(queue), cacheFile_(std::move(dataDir) / kCacheFile), source_(std::move(source)) {
  readCache();
}

DesktopRemoteConfig::~DesktopRemoteConfig() {
  // The worker is joined next (the last member goes first): a fetch in flight ends now.
  cancel_.cancel();
}

std::optional<ConfigMap> DesktopRemoteConfig::parseDocument(std::string_view text, std::string& problem) {
  json::Document doc;
  json::parse(text, doc);
  if (!doc.ok()) {
    problem = doc.error;
    return std::nullopt;
  }
  simdjson::dom::object object;
  if (doc.root.get(object)) {
    problem = "the document should be a JSON object of keys and values";
    return std::nullopt;
  }
  ConfigMap values;
  for (const auto field : object) {
    const std::string key(field.key);
    switch (field.value.type()) {
      case simdjson::dom::element_type::STRING: values[key] = std::string(std::string_view(field.value)); break;
      case simdjson::dom::element_type::INT64:
      case simdjson::dom::element_type::UINT64:
      case simdjson::dom::element_type::DOUBLE: values[key] = numberText(field.value); break;
      case simdjson::dom::element_type::BOOL: values[key] = bool(field.value) ? "true" : "false"; break;
      default:
        problem = fmt::format("\"{}\" should be a string, a number or true/false", key);
        return std::nullopt;
    }
  }
  return values;
}

void DesktopRemoteConfig::setDefaults(const ConfigMap& defaults) { defaults_ = defaults; }

ConfigValue DesktopRemoteConfig::getValue(std::string_view key) const {
  if (auto it = active_.find(key); it != active_.end()) return {it->second, ConfigValue::Source::Remote};
  if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second, ConfigValue::Source::Default};
  return {};
}

std::string DesktopRemoteConfig::describeSource() const {
  if (!source_.url.empty()) return source_.url;
  if (!source_.file.empty()) return source_.file.string();
  return "(no source set)";
}

void DesktopRemoteConfig::fetch(std::chrono::seconds cacheExpiry, std::function<void(FetchCompletion)> done) {
  const auto now = wallClock().nowUtc();
  if (cacheExpiry.count() > 0 && lastSuccess_ && now - *lastSuccess_ < cacheExpiry) {
    queue_.post(alive_, [done = std::move(done)] {
      if (done) done(FetchCompletion::Completed);
    });
    return;
  }
  start(std::move(done));
}

void DesktopRemoteConfig::fetchAndActivate(std::function<void(FetchCompletion, bool)> done) {
  start([this, done = std::move(done)](FetchCompletion c) {
    bool activated = false;
    if (c == FetchCompletion::Completed && fetched_) {
      activated = *fetched_ != active_;
      active_ = std::move(*fetched_);
      fetched_.reset();
      writeCache();
    }
    if (done) done(c, activated);
  });
}

void DesktopRemoteConfig::start(std::function<void(FetchCompletion)> done) {
  const auto now = wallClock().nowUtc();
  if (info_.status == LastFetchStatus::Failure && info_.failureReason == FetchFailureReason::Throttled &&
      now < info_.throttledEndTime) {
    log::warning("remote configuration: fetch refused, throttled for {} more s",
                 std::chrono::duration_cast<std::chrono::seconds>(info_.throttledEndTime - now).count());
    queue_.post(alive_, [done = std::move(done)] {
      if (done) done(FetchCompletion::Failed);
    });
    return;
  }
  ++inFlight_;
  info_.status = LastFetchStatus::Pending;
  request(std::move(done));
}

void DesktopRemoteConfig::finish(const Outcome& o, const std::function<void(FetchCompletion)>& done) {
  --inFlight_;
  const auto now = wallClock().nowUtc();
  FetchCompletion completion = FetchCompletion::Failed;
  if (o.values) {
    fetched_ = *o.values;
    lastSuccess_ = now;
    info_ = {LastFetchStatus::Success, FetchFailureReason::None, {}, now};
    writeCache();
    log::info("remote configuration: {} value(s) from {}", o.values->size(), describeSource());
    completion = FetchCompletion::Completed;
  } else {
    info_.status = LastFetchStatus::Failure;
    info_.failureReason = o.throttled ? FetchFailureReason::Throttled : FetchFailureReason::Error;
    if (o.throttled) info_.throttledEndTime = now + std::chrono::seconds(o.retryAfterSeconds);
    log::warning("remote configuration: fetch from {} failed: {}", describeSource(), o.problem);
  }
  if (inFlight_ > 0) info_.status = LastFetchStatus::Pending;
  if (done) done(completion);
}

void DesktopRemoteConfig::readCache() {
  json::Document doc;
  bool missing = false;
  json::load(cacheFile_, doc, &missing);
  if (missing) return;
  simdjson::dom::object root, active, fetched;
  if (!doc.ok() || doc.root.get(root) || root["active"].get(active)) {
    log::warning("{}: unreadable ({}); starting from the defaults", cacheFile_.string(), doc.ok() ? "wrong shape" : doc.error);
    return;
  }
  auto readMap = [](simdjson::dom::object o) {
    ConfigMap m;
    for (const auto field : o) {
      std::string_view v;
      if (!field.value.get(v)) m[std::string(field.key)] = std::string(v);
    }
    return m;
  };
  active_ = readMap(active);
  if (!root["fetched"].get(fetched)) fetched_ = readMap(fetched);
  std::int64_t seconds = 0;
  if (!root["fetchTime"].get(seconds)) {
    info_.fetchTime = Clock::time_point(std::chrono::seconds(seconds));
    lastSuccess_ = info_.fetchTime;
  }
}

void DesktopRemoteConfig::writeCache() const {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(info_.fetchTime.time_since_epoch()).count();
  std::string text = fmt::format("{{\"fetchTime\":{},\"active\":{}", seconds, mapJson(active_));
  if (fetched_) text += ",\"fetched\":" + mapJson(*fetched_);
  text += "}\n";
  std::error_code ec;
  std::filesystem::create_directories(cacheFile_.parent_path(), ec);
  if (const std::error_code e = safefile::replaceFile(cacheFile_.string(), text))
    log::error("cannot replace {}: {}", cacheFile_.string(), e.message());
}

}  // namespace quill::sdk
