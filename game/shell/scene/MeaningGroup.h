#pragma once
// A found word's short meaning, bound by the meaning panel.
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/shell/scene/SceneIndex.h"

namespace quill::game::scene {

// Over the game page; a tap anywhere or the back key closes it.
struct Meaning {
  Ref<Button> meaningPanel;  // the whole screen, so any tap closes it
  Ref<TextLabel> meaningWordText;
  Ref<TextLabel> meaningKindText;
  Ref<TextLabel> meaningText;

  template <typename B>
  void bind(B& b) {
    QUILL_BIND(b, meaningPanel);
    QUILL_BIND(b, meaningWordText);
    QUILL_BIND(b, meaningKindText);
    QUILL_BIND(b, meaningText);
  }
};

}  // namespace quill::game::scene
