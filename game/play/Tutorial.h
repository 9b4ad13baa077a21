#pragma once
// The first three levels teach the game. Level 1 dims the page, lifts the wheel and copies
// of the awaited word's cells above the overlay and shows how to trace the word, one word
// after the other; level 2 shows the hand alone; level 3 presents search and arrow above
// the overlay with their explanation. The hand is a picture that follows the wheel
// letters where they stand at each moment, so a shuffle moves its path with them.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Element.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "game/play/BoardModel.h"
#include "game/shell/Screen.h"
#include "game/shell/scene/PageGroups.h"
#include "game/shell/scene/PlayGroups.h"

namespace quill::game {
class GamePage;
}

namespace quill::play {

class Tutorial : public game::shell::LayerOwner {
 public:
  explicit Tutorial(game::GamePage& page);

  // The lesson goes: the overlay, the cell copies, what it lifted above the overlay.
  void closeLayer(game::shell::Layer layer) override;

  // After `time` seconds, the tutorial step of the level in play (levels 1 to 3).
  Routine CheckTutorial(float time);
  // Copies of the word's cells over the overlay.
  void PrepareJustOurWord(const std::string& _aword);
  // The hand traces the word's first three letters on the wheel after `time` seconds.
  Routine playHand(std::string _aword, float time);
  // The frame step's replay (every 2 s) while a tutorial word is awaited.
  void replayTutorialHand();
  // The hand may show a word (level 1's board is up), or is done (the lesson's last word).
  void handReady() { playhandbitti = true; }
  void handDone();

  // Shows the element above the overlay, keeping its place on screen; putBackLifted
  // returns every lifted element to the parent and the place among its siblings it had.
  void liftAboveOverlay(Element* e);
  void putBackLifted();
  bool lifted(const Element* e) const;

  // Leaving the level: the lesson goes and the hand stops.
  void close();

  // Indices in the wheel's letter list that the hand visits for `word`: for each of the
  // word's letters the first wheel letter showing it that is not yet on the path.
  std::vector<int> handPath(const std::string& word) const;

  // The hand is idle and may be replayed.
  bool playhandbitti = false;

  static constexpr float kOverlayFadeSeconds = 0.3f;
  static constexpr float kHandFadeSeconds = 0.2f;
  static constexpr float kHandPauseSeconds = 0.3f;
  static constexpr float kHandMoveSeconds = 1.0f;
  // Fade-in (within the first pause), pause, move, pause, move, pause, fade-out.
  static constexpr float kHandSeconds = 3 * kHandPauseSeconds + 2 * kHandMoveSeconds + kHandFadeSeconds;

 private:
  struct Lift {
    Ref<Element> element;
    Ref<Element> parent;
    int index = 0;
  };

  void showOverlay();
  void stepLevel1(std::size_t found);
  void stepLevel2(std::size_t found);
  void stepLevel3();
  void clearTutorialTiles();
  // Where the hand stands `t` seconds into its trace over `path` (world space), and its alpha.
  void placeHand(const std::vector<int>& path, float t);

  game::GamePage& page_;
  BoardModel& board_;
  game::scene::Overlay& overlay_;
  game::scene::Board& ui_;
  game::scene::Hints& hints_;
  game::scene::Pages& pages_;
  std::vector<Lift> lifted_;
  std::uint64_t handSerial_ = 0;  // a hand trace ends only if no later one started
};

}  // namespace quill::play
