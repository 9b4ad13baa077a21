#include "game/shell/KeysHelp.h"

#include "game/shell/GamePage.h"
#include "game/shell/SceneHelpers.h"
#include "game/shell/Sound.h"
#include "game/shell/scene/KeysHelpGroup.h"
#include "game/text/Localizable.h"

namespace quill::game::shell {

namespace {

// Each row's key and what it does, as string-table keys.
struct Row {
  const char* key;
  const char* info;
};
constexpr Row kRows[scene::KeysHelp::kRows] = {
    {"keyletters", "keylettersinfo"},       {"keybackspace", "keybackspaceinfo"}, {"keyenter", "keyenterinfo"},
    {"keyspace", "keyspaceinfo"},           {"keyhints", "keyhintsinfo"},         {"keyback", "keybackinfo"},
    {"keyfullscreen", "keyfullscreeninfo"}, {"keyaltenter", "keyfullscreeninfo"},
};

}  // namespace

KeysHelp::KeysHelp(GamePage& page, scene::Binder& binder) : page_(page), ui_(std::make_unique<scene::KeysHelp>()) {
  ui_->bind(binder);
  page.screen().own(Layer::KeysHelp, *this);
  const Ref<GamePage> self(&page);
  onClick(ui_->keysButton, self, [](GamePage& p) { p.keysHelp().open(); });
  onClick(ui_->keysHelpCloseButton, self, [](GamePage& p) {
    if (p._sound) p._sound->PlayButtonSound();
    p.keysHelp().closeIfOpen();
  });
}

KeysHelp::~KeysHelp() = default;

void KeysHelp::setTexts() {
  setButtonText(ui_->keysButton, std::string(text::Localizable::getString("keyboard", page_.st.user_language)));
}

void KeysHelp::open() {
  if (!page_.screen().open(Layer::KeysHelp)) return;
  if (page_._sound) page_._sound->PlayButtonSound();
  const std::string& language = page_.st.user_language;
  auto text = [&](const char* key) { return std::string(text::Localizable::getString(key, language)); };
  setText(ui_->keysHelpTitleText, text("keyboardtitle"));
  for (int i = 0; i < scene::KeysHelp::kRows; ++i) {
    setText(ui_->keyTexts[i], text(kRows[i].key));
    setText(ui_->keyInfoTexts[i], text(kRows[i].info));
  }
  setShown(ui_->keysHelpPanel, true);
}

bool KeysHelp::closeIfOpen() {
  if (!page_.screen().isUp(Layer::KeysHelp)) return false;
  page_.screen().close(Layer::KeysHelp);
  return true;
}

void KeysHelp::closeLayer(Layer) { setShown(ui_->keysHelpPanel, false); }

}  // namespace quill::game::shell
