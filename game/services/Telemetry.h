#pragma once
// The level events of a completed level: the play time and the level milestones for
// analytics, the milestones for attribution. Each goes to its sink on the service links;
// without a sink nothing is sent.
#include <optional>
#include <string_view>

#include "game/services/ServiceLinks.h"

namespace quill::services {

struct CheckAnalytics {
  // The SDK's level-up event: level = the level just completed, score = its play time.
  static void SendCompleteLevelPlaytime(const ServiceLinks* links, int level, int playtime);
  // "LEVEL_10" … for the player's new saved level (the completed level + 1), count 1.
  static void CheckAnalyticsLevel(const ServiceLinks* links, int level);
  // The event a new saved level sends, if any.
  static std::optional<std::string_view> levelEvent(int newSavedLevel);
};

struct AppsFlyerAnalytics {
  // "af_level_reached_10" … for the level just completed.
  static void SendCompleteLevelInfo(const ServiceLinks* links, int level);
  struct Milestone {
    std::string_view event;
    std::string_view key, value;  // empty: the event carries no values
  };
  static std::optional<Milestone> milestone(int completedLevel);
};

// Seconds of play rounded to the nearest whole second, halves to even.
int roundPlaytime(double seconds);

}  // namespace quill::services
