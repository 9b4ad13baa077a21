#pragma once
// Level milestones for attribution: "af_level_reached_10" to "_40" at the completion of
// levels 10 to 40 (every ten), "af_achievement_unlocked" with "af_description" = "Level_50"
// at level 50; nothing for other levels.
#include <optional>
#include <string>

#include "sdk/Attribution.h"

namespace quill::services {

class AppsFlyerAnalytics {
 public:
  // `level` just completed.
  static void SendCompleteLevelInfo(int level);
  static void SendCompleteLevelInfo(sdk::Attribution* attribution, int level);

  struct Milestone {
    std::string name;
    sdk::StringMap values;
  };
  static std::optional<Milestone> milestoneOf(int level);
};

}  // namespace quill::services
