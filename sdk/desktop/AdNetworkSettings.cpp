#include "sdk/desktop/AdNetworkSettings.h"

#include <fmt/format.h>

#include "engine/Log.h"
#include "sdk/Json.h"

namespace quill::sdk {

namespace {

struct Reader {
  const std::filesystem::path& file;
  bool bad = false;
  void problem(const std::string& what) {
    log::error("{}: {}; the default is used", file.string(), what);
    bad = true;
  }
  void number(simdjson::dom::object o, std::string_view prefix, std::string_view key, double& out, double min, double max) {
    std::string p;
    const auto v = json::numberAt(o, key, &p);
    if (!p.empty()) return problem(fmt::format("{}{}", prefix, p));
    if (!v) return;
    if (*v < min || *v > max) return problem(fmt::format("{}\"{}\" should be from {} to {}, not {}", prefix, key, min, max, *v));
    out = *v;
  }
  void format(simdjson::dom::object root, std::string_view key, AdFormatBehaviour& f) {
    simdjson::dom::element e;
    if (root.at_key(key).get(e)) return;
    simdjson::dom::object o;
    if (e.get(o)) return problem(fmt::format("\"{}\" should be an object", key));
    const std::string prefix = fmt::format("{}.", key);
    number(o, prefix, "latency", f.latency, 0, 600);
    number(o, prefix, "fill", f.fill, 0, 1);
    number(o, prefix, "revenue", f.revenue, 0, 1000);
    number(o, prefix, "displayFailure", f.displayFailure, 0, 1);
    number(o, prefix, "closeDelay", f.closeDelay, 0, 600);
    number(o, prefix, "duration", f.duration, 0.1, 600);
    number(o, prefix, "refresh", f.refresh, 0, 3600);
    simdjson::dom::array list;
    if (!o["loads"].get(e)) {
      if (e.get(list)) return problem(prefix + "\"loads\" should be a list");
      std::vector<LoadOutcome> loads;
      for (const auto item : list) {
        std::string_view s;
        if (item.get(s) || (s != "fill" && s != "nofill" && s != "error"))
          return problem(prefix + "\"loads\" holds \"fill\", \"nofill\" or \"error\"");
        loads.push_back(s == "fill" ? LoadOutcome::Fill : s == "nofill" ? LoadOutcome::NoFill : LoadOutcome::Error);
      }
      f.loads = std::move(loads);
    }
    if (!o["shows"].get(e)) {
      if (e.get(list)) return problem(prefix + "\"shows\" should be a list");
      std::vector<bool> shows;
      for (const auto item : list) {
        std::string_view s;
        if (item.get(s) || (s != "ok" && s != "fail")) return problem(prefix + "\"shows\" holds \"ok\" or \"fail\"");
        shows.push_back(s == "ok");
      }
      f.shows = std::move(shows);
    }
  }
};

}  // namespace

AdNetworkSettings loadAdNetworkSettings(const std::filesystem::path& file) {
  AdNetworkSettings s;
  json::Document doc;
  bool missing = false;
  json::load(file, doc, &missing, json::kSettingsFile);
  if (missing) {
    log::info("no {}: the house-ad network fills every request", file.string());
    return s;
  }
  if (!doc.ok()) {
    log::error("{}: {}; the house-ad network uses its defaults", file.string(), doc.error);
    return s;
  }
  simdjson::dom::object root;
  if (doc.root.get(root)) {
    log::error("{}: should hold a JSON object; the house-ad network uses its defaults", file.string());
    return s;
  }
  Reader r{file};
  std::string p;
  if (auto v = json::stringAt(root, "network", &p)) s.network = *v;
  else if (!p.empty()) r.problem(p);
  r.number(root, "", "initDelay", s.initDelay, 0, 600);
  r.number(root, "", "autoClose", s.autoClose, -1, 600);
  double seed = s.seed;
  r.number(root, "", "seed", seed, 0, 4294967295.0);
  s.seed = static_cast<std::uint32_t>(seed);
  p.clear();
  if (auto b = json::boolAt(root, "tablet", &p)) s.tablet = *b;
  else if (!p.empty()) r.problem(p);
  r.format(root, "banner", s.banner);
  r.format(root, "interstitial", s.interstitial);
  s.appOpen.latency = s.interstitial.latency;
  s.appOpen.fill = s.interstitial.fill;
  s.appOpen.displayFailure = s.interstitial.displayFailure;
  s.appOpen.closeDelay = s.interstitial.closeDelay;
  r.format(root, "appOpen", s.appOpen);
  r.format(root, "rewarded", s.rewarded);
  if (!r.bad) log::info("house-ad network settings from {}", file.string());
  return s;
}

}  // namespace quill::sdk
