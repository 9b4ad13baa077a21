#pragma once
// KeysHelp: the small panel, opened from the settings panel's keyboard button, that lists
// every key the game answers to. It opens over the settings panel and is the first thing
// the back key (or the top bar's back button) closes.
#include "game/shell/scene/KeysHelpGroup.h"

namespace quill::game {
class GamePage;
}

namespace quill::game::shell {

class KeysHelp {
 public:
  explicit KeysHelp(GamePage& page);
  void wire();
  // The keyboard button's label in the player's language.
  void setTexts();
  void open();
  // Closes the panel; false when it was not open.
  bool closeIfOpen();

  // Each row's key and what it does, as string-table keys.
  struct Row {
    const char* key;
    const char* info;
  };
  static constexpr Row kRows[scene::KeysHelp::kRows] = {
      {"keyletters", "keylettersinfo"},       {"keybackspace", "keybackspaceinfo"}, {"keyenter", "keyenterinfo"},
      {"keyspace", "keyspaceinfo"},           {"keyhints", "keyhintsinfo"},         {"keyback", "keybackinfo"},
      {"keyfullscreen", "keyfullscreeninfo"}, {"keyaltenter", "keyfullscreeninfo"},
  };

 private:
  GamePage& page_;
  scene::KeysHelp& ui_;
};

}  // namespace quill::game::shell
