#pragma once
// The three helps below the board: search (a random empty cell's letter), arrow (the cell
// the player picks over the overlay) and shuffle (the wheel's letters move). Search and
// arrow spend a free use while the player holds one, coins otherwise; a revealed letter
// that completes a word finds it exactly as a traced word would.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "game/play/BoardModel.h"
#include "game/shell/Screen.h"
#include "game/shell/scene/PageGroups.h"
#include "game/shell/scene/PlayGroups.h"

namespace quill::game {
class GamePage;
}
namespace quill::input {
class LetterClass;
}

namespace quill::play {

class Hints : public game::shell::LayerOwner {
 public:
  explicit Hints(game::GamePage& page);

  // The picker goes at once, without its fade.
  void closeLayer(game::shell::Layer layer) override;

  void SearchButtonClick();
  void ArrowButtonClick();
  // `_value` is the picked tile's place in `ArrowLetterButtons`.
  void ArrowLetterButtonOnClick(int _value);
  void ArrowClosePanelButtonClick();
  void ShuffleButtonClick();
  // Finds every word the revealed cell `_index` completes.
  void checkIfHintCompleteaWord(int _index);

  // A level starts: the player's free uses are read, the badges and prices shown.
  void levelStarting();
  // The badges and prices of both priced hints, after the free-use counts.
  void showHintCounts();
  // Leaving the page: the picker goes at once, without its fade.
  void closePickerNow();
  bool pickerOpen() const { return pickerOpen_; }

  // Cells a hint may reveal, in index order: a cell with no letter that no found word
  // covers (a found word's letters are on their way to it).
  std::vector<int> emptyCells() const;

  // The player's free uses, read when a level starts.
  int freesearchcount = 0;
  int freearrowcount = 0;

  static constexpr float kWarningSeconds = 3.0f;
  static constexpr float kRevealFadeSeconds = 1.0f;
  static constexpr float kRevealPunchSeconds = 0.5f;
  static constexpr float kOverlayFadeSeconds = 0.3f;

 private:
  enum class Kind { Search, Arrow };
  // The price in coins (the game's numbers).
  int price(Kind kind) const;
  // Whether a hint can be taken now: a built, unfinished board with its buttons shown.
  bool boardReady() const;
  // The cost, or none after the "nocoins" warning (no free use, too few coins).
  std::optional<int> affordable(Kind kind);
  // Gives cell x its revealed look and finds what it completes; false for a cell that
  // cannot be revealed (no cell, already showing a letter).
  bool revealCell(int x);
  void pay(Kind kind, int cost);
  void afterHint();
  void closeHintExplanation();
  void closePicker();
  input::LetterClass* tileAt(int cell) const;
  bool coveredByFoundWord(int cell) const;

  game::GamePage& page_;
  BoardModel& board_;
  game::scene::Hints& hints_;
  game::scene::Overlay& overlay_;
  game::scene::Board& ui_;
  game::scene::TopBar& topBar_;
  bool pickerOpen_ = false;
  std::uint64_t pickerSerial_ = 0;  // a closing fade ends only the picker it closed
};

}  // namespace quill::play
