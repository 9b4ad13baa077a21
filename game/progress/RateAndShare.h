#pragma once
// The two invitations after fixed levels: rate the game (five stars; four or five open the
// store page) and share it with a friend through the messenger (100 coins once the player
// comes back from the share target).
#include <array>
#include <string>

#include "engine/Routine.h"
#include "game/shell/scene/PageGroups.h"
#include "game/shell/scene/PanelGroups.h"


namespace quill::game {
class GamePage;
}

namespace quill::progress {

class RateAndShare {
 public:
  explicit RateAndShare(game::GamePage& page);

  void showRateUs();
  void RateStarButtonClick(int buttonIndex);
  void RateButtonClick();
  void RateCloseButtonClick();
  // "market://details?id=" and the store identifier.
  std::string storeAddress() const;

  bool CheckIfAppInstalled();
  void showWhatsappShare();
  void WhatsappShareButtonClick();
  Routine ShareTextInAnroid();
  void WhatsappShareNextButtonClick();
  void WhatsappShareCancelButtonClick();
  // The text handed to the share target.
  std::string shareMessage() const;

  // The app's focus: leaving for the share target and coming back ends a share.
  void applicationFocus(bool focused);

  int ratestarcount = 0;
  bool isProcessing = false;
  bool isFocus = false;

  static constexpr const char* kSharePackage = "com.whatsapp";
  static constexpr const char* kChooserTitle = "Quillmere";

 private:
  void leaveSharePanel();

  game::GamePage& page_;
  game::scene::RateUs& rate_;
  game::scene::Share& share_;
  game::scene::TopBar& topBar_;
  game::scene::Success& success_;
  std::array<std::string, game::scene::RateUs::kStars> emptyStars_;  // the stars' pictures as laid out
  bool rateLeft_ = false;       // the rate panel has been left (one way out per showing)
  bool leftForShare_ = false;   // the app lost focus while a share was in progress
  bool shareRewarded_ = false;  // this showing's share has paid
  RoutineHandle shareRoutine_;
};

}  // namespace quill::progress
