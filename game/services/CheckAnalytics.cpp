/*
 * Turns level progress into analytics events. The calls without an SDK argument fetch the current
 * one and forward to the overloads that take it, where null means nothing is sent. The play time
 * is passed on as given, so a caller holding fractional seconds rounds them with roundPlaytime
 * first.
 */
#include "game/services/CheckAnalytics.h"

#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "game/services/SdkServices.h"
#include "sdk/Analytics.h"

namespace quill::services {

namespace {
sdk::Analytics* currentAnalytics() {
  SdkServices* s = currentSdkServices();
  return s ? s->analytics.get() : nullptr;
}
}  // namespace

std::optional<std::string_view> CheckAnalytics::milestoneEvent(int level) {
  // Keys are the new saved level, one above the level just completed: finishing level 10 saves 11
  // and yields "LEVEL_10". A level that is not a key yields nothing.
  static constexpr std::array<std::pair<int, std::string_view>, 6> kTable{{
      {11, "LEVEL_10"}, {21, "LEVEL_20"}, {31, "LEVEL_30"}, {41, "LEVEL_40"}, {51, "LEVEL_50"}, {2001, "LEVEL_2000"}}};
  for (const auto& [at, name] : kTable)
    if (at == level) return name;
  return std::nullopt;
}

void CheckAnalytics::SendCompleteLevelPlaytime(int level, int playtime) {
  SendCompleteLevelPlaytime(currentAnalytics(), level, playtime);
}

void CheckAnalytics::CheckAnalyticsLevel(int level) { CheckAnalyticsLevel(currentAnalytics(), level); }

void CheckAnalytics::SendCompleteLevelPlaytime(sdk::Analytics* analytics, int level, int playtime) {
  if (!analytics) return;
  analytics->logEvent(sdk::analytics_names::kEventLevelUp,
                      {{std::string(sdk::analytics_names::kParameterLevel), std::int64_t{level}},
                       {std::string(sdk::analytics_names::kParameterScore), std::int64_t{playtime}}});
}

void CheckAnalytics::CheckAnalyticsLevel(sdk::Analytics* analytics, int level) {
  if (!analytics) return;
  if (const auto name = milestoneEvent(level)) analytics->logEvent(*name, "count", 1);
}

int roundPlaytime(double seconds) {
  // NaN and both infinities count as 0, as do negative times.
  if (!std::isfinite(seconds) || seconds <= 0) return 0;
  // Converting a double beyond int's range is undefined behaviour, so large values are clamped
  // before the cast.
  if (seconds >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  const double floor = std::floor(seconds);
  const double rest = seconds - floor;
  double r = floor;
  // An exact half goes up only from an odd floor: 2.5 stays 2, 3.5 becomes 4, while 2.6 becomes 3.
  if (rest > 0.5 || (rest == 0.5 && std::fmod(floor, 2.0) != 0)) r = floor + 1;
  return static_cast<int>(r);
}

}  // namespace quill::services
