#pragma once
// The keys help: the settings panel's keyboard button and the small panel listing every key.
#include "engine/Element.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/shell/scene/SceneIndex.h"

namespace quill::game::scene {

struct KeysHelp {
  static constexpr int kRows = 8;
  Ref<Button> keysButton;  // on the settings card
  Ref<Element> keysHelpPanel;
  Ref<TextLabel> keysHelpTitleText;
  Ref<Button> keysHelpCloseButton;
  Ref<TextLabel> keyTexts[kRows];      // the key
  Ref<TextLabel> keyInfoTexts[kRows];  // what it does

  template <typename B>
  void bind(B& b) {
    QUILL_BIND(b, keysButton);
    QUILL_BIND(b, keysHelpPanel);
    QUILL_BIND(b, keysHelpTitleText);
    QUILL_BIND(b, keysHelpCloseButton);
    b(keyTexts, "keyText");
    b(keyInfoTexts, "keyInfoText");
  }
};

}  // namespace quill::game::scene
