#pragma once
// KeysHelp: the small panel, opened from the settings panel's keyboard button, that lists
// every key the game answers to. It lies over the settings panel: the back key (or the top
// bar's back button) closes it first, and it goes when the settings panel goes.
#include <memory>

#include "game/shell/Screen.h"

namespace quill::game {
class GamePage;
}
namespace quill::game::scene {
struct KeysHelp;
class Binder;
}  // namespace quill::game::scene

namespace quill::game::shell {

class KeysHelp : public LayerOwner {
 public:
  // Binds the panel and the keyboard button, and wires them.
  KeysHelp(GamePage& page, scene::Binder& binder);
  ~KeysHelp() override;
  // The keyboard button's label in the player's language.
  void setTexts();
  void open();
  // Closes the panel; false when it was not open.
  bool closeIfOpen();
  void closeLayer(Layer layer) override;

 private:
  GamePage& page_;
  std::unique_ptr<scene::KeysHelp> ui_;
};

}  // namespace quill::game::shell
