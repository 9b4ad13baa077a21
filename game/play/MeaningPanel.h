#pragma once
// The meaning of a found word: a tap on a solved tile of the board or on a word of the
// bucket's list shows it in a small panel; a tap anywhere or the back key closes it. Only
// words the language's meaning book knows open it (a language without a book never does).
// It is a layer of the board: it goes when the level ends or the page is left.
#include <memory>
#include <string>

#include "game/shell/Screen.h"

namespace quill::game {
class GamePage;
}
namespace quill::game::scene {
struct Meaning;
class Binder;
}  // namespace quill::game::scene

namespace quill::play {

class MeaningPanel : public game::shell::LayerOwner {
 public:
  // Binds the panel's elements; a tap on it closes it.
  MeaningPanel(game::GamePage& page, game::scene::Binder& binder);
  ~MeaningPanel() override;

  // Shows the meaning of `word`; false (nothing shown) when there is none, or the screen
  // has no room for it now.
  bool open(const std::string& word);
  void close();
  bool isOpen() const;
  void closeLayer(game::shell::Layer layer) override;

  // A tap on board cell `cell`: the first found word (in the level's word order) through it.
  bool openForCell(int cell);

 private:
  game::GamePage& page_;
  std::unique_ptr<game::scene::Meaning> ui_;
};

}  // namespace quill::play
