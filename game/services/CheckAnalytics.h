#pragma once
// Level events for analytics: the SDK's level-up event with the level's play time, and a
// milestone event when the player reaches one of the levels of the table.
#include <optional>
#include <string_view>

namespace quill::sdk {
class Analytics;
}

namespace quill::services {

class CheckAnalytics {
 public:
  // `level` just completed, `playtime` in whole seconds.
  static void SendCompleteLevelPlaytime(int level, int playtime);
  // `level` is the player's new saved level (the completed level + 1).
  static void CheckAnalyticsLevel(int level);

  // The same against a given SDK (null: nothing is sent).
  static void SendCompleteLevelPlaytime(sdk::Analytics* analytics, int level, int playtime);
  static void CheckAnalyticsLevel(sdk::Analytics* analytics, int level);

  // The milestone event of a new saved level ("LEVEL_10" for 11 ...), if it has one.
  static std::optional<std::string_view> milestoneEvent(int level);
};

// A level's play time in whole seconds for the level-up event: the nearest integer,
// halves to even; nothing below 0.
int roundPlaytime(double seconds);

}  // namespace quill::services
