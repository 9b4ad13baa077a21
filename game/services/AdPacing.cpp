#include "game/services/AdPacing.h"

#include <algorithm>

namespace quill::services {

bool interstitialDue(int level, int arareklam, const game::GameNumbers& numbers) {
  const auto& listed = numbers.interstitialLevels;
  if (std::find(listed.begin(), listed.end(), level) != listed.end()) return true;
  if (level < numbers.interstitialFromLevel) return false;
  return level % 2 == 0 || arareklam == 1;
}

}  // namespace quill::services
