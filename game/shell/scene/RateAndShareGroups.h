#pragma once
// The rate-us and share panels' elements, bound by their unit.
#include "engine/Element.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/shell/scene/SceneIndex.h"

namespace quill::game::scene {

struct RateUs {
  static constexpr int kStars = 5;
  Ref<Element> rateUsPanel;
  Ref<TextLabel> rateTitleText;
  Ref<TextLabel> rateInfoText;
  Ref<Button> rateStarButtons[kStars];
  Ref<Button> rateButton;
  Ref<Button> rateCloseButton;

  template <typename B>
  void bind(B& b) {
    QUILL_BIND(b, rateUsPanel);
    QUILL_BIND(b, rateTitleText);
    QUILL_BIND(b, rateInfoText);
    b(rateStarButtons, "rateStarButton");
    QUILL_BIND(b, rateButton);
    QUILL_BIND(b, rateCloseButton);
  }
};

struct Share {
  Ref<Element> whatsappSharePanel;
  Ref<TextLabel> whatsappShareTitleText;
  Ref<TextLabel> whatsappShareInfoText;
  Ref<Image> whatsappShareCoinImage;
  Ref<TextLabel> whatsappShareCoinText;
  Ref<Button> whatsappShareButton;
  Ref<Button> whatsappShareIconButton;
  Ref<Button> whatsappShareCancelButton;
  Ref<Button> whatsappShareNextButton;

  template <typename B>
  void bind(B& b) {
    QUILL_BIND(b, whatsappSharePanel);
    QUILL_BIND(b, whatsappShareTitleText);
    QUILL_BIND(b, whatsappShareInfoText);
    QUILL_BIND(b, whatsappShareCoinImage);
    QUILL_BIND(b, whatsappShareCoinText);
    QUILL_BIND(b, whatsappShareButton);
    QUILL_BIND(b, whatsappShareIconButton);
    QUILL_BIND(b, whatsappShareCancelButton);
    QUILL_BIND(b, whatsappShareNextButton);
  }
};

}  // namespace quill::game::scene
