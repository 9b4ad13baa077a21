#pragma once
// Building the board of a level: the layout step (cell size, board size and place from
// the screen), the tiles (GetGrid), the word map (GenerateWordsIds), the restored state,
// the check for a restored board that is already full (which completes the level), and
// the reveal.
#include "engine/Engine.h"
#include "engine/Routine.h"
#include "game/play/BoardModel.h"
#include "game/shell/scene/PageGroups.h"
#include "game/shell/scene/PlayGroups.h"

namespace quill::game {
class GamePage;
}

namespace quill::play {

// Where a side button (hints, bucket, video) waits off the screen: half the screen's width
// beyond its resting x, towards the edge of the half it sits in, so it leaves and comes
// back by the nearer edge whichever side the layout gives it. The buttons sit nearer an
// edge than half their width from the centre, so this takes each one clear of its edge.
float offScreenX(const Engine& engine, float restingX);

class BoardBuilder {
 public:
  explicit BoardBuilder(game::GamePage& page);

  static constexpr float kTileGrowSeconds = 0.3f;
  static constexpr float kTileGrowStagger = 0.07f;
  static constexpr float kWheelGrowSeconds = 0.6f;
  static constexpr float kButtonSlideSeconds = 0.4f;
  // A tile's letter size is this part of the cell: the size a flying letter lands at
  // (the strip's 72 scaled by the flight's cell / 120 x 1.1489).
  static constexpr float kTileLetterRatio = 0.69f;

  // Sizes and places the board for the level in play.
  void layoutStep();
  Routine GetGrid(float time);
  Routine GenerateWordsIds(float time);

 private:
  void makeTiles();
  void showRestoredState();
  bool boardComplete() const;
  void reveal();
  void slideInSideButtons();

  game::GamePage& page_;
  BoardModel& board_;
  game::scene::Board& ui_;
  game::scene::Pages& pages_;
  game::scene::Hints& hints_;
};

}  // namespace quill::play
