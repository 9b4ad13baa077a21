#pragma once
// The meaning of a found word: a tap on a solved tile of the board or on a word of the
// bucket's list shows it in a small panel; a tap anywhere or the back key closes it. Only
// words the language's meaning book knows open it (a language without a book never does).
// Its opening and closing are these two calls, so whatever owns the screen's panels can
// take them over.
#include <string>

#include "game/shell/scene/PanelGroups.h"

namespace quill::game {
class GamePage;
}

namespace quill::play {

class MeaningPanel {
 public:
  explicit MeaningPanel(game::GamePage& page);

  // Shows the meaning of `word`; false (nothing shown) when there is none.
  bool open(const std::string& word);
  void close();
  bool isOpen() const;

  // A tap on board cell `cell`: the first found word (in the level's word order) through it.
  bool openForCell(int cell);

 private:
  game::GamePage& page_;
  game::scene::Meaning& ui_;
};

}  // namespace quill::play
