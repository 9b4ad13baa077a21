#pragma once
// The welcome gift's and the return reward's elements, bound by the one-time rewards.
#include "engine/Element.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/shell/scene/SceneIndex.h"

namespace quill::game::scene {

struct Welcome {
  Ref<Element> welcomePanel;
  Ref<TextLabel> welcomeTitleText;
  Ref<TextLabel> welcomeGiftText;
  Ref<TextLabel> welcomeGoldWhatText;
  Ref<Button> welcomeCollectButton;

  template <typename B>
  void bind(B& b) {
    QUILL_BIND(b, welcomePanel);
    QUILL_BIND(b, welcomeTitleText);
    QUILL_BIND(b, welcomeGiftText);
    QUILL_BIND(b, welcomeGoldWhatText);
    QUILL_BIND(b, welcomeCollectButton);
  }
};

// The return-visit reward.
struct Retention {
  Ref<Element> retentionGoldPanel;
  Ref<TextLabel> retentionTitleText;
  Ref<TextLabel> retentionGiftText;
  Ref<TextLabel> retentionWhatText;
  Ref<Image> retentionRotationBackImage;
  Ref<Button> retentionCollectButton;

  template <typename B>
  void bind(B& b) {
    QUILL_BIND(b, retentionGoldPanel);
    QUILL_BIND(b, retentionTitleText);
    QUILL_BIND(b, retentionGiftText);
    QUILL_BIND(b, retentionWhatText);
    QUILL_BIND(b, retentionRotationBackImage);
    QUILL_BIND(b, retentionCollectButton);
  }
};

}  // namespace quill::game::scene
