#pragma once
// When a level-end interstitial is due, decided for the level just completed.
#include <vector>

namespace quill::services {

// Levels in `interstitialLevels` always; from level 21 even levels always and odd ones
// when the level took long (`arareklam` 1).
bool interstitialDue(int level, int arareklam, const std::vector<int>& interstitialLevels);

}  // namespace quill::services
