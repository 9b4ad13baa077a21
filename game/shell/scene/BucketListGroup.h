#pragma once
// The extra-word bucket's list panel, bound by the bucket.
#include "engine/Element.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/shell/scene/SceneIndex.h"

namespace quill::game::scene {

// The extra-word bucket's list panel.
struct Bucket {
  Ref<Element> kovaPanel;
  Ref<TextLabel> kovaTitleText;
  Ref<TextLabel> wordsInfoText;
  Ref<Element> wordColumn1Panel;
  Ref<Element> wordColumn2Panel;
  Ref<Element> wordColumn3Panel;
  Ref<Element> AlternativeTextTemplate;
  Ref<Button> kovaCloseButton;

  template <typename B>
  void bind(B& b) {
    QUILL_BIND(b, kovaPanel);
    QUILL_BIND(b, kovaTitleText);
    QUILL_BIND(b, wordsInfoText);
    QUILL_BIND(b, wordColumn1Panel);
    QUILL_BIND(b, wordColumn2Panel);
    QUILL_BIND(b, wordColumn3Panel);
    QUILL_BIND(b, AlternativeTextTemplate);
    QUILL_BIND(b, kovaCloseButton);
  }
};

}  // namespace quill::game::scene
