#pragma once
// Recording and scriptable stand-ins of the smaller services for the game's tests. Like the
// desktop ones, what they report back arrives through the MainThreadQueue in a later frame.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "sdk/Analytics.h"
#include "sdk/Attribution.h"
#include "sdk/CrashReporting.h"
#include "sdk/MainThreadQueue.h"
#include "sdk/Notifications.h"
#include "sdk/RemoteConfig.h"
#include "sdk/Sharing.h"

namespace quill::sdk::testing {

class RecordingAnalytics final : public Analytics {
 public:
  struct Event {
    std::string name;
    std::vector<Parameter> parameters;
    bool operator==(const Event&) const = default;
  };
  explicit RecordingAnalytics(MainThreadQueue& queue) : queue_(queue) {}

  std::vector<Event> events;
  DependencyStatus status = DependencyStatus::Available;  // what the check reports
  int checks = 0;
  std::vector<std::string> names() const;

  void checkAndFixDependencies(std::function<void(DependencyStatus)> done) override;
  std::string defaultAppName() const override { return "[DEFAULT]"; }
  void logEvent(std::string_view name, const std::vector<Parameter>& parameters) override;
  void logEvent(std::string_view name, std::string_view parameter, std::int64_t value) override;

 private:
  MainThreadQueue& queue_;
  Liveness alive_ = makeLiveness();
};

class RecordingAttribution final : public Attribution {
 public:
  struct Event {
    std::string name;
    StringMap values;
    bool operator==(const Event&) const = default;
  };
  std::vector<Event> events;
  std::vector<AdRevenue> revenues;
  void sendEvent(std::string_view name, const StringMap& values) override { events.push_back({std::string(name), values}); }
  void logAdRevenue(const AdRevenue& revenue) override { revenues.push_back(revenue); }
};

// Fetches end as the test scripts them: `nextFetch` (Completed by default) with the values
// of `served` (which activation copies into the values getValue() reads).
class FakeRemoteConfig final : public RemoteConfig {
 public:
  explicit FakeRemoteConfig(MainThreadQueue& queue) : queue_(queue) {}

  FetchCompletion nextFetch = FetchCompletion::Completed;
  FetchInfo infoAfterFetch{LastFetchStatus::Success};  // what lastFetchInfo() says after a fetch
  ConfigMap served;
  ConfigMap defaults;
  ConfigMap active;
  std::vector<std::chrono::seconds> fetches;  // the cache expiry of each fetch()
  int fetchAndActivates = 0;

  void setDefaults(const ConfigMap& d) override { defaults = d; }
  void fetch(std::chrono::seconds cacheExpiry, std::function<void(FetchCompletion)> done) override;
  void fetchAndActivate(std::function<void(FetchCompletion, bool)> done) override;
  FetchInfo lastFetchInfo() const override { return info_; }
  ConfigValue getValue(std::string_view key) const override;

 private:
  MainThreadQueue& queue_;
  FetchInfo info_;
  Liveness alive_ = makeLiveness();
};

class FakeNotifications final : public LocalNotifications {
 public:
  std::vector<Reminder> scheduled;  // pending ones; cancelAll() empties it
  int cancelAllCalls = 0;
  void cancelAll() override {
    ++cancelAllCalls;
    scheduled.clear();
  }
  int newId() override { return nextId_++; }
  void schedule(const Reminder& reminder) override { scheduled.push_back(reminder); }

 private:
  int nextId_ = 1;
};

class FakeSharing final : public Sharing {
 public:
  struct Share {
    std::string text, package, chooserTitle;
  };
  std::set<std::string, std::less<>> installed;
  std::vector<Share> shares;
  bool isAppInstalled(std::string_view package) const override { return installed.count(package) > 0; }
  void shareText(std::string_view text, std::string_view package, std::string_view chooserTitle) override {
    shares.push_back({std::string(text), std::string(package), std::string(chooserTitle)});
  }
};

class FakeCrashReporting final : public CrashReporting {
 public:
  int starts = 0;
  bool previousCrash = false;
  void start() override { ++starts; }
  bool crashedOnPreviousRun() const override { return previousCrash; }
};

}  // namespace quill::sdk::testing
