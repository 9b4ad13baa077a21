#include "sdk/Settings.h"

#include <fmt/format.h>

#include "engine/Log.h"
#include "sdk/Json.h"

namespace quill::sdk {

namespace {

bool isHttpAddress(std::string_view text) { return text.rfind("http://", 0) == 0 || text.rfind("https://", 0) == 0; }

// Reports each problem with the file's name and the entry's path.
struct Reader {
  const std::filesystem::path& file;
  void problem(std::string_view where, const std::string& what) const {
    log::error("{}: {}{} (the default is used)", file.string(), where, what);
  }
  void string(simdjson::dom::object o, std::string_view where, std::string_view key, std::string& out) const {
    std::string p;
    if (auto v = json::stringAt(o, key, &p)) out = *v;
    else if (!p.empty()) problem(where, p);
  }
  void path(simdjson::dom::object o, std::string_view where, std::string_view key, std::filesystem::path& out) const {
    std::string text;
    string(o, where, key, text);
    if (!text.empty()) out = file.parent_path() / text;
  }
  bool object(simdjson::dom::object o, std::string_view key, simdjson::dom::object& out) const {
    simdjson::dom::element e;
    if (o.at_key(key).get(e)) return false;
    if (e.get(out)) {
      problem("", fmt::format("\"{}\" should be an object", key));
      return false;
    }
    return true;
  }
};

}  // namespace

ServiceSettings loadServiceSettings(const std::filesystem::path& file, const std::filesystem::path& dataDir) {
  ServiceSettings s;
  s.adNetworkFile = dataDir / kAdNetworkFileName;
  json::Document doc;
  bool missing = false;
  json::load(file, doc, &missing, json::kSettingsFile);
  if (missing) {
    log::info("no service settings at {}; ads stay off until an SDK key and ad units are set", file.string());
    return s;
  }
  if (!doc.ok()) {
    log::error("{}: {}; the service settings are the defaults", file.string(), doc.error);
    return s;
  }
  simdjson::dom::object root;
  if (doc.root.get(root)) {
    log::error("{}: should hold a JSON object; the service settings are the defaults", file.string());
    return s;
  }
  const Reader r{file};
  simdjson::dom::object o;
  if (r.object(root, "ads", o)) {
    r.string(o, "ads.", "sdkKey", s.sdkKey);
    r.string(o, "ads.", "bannerUnit", s.adUnits.banner);
    r.string(o, "ads.", "interstitialUnit", s.adUnits.interstitial);
    r.string(o, "ads.", "appOpenUnit", s.adUnits.appOpen);
    r.string(o, "ads.", "rewardedUnit", s.adUnits.rewarded);
    r.path(o, "ads.", "network", s.adNetworkFile);
  }
  r.string(root, "", "collector", s.collectorUrl);
  if (r.object(root, "remoteConfig", o)) {
    r.string(o, "remoteConfig.", "url", s.remoteConfigUrl);
    r.path(o, "remoteConfig.", "file", s.remoteConfigFile);
    std::string p;
    if (auto t = json::numberAt(o, "timeout", &p); t && *t > 0) s.remoteConfigTimeoutSeconds = *t;
    else if (t || !p.empty()) r.problem("remoteConfig.", p.empty() ? "\"timeout\" should be above 0" : p);
  }
  if (r.object(root, "share", o)) {
    std::string p;
    if (auto b = json::boolAt(o, "installed", &p)) s.shareInstalled = *b;
    else if (!p.empty()) r.problem("share.", p);
    r.string(o, "share.", "url", s.shareUrl);
  }
  if (!s.collectorUrl.empty() && !isHttpAddress(s.collectorUrl)) {
    r.problem("", "\"collector\" should be an http:// or https:// address");
    s.collectorUrl.clear();
  }
  if (!s.remoteConfigUrl.empty() && !isHttpAddress(s.remoteConfigUrl)) {
    r.problem("remoteConfig.", "\"url\" should be an http:// or https:// address");
    s.remoteConfigUrl.clear();
  }
  return s;
}

ServiceSettings resolveServiceSettings(const std::filesystem::path& dataDir, const SettingsOverrides& o) {
  ServiceSettings s = loadServiceSettings(o.servicesFile.value_or(dataDir / kServicesFileName), dataDir);
  if (o.adNetworkFile) s.adNetworkFile = *o.adNetworkFile;
  if (o.collectorUrl) {
    if (o.collectorUrl->empty() || isHttpAddress(*o.collectorUrl)) s.collectorUrl = *o.collectorUrl;
    else {
      log::error("--collector needs an http:// or https:// address; events are not sent");
      s.collectorUrl.clear();
    }
  }
  if (o.remoteConfig) {
    if (isHttpAddress(*o.remoteConfig)) {
      s.remoteConfigUrl = *o.remoteConfig;
    } else {
      s.remoteConfigUrl.clear();
      s.remoteConfigFile = *o.remoteConfig;
    }
  }
  if (o.shareInstalled) s.shareInstalled = *o.shareInstalled;
  return s;
}

std::string redacted(const std::string& secret) {
  return secret.empty() ? "(not set)" : fmt::format("({} characters)", secret.size());
}

}  // namespace quill::sdk
