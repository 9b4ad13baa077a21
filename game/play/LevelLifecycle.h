#pragma once
// The start of a level: the switch to the game page, its background, the panels, the
// caption and the hint buttons, then (after 0.1 s) the board.
#include <string_view>

#include "game/shell/scene/PageGroups.h"
#include "game/shell/scene/PanelGroups.h"
#include "game/shell/scene/PlayGroups.h"

namespace quill::game {
class GamePage;
}

namespace quill::play {

class LevelLifecycle {
 public:
  explicit LevelLifecycle(game::GamePage& page);

  void LoadGamePage(std::string_view playType);
  void StartButtonClick();

 private:
  void crossFadeBackground(int previousLevel);
  void preloadAdverts();

  game::GamePage& page_;
  game::scene::Pages& pages_;
  game::scene::HomePage& home_;
  game::scene::TopBar& topBar_;
  game::scene::Board& board_;
  game::scene::Hints& hints_;
  game::scene::Success& success_;
  game::scene::Daily& daily_;
  game::scene::Gift& gift_;
  game::scene::RateUs& rateUs_;
  game::scene::Share& share_;
};

// "city/…" picture of a normal level, "months/MM" of a daily puzzle in `month`.
std::string levelBackground(std::string_view playType, int level, int month);

}  // namespace quill::play
