#include "game/shell/KeysHelp.h"

#include "game/shell/GamePage.h"
#include "game/shell/SceneHelpers.h"
#include "game/shell/Sound.h"
#include "game/text/Localizable.h"

namespace quill::game::shell {

KeysHelp::KeysHelp(GamePage& page) : page_(page), ui_(page.ui.keysHelp) {}

// The unit lives as long as the page; the page's Ref guards the listeners.
void KeysHelp::wire() {
  if (ui_.keysButton) ui_.keysButton->onClick.addListener([page = Ref<GamePage>(&page_), this] {
      if (page) open();
    });
  if (ui_.keysHelpCloseButton) ui_.keysHelpCloseButton->onClick.addListener([page = Ref<GamePage>(&page_), this] {
      if (!page) return;
      if (page->_sound) page->_sound->PlayButtonSound();
      closeIfOpen();
    });
}

void KeysHelp::setTexts() {
  setButtonText(ui_.keysButton, std::string(text::Localizable::getString("keyboard", page_.st.user_language)));
}

void KeysHelp::open() {
  if (page_._sound) page_._sound->PlayButtonSound();
  const std::string& language = page_.st.user_language;
  auto text = [&](const char* key) { return std::string(text::Localizable::getString(key, language)); };
  setText(ui_.keysHelpTitleText, text("keyboardtitle"));
  for (int i = 0; i < scene::KeysHelp::kRows; ++i) {
    setText(ui_.keyTexts[i], text(kRows[i].key));
    setText(ui_.keyInfoTexts[i], text(kRows[i].info));
  }
  setShown(ui_.keysHelpPanel, true);
}

bool KeysHelp::closeIfOpen() {
  if (!isShown(ui_.keysHelpPanel)) return false;
  setShown(ui_.keysHelpPanel, false);
  return true;
}

}  // namespace quill::game::shell
