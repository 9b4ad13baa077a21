#pragma once
// The level-end interstitial as the completion hand-off uses it: wait 2 s, show the
// advert if the ad service is up and has one, and start the completion flow when it
// closes, or at once when there is none.
#include "engine/Routine.h"

namespace quill::game {
class GamePage;
}

namespace quill::services {

class LevelEndAdvert {
 public:
  explicit LevelEndAdvert(game::GamePage& page);

  static constexpr float kWaitSeconds = 2.0f;
  static constexpr float kAfterAdvertDelay = 0.2f;

  // Starts showInterstitial on the page.
  void startShowInterstitial();
  Routine showInterstitial();
  // The level-complete panel (or the end of the content, or the daily reward panel).
  void startCompletionFlow();

 private:
  game::GamePage& page_;
};

}  // namespace quill::services
