#pragma once
// Desktop remote configuration: values from an HTTP address (GET, with a time limit) or a
// local file, a JSON object of strings, numbers and true/false:
//   {"database_easy": 1}
// The last good values are kept in `remote-config.json` in the data directory, so the
// values activated in an earlier run apply from the start; the defaults apply to keys
// nothing has activated. A dead server, a timeout, an HTTP error or a malformed document
// make the fetch fail (logged with the reason). HTTP 429 is a throttled failure until the
// Retry-After time (60 s without one), during which fetches fail at once.
//
// Fetches run on a worker thread; their completions come through the MainThreadQueue.
// Going away cuts a fetch in flight short, so the app never waits for a slow server.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "sdk/MainThreadQueue.h"
#include "sdk/RemoteConfig.h"
#include "sdk/desktop/Http.h"
#include "sdk/desktop/Worker.h"

namespace quill::sdk {

class DesktopRemoteConfig final : public RemoteConfig {
 public:
  static constexpr const char* kCacheFile = "remote-config.json";
  struct Source {
    std::string url;              // http(s); wins over the file
    std::filesystem::path file;
    double timeoutSeconds = 5;
  };

  DesktopRemoteConfig(MainThreadQueue& queue, std::filesystem::path dataDir, Source source);
  ~DesktopRemoteConfig() override;

  void setDefaults(const ConfigMap& defaults) override;
  void fetch(std::chrono::seconds cacheExpiry, std::function<void(FetchCompletion)> done) override;
  void fetchAndActivate(std::function<void(FetchCompletion, bool activated)> done) override;
  FetchInfo lastFetchInfo() const override { return info_; }
  ConfigValue getValue(std::string_view key) const override;

  // Parses a served document (exposed for tests): the values, or nullopt and the problem.
  static std::optional<ConfigMap> parseDocument(std::string_view text, std::string& problem);

 private:
  struct Outcome {
    std::optional<ConfigMap> values;
    std::string problem;
    bool throttled = false;
    long retryAfterSeconds = 0;
  };
  void start(std::function<void(FetchCompletion)> done);
  // Fetches the document and hands the outcome to finish() on the main thread (the
  // desktop's from a worker thread, the browser's from fetch).
  void request(std::function<void(FetchCompletion)> done);
  Outcome load() const;  // on the desktop's worker
  void finish(const Outcome& outcome, const std::function<void(FetchCompletion)>& done);
  void readCache();
  void writeCache() const;
  std::string describeSource() const;

  MainThreadQueue& queue_;
  std::filesystem::path cacheFile_;
  Source source_;
  ConfigMap defaults_;
  ConfigMap active_;
  std::optional<ConfigMap> fetched_;  // arrived, not yet activated
  FetchInfo info_;
  std::optional<std::chrono::system_clock::time_point> lastSuccess_;
  int inFlight_ = 0;
  Liveness alive_ = makeLiveness();
  mutable http::Cancel cancel_;
  Worker worker_;  // last: joined before the rest goes
};

}  // namespace quill::sdk
