#include "game/shell/GameNumbers.h"

#include <algorithm>

namespace quill::game {

bool GameNumbers::giftAfter(int n) const {
  if (std::find(gift_array.begin(), gift_array.end(), n) != gift_array.end()) return true;
  return giftRepeatEvery > 0 && n >= giftRepeatFrom && n % giftRepeatEvery == giftRepeatAt;
}

int GameNumbers::dailyAward(int solved, int days) const {
  if (days > 0 && solved == days) return dailyMonthCoins;
  for (const DailyMilestone& m : dailyMilestones)
    if (m.day == solved) return m.coins;
  return 0;
}

int GameNumbers::adRetryDelay(int failures) const {
  if (adRetrySeconds.empty()) return 0;
  const int last = static_cast<int>(adRetrySeconds.size());
  return adRetrySeconds[static_cast<std::size_t>(std::clamp(failures, 1, last) - 1)];
}

}  // namespace quill::game
