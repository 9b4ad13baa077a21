#pragma once
// Moving between the pages: the back key and button (the screen decides what they do), the
// home page from wherever the player is, and the delayed start of the next level after a
// reward.
#include "engine/Routine.h"
#include "game/shell/Screen.h"
#include "game/shell/scene/PageGroups.h"

namespace quill::game {
class GamePage;
}

namespace quill::game::shell {

class Navigation : public PageOwner {
 public:
  explicit Navigation(GamePage& page);

  // The home page goes (another page takes the screen).
  void leavePage() override;

  // The back key and the back button: one and the same.
  void HandleBackPress();
  void BackButtonClick();
  // The home page. Whatever the old page had up goes with it: a level's layers, board and
  // picture, the calendar's rows.
  void LoadHomePage();
  // The next level after `delay_time`, unless the player has moved on meanwhile.
  Routine DelayedLoadGamePage(float delay_time);

 private:
  void showHomePicture();

  GamePage& page_;
  scene::Pages& pages_;
  scene::HomePage& home_;
  scene::TopBar& topBar_;
};

}  // namespace quill::game::shell
