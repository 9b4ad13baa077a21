#pragma once
// Desktop analytics and attribution: every event is written to events.jsonl in the data
// directory and, with a collector address, queued and sent to it (EventLog, EventUploader).
//
// Analytics lines:   {..."source":"analytics","name":"level_up","params":[{"name":"level","int":12},
//                     {"name":"value","double":0.01},{"name":"currency","string":"USD"}]}
// Attribution lines: {..."source":"attribution","name":"af_level_reached_10","values":{}}
//                    {..."source":"attribution","name":"ad_revenue","revenue":{"network":"...",
//                     "mediation":"...","amount":0.01,"currency":"USD","extra":{}}}
#include <filesystem>
#include <memory>
#include <string>

#include "sdk/Analytics.h"
#include "sdk/Attribution.h"
#include "sdk/MainThreadQueue.h"
#include "sdk/desktop/EventLog.h"
#include "sdk/desktop/EventUploader.h"

namespace quill::sdk {

// The store both services write to.
class DesktopEvents {
 public:
  // `collectorUrl` empty: no outbox, nothing sent. `background`: send from a thread of its
  // own (off in tests, which call upload() themselves).
  DesktopEvents(const std::filesystem::path& dataDir, std::string collectorUrl, bool background = true);
  void record(std::string_view source, std::string_view name, std::string_view fields);
  EventLog& log() { return log_; }
  // One upload pass now, on this thread (no-op without a collector).
  EventUploader::Pass upload();

 private:
  EventLog log_;
  std::unique_ptr<EventUploader> uploader_;
};

class DesktopAnalytics final : public Analytics {
 public:
  DesktopAnalytics(MainThreadQueue& queue, DesktopEvents& events) : queue_(queue), events_(events) {}
  // Available when events.jsonl can be written, else UnavailablePermission.
  void checkAndFixDependencies(std::function<void(DependencyStatus)> done) override;
  std::string defaultAppName() const override { return "[DEFAULT]"; }
  void logEvent(std::string_view name, const std::vector<Parameter>& parameters) override;
  void logEvent(std::string_view name, std::string_view parameter, std::int64_t value) override;

 private:
  MainThreadQueue& queue_;
  DesktopEvents& events_;
  Liveness alive_ = makeLiveness();
};

class DesktopAttribution final : public Attribution {
 public:
  explicit DesktopAttribution(DesktopEvents& events) : events_(events) {}
  void sendEvent(std::string_view name, const StringMap& values) override;
  void logAdRevenue(const AdRevenue& revenue) override;

 private:
  DesktopEvents& events_;
};

}  // namespace quill::sdk
