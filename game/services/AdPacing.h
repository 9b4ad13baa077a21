#pragma once
// Advert pacing: the state the level-end, banner and app-open adverts are paced by, and when
// a level-end interstitial is due for the level just completed.
#include <chrono>

#include "game/shell/GameNumbers.h"

namespace quill::services {

struct AdPacingState {
  std::chrono::system_clock::time_point backgroundtTime{};  // when the app last went to the background
  int intersforapplicationpause = 0;
  int bannershow = 0;
  int weHaveInters = 0;
  int arareklam = 0;             // the level took long
  double araReklamStartTime = 0;  // play time the level started at
};

// Levels in `interstitialLevels` always; from `interstitialFromLevel` (21) even levels
// always and odd ones when the level took long (`arareklam` 1).
bool interstitialDue(int level, int arareklam, const game::GameNumbers& numbers);

}  // namespace quill::services
