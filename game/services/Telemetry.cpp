#include "game/services/Telemetry.h"

#include <cmath>
#include <limits>

namespace quill::services {

std::optional<std::string_view> CheckAnalytics::levelEvent(int newSavedLevel) {
  switch (newSavedLevel) {
    case 11: return "LEVEL_10";
    case 21: return "LEVEL_20";
    case 31: return "LEVEL_30";
    case 41: return "LEVEL_40";
    case 51: return "LEVEL_50";
    case 2001: return "LEVEL_2000";
    default: return std::nullopt;
  }
}

void CheckAnalytics::SendCompleteLevelPlaytime(const ServiceLinks* links, int level, int playtime) {
  if (links && links->analytics) links->analytics->logLevelUp(level, playtime);
}

void CheckAnalytics::CheckAnalyticsLevel(const ServiceLinks* links, int level) {
  const auto event = levelEvent(level);
  if (event && links && links->analytics) links->analytics->logEvent(*event, "count", 1);
}

std::optional<AppsFlyerAnalytics::Milestone> AppsFlyerAnalytics::milestone(int completedLevel) {
  switch (completedLevel) {
    case 10: return Milestone{"af_level_reached_10", {}, {}};
    case 20: return Milestone{"af_level_reached_20", {}, {}};
    case 30: return Milestone{"af_level_reached_30", {}, {}};
    case 40: return Milestone{"af_level_reached_40", {}, {}};
    case 50: return Milestone{"af_achievement_unlocked", "af_description", "Level_50"};
    default: return std::nullopt;
  }
}

void AppsFlyerAnalytics::SendCompleteLevelInfo(const ServiceLinks* links, int level) {
  const auto m = milestone(level);
  if (!m || !links || !links->attribution) return;
  std::vector<std::pair<std::string, std::string>> values;
  if (!m->key.empty()) values.emplace_back(std::string(m->key), std::string(m->value));
  links->attribution->sendEvent(m->event, values);
}

int roundPlaytime(double seconds) {
  if (!std::isfinite(seconds) || seconds <= 0) return 0;
  if (seconds >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  const double floor = std::floor(seconds);
  const double rest = seconds - floor;
  double r = floor;
  if (rest > 0.5 || (rest == 0.5 && std::fmod(floor, 2.0) != 0)) r = floor + 1;
  return static_cast<int>(r);
}

}  // namespace quill::services
