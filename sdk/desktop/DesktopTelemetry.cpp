#include "sdk/desktop/DesktopTelemetry.h"

#include <fmt/format.h>

#include "engine/Log.h"
#include "sdk/Json.h"

namespace quill::sdk {

namespace {

std::string parameterJson(const Parameter& p) {
  std::string out = "{\"name\":" + json::quote(p.name);
  if (const auto* s = std::get_if<std::string>(&p.value)) out += ",\"string\":" + json::quote(*s);
  else if (const auto* i = std::get_if<std::int64_t>(&p.value)) out += fmt::format(",\"int\":{}", *i);
  else out += ",\"double\":" + json::number(std::get<double>(p.value));
  return out + "}";
}

std::string mapJson(const StringMap& map) {
  std::string out = "{";
  for (const auto& [k, v] : map) {
    if (out.size() > 1) out += ',';
    out += json::quote(k) + ":" + json::quote(v);
  }
  return out + "}";
}

}  // namespace

DesktopEvents::DesktopEvents(const std::filesystem::path& dataDir, std::string collectorUrl, bool background)
    : log_(dataDir, !collectorUrl.empty()) {
  if (collectorUrl.empty()) return;
  uploader_ = std::make_unique<EventUploader>(log_, std::move(collectorUrl));
  if (background) uploader_->start();
}

void DesktopEvents::record(std::string_view source, std::string_view name, std::string_view fields) {
  log_.append(source, name, fields);
  if (uploader_) uploader_->notify();
}

EventUploader::Pass DesktopEvents::upload() { return uploader_ ? uploader_->sendPending() : EventUploader::Pass{}; }

void DesktopAnalytics::checkAndFixDependencies(std::function<void(DependencyStatus)> done) {
  const DependencyStatus status = events_.log().writable() ? DependencyStatus::Available : DependencyStatus::UnavailablePermission;
  if (status != DependencyStatus::Available) log::error("analytics: cannot write {}", events_.log().eventsPath().string());
  queue_.post(alive_, [done = std::move(done), status] {
    if (done) done(status);
  });
}

void DesktopAnalytics::logEvent(std::string_view name, const std::vector<Parameter>& parameters) {
  std::string fields = ",\"params\":[";
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (i) fields += ',';
    fields += parameterJson(parameters[i]);
  }
  fields += "]";
  log::debug("analytics event {}", name);
  events_.record("analytics", name, fields);
}

void DesktopAnalytics::logEvent(std::string_view name, std::string_view parameter, std::int64_t value) {
  logEvent(name, {Parameter(std::string(parameter), value)});
}

void DesktopAttribution::sendEvent(std::string_view name, const StringMap& values) {
  log::debug("attribution event {}", name);
  events_.record("attribution", name, ",\"values\":" + mapJson(values));
}

void DesktopAttribution::logAdRevenue(const AdRevenue& r) {
  events_.record("attribution", "ad_revenue",
                 fmt::format(",\"revenue\":{{\"network\":{},\"mediation\":{},\"amount\":{},\"currency\":{},\"extra\":{}}}",
                             json::quote(r.monetizationNetwork), json::quote(r.mediationNetwork), json::number(r.revenue),
                             json::quote(r.currency), mapJson(r.extra)));
}

}  // namespace quill::sdk
