#pragma once
// The four rewarded-video offers: coins on the game page (1), doubling the level reward
// (2), unlocking a past day of the calendar (3), doubling a gift (4). A click asks the ad
// wrapper for the video; the reward callback pays; the closing callback warns about a
// skipped video. The coins are this unit's own; the other offers belong to the panels that
// make them (the level-complete panel, the calendar, the gift), which register what their
// video does.
//
// Guards: the offer code is set before the show, so whatever answers belongs to this
// offer; a tap while a video is on screen does nothing; a reward is paid only for a video
// that is on screen and only once; a doubling reward whose panel has closed meanwhile
// doubles nothing (the calendar and the gift panel judge their own offers), with a log line.
#include <array>
#include <functional>

#include "game/shell/scene/PageGroups.h"
#include "game/shell/scene/PlayGroups.h"

namespace quill::game {
class GamePage;
}

namespace quill::services {

// What a panel's offer does with its video; any part may be left empty.
struct VideoOffer {
  std::function<void()> asked;      // the video was asked for (the offer's button goes)
  std::function<bool()> stillOpen;  // the panel that made the offer is still up
  std::function<void()> paid;       // its reward arrived
  std::function<void()> skipped;    // the video closed without a reward
};

class RewardedOffers {
 public:
  explicit RewardedOffers(game::GamePage& page);

  // The panel that makes offer `code` (1 to 4) says what its video does.
  void offer(int code, VideoOffer what);

  void watchVideoButtonClick(int _videoFor);
  // From the ad wrapper's rewarded callbacks.
  void rewardReceived();
  void videoClosed();
  void videoFailedToShow();

  // A video of an offer is on screen (shown and not closed yet).
  bool offerOpen() const { return offerOpen_; }

  int videoFor = 0;  // the code of the offer in progress

  static constexpr int kOffers = 4;
  static constexpr float kWarningSeconds = 3.0f;

 private:
  const VideoOffer& offerOf(int code) const;
  bool panelStillOpen(int code) const;
  void payCoins();
  void pauseOfferButton();

  game::GamePage& page_;
  game::scene::TopBar& topBar_;
  game::scene::Hints& hints_;
  std::array<VideoOffer, kOffers + 1> offers_;  // by code
  bool offerOpen_ = false;
};

}  // namespace quill::services
