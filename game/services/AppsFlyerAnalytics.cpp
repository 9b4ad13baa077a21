/*
 * Maps a completed level to at most one attribution event and sends it. The one-argument call
 * looks up the current attribution SDK and hands it to the overload that does the work, so a
 * missing registry or SDK ends in the same null check and sends nothing.
 */
#include "game/services/AppsFlyerAnalytics.h"

#include "game/services/SdkServices.h"

namespace quill::services {

std::optional<AppsFlyerAnalytics::Milestone> AppsFlyerAnalytics::milestoneOf(int level) {
  switch (level) {
    case 10: return Milestone{"af_level_reached_10", {}};
    case 20: return Milestone{"af_level_reached_20", {}};
    case 30: return Milestone{"af_level_reached_30", {}};
    case 40: return Milestone{"af_level_reached_40", {}};
    case 50: return Milestone{"af_achievement_unlocked", {{"af_description", "Level_50"}}};
    default: return std::nullopt;
  }
}

void AppsFlyerAnalytics::SendCompleteLevelInfo(int level) {
  SdkServices* s = currentSdkServices();
  SendCompleteLevelInfo(s ? s->attribution.get() : nullptr, level);
}

void AppsFlyerAnalytics::SendCompleteLevelInfo(sdk::Attribution* attribution, int level) {
  if (!attribution) return;
  // Only exact levels match: 20 sends "af_level_reached_20" with no values, 21 sends nothing.
  if (const auto milestone = milestoneOf(level)) attribution->sendEvent(milestone->name, milestone->values);
}

}  // namespace quill::services
