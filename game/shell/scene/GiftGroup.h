#pragma once
// The surprise gift's elements, bound by its unit.
#include "engine/Element.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/shell/scene/SceneIndex.h"

namespace quill::game::scene {

struct Gift {
  Ref<Element> giftPanel;
  Ref<TextLabel> giftTitleText;
  Ref<TextLabel> giftCongText;
  Ref<TextLabel> giftInfoText;
  Ref<Button> gift1Button;
  Ref<Button> gift2Button;
  Ref<Button> gift3Button;
  Ref<Element> giftAfterClickPanel;
  Ref<Image> giftShowImage;
  Ref<Image> giftRotationBackImage;
  Ref<TextLabel> giftWhatText;
  Ref<Button> giftCollectButton;
  Ref<Button> giftCollectx2Button;
  // The prize pictures giftShowImage takes from.
  Ref<Image> giftCoinImage;
  Ref<Image> giftSearchImage;
  Ref<Image> giftArrowImage;

  template <typename B>
  void bind(B& b) {
    QUILL_BIND(b, giftPanel);
    QUILL_BIND(b, giftTitleText);
    QUILL_BIND(b, giftCongText);
    QUILL_BIND(b, giftInfoText);
    QUILL_BIND(b, gift1Button);
    QUILL_BIND(b, gift2Button);
    QUILL_BIND(b, gift3Button);
    QUILL_BIND(b, giftAfterClickPanel);
    QUILL_BIND(b, giftShowImage);
    QUILL_BIND(b, giftRotationBackImage);
    QUILL_BIND(b, giftWhatText);
    QUILL_BIND(b, giftCollectButton);
    QUILL_BIND(b, giftCollectx2Button);
    QUILL_BIND(b, giftCoinImage);
    QUILL_BIND(b, giftSearchImage);
    QUILL_BIND(b, giftArrowImage);
  }
};

}  // namespace quill::game::scene
