#pragma once
// Where the desktop stand-ins find their deployment settings. One JSON file,
// `services.json` in the data directory (or the file given with --services), holds the
// ad SDK key and unit identifiers, the collector address, the remote configuration's
// source and the share settings; the command line overrides single entries.
//
// {
//   "ads": {"sdkKey": "...", "bannerUnit": "...", "interstitialUnit": "...",
//           "appOpenUnit": "...", "rewardedUnit": "...", "network": "ads.json"},
//   "collector": "http://127.0.0.1:8080/events",
//   "remoteConfig": {"url": "http://...", "file": "config.json", "timeout": 5},
//   "share": {"installed": false, "url": "mailto:?body="}
// }
//
// Relative paths are taken from the settings file's folder. A missing file gives the
// defaults; a malformed one gives the defaults and an error in the log naming the file;
// an entry of the wrong type keeps its default and is named in the log. Secrets (the SDK
// key, unit identifiers) are never logged.
#include <filesystem>
#include <optional>
#include <string>

namespace quill::sdk {

struct AdUnits {
  std::string banner;
  std::string interstitial;  // the level-end interstitial
  std::string appOpen;       // the interstitial shown when the app comes back
  std::string rewarded;
};

struct ServiceSettings {
  std::string sdkKey;
  AdUnits adUnits;
  std::filesystem::path adNetworkFile;  // the house-ad network's behaviour (ads.json)
  std::string collectorUrl;             // empty: events are only written to events.jsonl
  std::string remoteConfigUrl;          // http(s) address; wins over the file
  std::filesystem::path remoteConfigFile;
  double remoteConfigTimeoutSeconds = 5;
  bool shareInstalled = false;          // what "is the app installed" answers
  std::string shareUrl = "mailto:?body=";  // the shared text, URL-encoded, is appended
};

// Command-line overrides; unset ones leave the file's value.
struct SettingsOverrides {
  std::optional<std::filesystem::path> servicesFile;  // --services FILE
  std::optional<std::filesystem::path> adNetworkFile;  // --ads FILE
  std::optional<std::string> collectorUrl;             // --collector URL
  std::optional<std::string> remoteConfig;             // --remote-config URL|FILE
  std::optional<bool> shareInstalled;                  // --share-installed
};

inline constexpr const char* kServicesFileName = "services.json";
inline constexpr const char* kAdNetworkFileName = "ads.json";

// Reads a settings file; `dataDir` gives the default place of ads.json.
ServiceSettings loadServiceSettings(const std::filesystem::path& file, const std::filesystem::path& dataDir);
// The settings in force: the services file (given, else in the data directory), then the overrides.
ServiceSettings resolveServiceSettings(const std::filesystem::path& dataDir, const SettingsOverrides& overrides);

// A form of a secret that is safe to log: its length only.
std::string redacted(const std::string& secret);

}  // namespace quill::sdk
