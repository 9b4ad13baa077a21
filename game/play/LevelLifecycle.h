#pragma once
// The start of a level: the switch to the game page, its background, the panels, the
// caption and the hint buttons, then (after 0.1 s) the board.
#include <string>
#include <string_view>

#include "engine/Routine.h"
#include "game/content/Logo.h"
#include "game/shell/Screen.h"
#include "game/shell/scene/PageGroups.h"
#include "game/shell/scene/PlayGroups.h"

namespace quill::game {
class GamePage;
}

namespace quill::play {

class LevelLifecycle : public game::shell::PageOwner {
 public:
  explicit LevelLifecycle(game::GamePage& page);

  // Leaving the level's page: the page, its board's tiles and the tutorial's hand go (its
  // layers went before, through the screen), in this one place whichever way it is left.
  void leavePage() override;

  void LoadGamePage(std::string_view playType);
  void StartButtonClick();
  Routine ResetGamePage();
  Routine PreparePage();
  // The unfinished level (or daily puzzle), 0.2 s after a step of progress.
  Routine SaveLevel();
  Routine SaveDaily();

  // The daily puzzle in play is solved (today's, or an earlier day of the month).
  void recordDailySolved();
  // Whether day `day` of the current month has a puzzle that can be played; a day
  // without one stays locked.
  bool dailyPuzzleAvailable(int day) const;

  static constexpr float kSaveDelaySeconds = 0.2f;
  static constexpr float kBoardBuildDelaySeconds = 0.1f;

 private:
  void crossFadeBackground(int previousLevel);
  void preloadAdverts();
  content::LogoPtr dailyPuzzle(int day) const;
  // Moves the stored level past records that cannot be played (logged with their level).
  void skipUnplayableLevels();
  void choosePuzzle();
  void restoreSavedState();
  void pushSideButtonsOff();

  game::GamePage& page_;
  game::scene::Pages& pages_;
  game::scene::HomePage& home_;
  game::scene::TopBar& topBar_;
  game::scene::Board& board_;
  game::scene::Hints& hints_;
};

// "city/…" picture of a normal level, "months/MM" of a daily puzzle in `month`.
std::string levelBackground(std::string_view playType, int level, int month);

}  // namespace quill::play
