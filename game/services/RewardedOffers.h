#pragma once
// The four rewarded-video offers: coins on the game page (1), doubling the level reward
// (2), unlocking a past day of the calendar (3), doubling a gift (4). A click asks the ad
// wrapper for the video; the reward callback pays; the closing callback warns about a
// skipped video and undoes what the offer changed.
//
// Guards: the offer code is set before the show, so whatever answers belongs to this
// offer; a tap while a video is on screen does nothing; a reward is paid only for a video
// that is on screen and only once; a doubling reward whose panel has closed meanwhile
// doubles nothing (the calendar and the gift panel judge their own offers), with a log line.
#include "game/shell/scene/PageGroups.h"
#include "game/shell/scene/PanelGroups.h"
#include "game/shell/scene/PlayGroups.h"

namespace quill::game {
class GamePage;
}

namespace quill::services {

class RewardedOffers {
 public:
  explicit RewardedOffers(game::GamePage& page);

  void watchVideoButtonClick(int _videoFor);
  // From the ad wrapper's rewarded callbacks.
  void rewardReceived();
  void videoClosed();
  void videoFailedToShow();

  // A video of an offer is on screen (shown and not closed yet).
  bool offerOpen() const { return offerOpen_; }

  static constexpr float kPauseAfterVideo = 40.0f;
  static constexpr float kWarningSeconds = 3.0f;

 private:
  bool panelStillOpen(int code) const;
  void payCoins();
  void doubleLevelReward();
  void centreClaimButton();
  void pauseOfferButton();

  game::GamePage& page_;
  game::scene::TopBar& topBar_;
  game::scene::Hints& hints_;
  game::scene::Success& success_;
  game::scene::Daily& daily_;
  game::scene::Gift& gift_;
  bool offerOpen_ = false;
};

}  // namespace quill::services
