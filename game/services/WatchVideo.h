#pragma once
// WatchVideo: the timer of the game page's rewarded-video offer button. The button is
// hidden for a pause (40 s; 30 s after a level starts), then shown for 45 s with a
// countdown and a spinning shine, then hidden again. Both countdowns stand still while the
// level is 3 or below, the ad SDK is not initialised, no rewarded video is ready, or the
// board or the game page is hidden.
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace quill::game {
class GamePage;
}

namespace quill::services {

// The countdown's text, "{0:00}:{1:00}" of the minutes and seconds of remaining + 1:
// 44.3 s shows "00:45", 0.2 s "00:01". Written into `out` (no allocation).
void formatWatchCountdown(float remaining, std::array<char, 8>& out);
std::string watchCountdownText(float remaining);

class WatchVideo : public ComponentOf<WatchVideo> {
 public:
  // Scene values, bound by the page at its set-up.
  Ref<Element> LettersPanel;
  Ref<Element> gamePagePanel;
  Ref<Button> gamePageWatchVideoButton;
  Ref<TextLabel> watchButtonTimeCountText;
  Ref<Image> watchButtonShineImage;
  Ref<game::GamePage> _gamePage;

  bool ontimerIsRunning = false;
  bool offtimerIsRunning = false;
  float ontimeRemainings = 0;
  float offtimeRemainings = 0;

  void start() override;
  void update(float dt) override;

 private:
  bool running() const;
  void showButton();
  // On show, and hidden between (the game's numbers).
  float showSeconds() const;
  float pauseSeconds() const;
  std::array<char, 8> shown_{};
};

}  // namespace quill::services
