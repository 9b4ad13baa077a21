#include "game/services/WatchVideo.h"

#include <cmath>
#include <cstdio>

#include "engine/Engine.h"
#include "engine/tween/ElementTweens.h"
#include "game/shell/GamePage.h"
#include "game/shell/SceneHelpers.h"

namespace quill::services {

void formatWatchCountdown(float remaining, std::array<char, 8>& out) {
  const double t = static_cast<double>(remaining) + 1.0;
  const int minutes = static_cast<int>(std::floor(t / 60.0));
  const int seconds = static_cast<int>(std::floor(std::fmod(t, 60.0)));
  std::snprintf(out.data(), out.size(), "%02d:%02d", minutes, seconds);
}

std::string watchCountdownText(float remaining) {
  std::array<char, 8> text{};
  formatWatchCountdown(remaining, text);
  return text.data();
}

void WatchVideo::start() { game::setShown(gamePageWatchVideoButton, false); }

bool WatchVideo::running() const {
  const game::GamePage* page = _gamePage.get();
  return page && page->st.userlevelno > 3 && page->adsInitialized() && page->rewardedReady() &&
         game::isShown(LettersPanel) && game::isShown(gamePagePanel);
}

void WatchVideo::update(float dt) {
  if (!running()) return;
  if (ontimerIsRunning) {
    if (ontimeRemainings > 0) {
      ontimeRemainings -= dt;
      std::array<char, 8> text{};
      formatWatchCountdown(ontimeRemainings, text);
      // Only a changed text is written: most frames keep the same second.
      if (watchButtonTimeCountText && text != shown_) {
        shown_ = text;
        watchButtonTimeCountText->setText(text.data());
      }
    }
    if (ontimeRemainings <= 0) {
      ontimerIsRunning = false;
      game::setShown(gamePageWatchVideoButton, false);
      offtimeRemainings = pauseSeconds();
      offtimerIsRunning = true;
    }
  }
  if (offtimerIsRunning) {
    if (offtimeRemainings > 0) offtimeRemainings -= dt;
    if (offtimeRemainings <= 0) {
      offtimerIsRunning = false;
      ontimeRemainings = showSeconds();
      ontimerIsRunning = true;
      showButton();
    }
  }
}

float WatchVideo::showSeconds() const {
  const game::GamePage* page = _gamePage.get();
  return static_cast<float>(page ? page->numbers().videoOfferSeconds : game::GameNumbers{}.videoOfferSeconds);
}

float WatchVideo::pauseSeconds() const {
  const game::GamePage* page = _gamePage.get();
  return static_cast<float>(page ? page->numbers().videoPauseSeconds : game::GameNumbers{}.videoPauseSeconds);
}

void WatchVideo::showButton() {
  game::setShown(gamePageWatchVideoButton, true);
  if (Image* shine = watchButtonShineImage.get()) {
    tween::kill(shine->element());
    tween::rotate(shine->element(), 1800, 100).loops(50);
  }
}

}  // namespace quill::services
