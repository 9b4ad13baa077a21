#pragma once
// The end of a normal level: the level-complete panel's choreography (the board shrinks
// away, the coin and city bars move and, when one fills, its reward is shown), the claim,
// Next, Home and Restart, and the end-of-content panel after the last level.
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"
#include "game/progress/NextPanel.h"
#include "game/shell/Screen.h"
#include "game/shell/scene/PageGroups.h"
#include "game/shell/scene/PlayGroups.h"

namespace quill::game {
class GamePage;
}
namespace quill::game::scene {
struct Success;
class Binder;
}  // namespace quill::game::scene

namespace quill::progress {

class LevelCompletion : public game::shell::LayerOwner {
 public:
  // Binds the panel's elements, wires its buttons and registers its doubling offer.
  LevelCompletion(game::GamePage& page, game::scene::Binder& binder);
  ~LevelCompletion() override;

  // The level-complete (or end-of-content) panel goes, its glows stop, its claim resets.
  void closeLayer(game::shell::Layer layer) override;
  void setTexts();
  // The panels Next may open, in the order it asks them.
  void setNextPanels(std::vector<NextPanel> panels) { nextPanels_ = std::move(panels); }

  Routine DialogSuccess(float delaytime);
  Routine DialogSuccessSon(int where);
  void ClaimCollectButtonClick();
  void completeNextButtonClick();
  void completeHomeButtonClick();
  void completeRestartButtonClick();

  // In the save that advances the level: what the level earned is paid there and then (the
  // bucket, the coin bar, the welcome gift or the surprise gift Next will show), so an app
  // closed at any moment afterwards loses nothing. The panels show what is already paid.
  void keepLevelRewards();
  // The doubling video of the coin reward paid: the extra coins are kept now, the claim
  // shows the doubled amount.
  void doublingPaid();
  // The panel's resting places, taken while a level is prepared.
  void rememberPlaces(int level);
  // The screen's height changed by `ratio` (a resized window): world positions scale with
  // the canvas, so the resting places do too.
  void rescalePlaces(float ratio);

  static constexpr float kSpinDegrees = 1800;
  static constexpr float kSpinSeconds = 100;
  static constexpr int kSpinLoops = 15;

 private:
  void clearBoardAway();
  void slideOutSideButtons();
  void sendTelemetry();
  void putThingsBack(int level);
  void playRewardSound();
  void showRewardGlow();
  void coinReward();
  void cityReward(int c);
  void readyForNext();
  void centreClaimButton();
  void resetClaim();
  void spin(Image* image);
  // The panel Next opens after `n` (none for a daily puzzle, or when none follows it).
  const NextPanel* panelAfter(int n) const;

  game::GamePage& page_;
  std::unique_ptr<game::scene::Success> own_;  // its panel's elements
  game::scene::Success& ui_;
  game::scene::Pages& pages_;
  game::scene::Hints& hints_;

  // Resting places (world positions).
  bool firstTimeLevelOpen_ = false;
  Vec3 goldCoinHome_, goldAmountHome_, cityPanelHome_, claimHome_, claimTwiceHome_;
  Vec3 goldRotateHome_, cityRotateHome_;
  float goldWordX_ = 0;

  std::vector<NextPanel> nextPanels_;
  int usercompletedlevel = 0;
  int coinsToClaim_ = 0;  // kept at the level's end (and by a doubling video); the claim flies them
  bool claimed_ = false;
  bool claimIsCoins_ = false;  // the claim on the panel is the coin bar's (else the city bar's)
};

}  // namespace quill::progress
