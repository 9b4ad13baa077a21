#pragma once
// The two invitations after fixed levels: rate the game (five stars; four or five open the
// store page) and share it with a friend through the messenger (100 coins once the player
// comes back from the share target).
#include <array>
#include <memory>
#include <string>

#include "engine/Routine.h"
#include "game/progress/NextPanel.h"
#include "game/shell/Screen.h"
#include "game/shell/scene/PageGroups.h"

namespace quill::game {
class GamePage;
}
namespace quill::game::scene {
struct RateUs;
struct Share;
class Binder;
}  // namespace quill::game::scene

namespace quill::progress {

class RateAndShare : public game::shell::LayerOwner {
 public:
  // Binds the two panels' elements and wires their buttons.
  RateAndShare(game::GamePage& page, game::scene::Binder& binder);
  ~RateAndShare() override;
  void setTexts();
  // Rate-us after `rateuslevel`; the share after `whatsappsharelevel` when the messenger
  // is installed.
  NextPanel rateAfterLevel();
  NextPanel shareAfterLevel();

  // Either panel goes; a share still waiting for the player ends with it.
  void closeLayer(game::shell::Layer layer) override;

  bool showRateUs();
  void RateStarButtonClick(int buttonIndex);
  void RateButtonClick();
  void RateCloseButtonClick();
  // "market://details?id=" and the store identifier.
  std::string storeAddress() const;

  bool CheckIfAppInstalled();
  bool showWhatsappShare();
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
  void keepShareReward();

  static constexpr int kStars = 5;

  game::GamePage& page_;
  std::unique_ptr<game::scene::RateUs> ownRate_;  // the two panels' elements
  std::unique_ptr<game::scene::Share> ownShare_;
  game::scene::RateUs& rate_;
  game::scene::Share& share_;
  game::scene::TopBar& topBar_;
  std::array<std::string, kStars> emptyStars_;  // the stars' pictures as laid out
  bool rateLeft_ = false;       // the rate panel has been left (one way out per showing)
  bool leftForShare_ = false;   // the app lost focus while a share was in progress
  bool shareRewarded_ = false;  // this showing's share has paid (when the player left for it)
  bool thanked_ = false;        // the player came back and was thanked
  int keptCoins_ = 0;           // paid, not yet shown on the counter
  RoutineHandle shareRoutine_;
};

}  // namespace quill::progress
