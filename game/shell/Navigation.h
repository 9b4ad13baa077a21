#pragma once
// Moving between the pages: the back key and button, the home page, and the delayed
// start of the next level after a reward.
#include "engine/Routine.h"
#include "game/shell/scene/PageGroups.h"
#include "game/shell/scene/PanelGroups.h"
#include "game/shell/scene/PlayGroups.h"

namespace quill::game {
class GamePage;
}

namespace quill::game::shell {

class Navigation {
 public:
  explicit Navigation(GamePage& page);

  // Closes the topmost overlay, or leaves the page for the home page.
  void HandleBackPress();
  void BackButtonClick();
  void LoadHomePage();
  Routine DelayedLoadGamePage(float delay_time);
  // The back key: walks back through the pages; on the home page the app quits.
  void backKey();

 private:
  void leaveGamePage();
  void destroyBoardTiles();

  GamePage& page_;
  scene::Pages& pages_;
  scene::HomePage& home_;
  scene::TopBar& topBar_;
  scene::Hints& hints_;
  scene::Overlay& overlay_;
  scene::Bucket& bucket_;
  scene::SettingsPanel& settings_;
  scene::Success& success_;
  scene::Daily& daily_;
};

}  // namespace quill::game::shell
