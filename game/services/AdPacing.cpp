#include "game/services/AdPacing.h"

#include <algorithm>

namespace quill::services {

bool interstitialDue(int level, int arareklam, const std::vector<int>& interstitialLevels) {
  if (std::find(interstitialLevels.begin(), interstitialLevels.end(), level) != interstitialLevels.end()) return true;
  if (level < 21) return false;
  return level % 2 == 0 || arareklam == 1;
}

}  // namespace quill::services
