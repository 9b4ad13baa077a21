#pragma once
// The level-complete and end-of-content panel's elements, bound by the level completion.
#include "engine/Element.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/shell/scene/SceneIndex.h"

namespace quill::game::scene {

// The level-complete panel and the end-of-content panel.
struct Success {
  Ref<Element> successPanel;
  Ref<Element> levelSuccessPanel;
  Ref<Image> levelSuccessPanelBackImage;
  Ref<TextLabel> congratsText;
  // The coin bar.
  Ref<Element> goldProgressPanel;
  Ref<Image> goldProgressDisImage;
  Ref<Image> goldProgressIcImage;
  Ref<TextLabel> goldProgressWordText;
  Ref<Image> goldProgressRotateImage;
  Ref<Image> goldProgressCoinImage;
  Ref<TextLabel> goldProgressCoinAmountText;
  // The city bar.
  Ref<Element> backgroundProgressPanel;
  Ref<Image> backgroundProgressDisImage;
  Ref<Image> backgroundProgressIcImage;
  Ref<TextLabel> backgroundProgressWordText;
  Ref<Image> backgroundProgressRotateImage;
  Ref<Element> backgroundProgressCityPanel;
  Ref<Image> backgroundProgressCityImage;
  Ref<TextLabel> backgroundProgressCityText;
  // Reward presentation and buttons.
  Ref<Image> RotationBackImage;
  Ref<Image> goldBigCoinImage;
  Ref<TextLabel> goldBigCoinText;
  Ref<Element> claimButtonPanel;
  Ref<Button> claimCollectButton;
  Ref<Button> claimCollectx2Button;
  Ref<Button> completeNextButton;
  Ref<Button> completeHomeButton;
  Ref<Button> completeRestartButton;
  // End of content.
  Ref<Element> successSonPanel;
  Ref<Image> successSonKupaImage;
  Ref<TextLabel> successSonInfoText;

  template <typename B>
  void bind(B& b) {
    QUILL_BIND(b, successPanel);
    QUILL_BIND(b, levelSuccessPanel);
    QUILL_BIND(b, levelSuccessPanelBackImage);
    QUILL_BIND(b, congratsText);
    QUILL_BIND(b, goldProgressPanel);
    QUILL_BIND(b, goldProgressDisImage);
    QUILL_BIND(b, goldProgressIcImage);
    QUILL_BIND(b, goldProgressWordText);
    QUILL_BIND(b, goldProgressRotateImage);
    QUILL_BIND(b, goldProgressCoinImage);
    QUILL_BIND(b, goldProgressCoinAmountText);
    QUILL_BIND(b, backgroundProgressPanel);
    QUILL_BIND(b, backgroundProgressDisImage);
    QUILL_BIND(b, backgroundProgressIcImage);
    QUILL_BIND(b, backgroundProgressWordText);
    QUILL_BIND(b, backgroundProgressRotateImage);
    QUILL_BIND(b, backgroundProgressCityPanel);
    QUILL_BIND(b, backgroundProgressCityImage);
    QUILL_BIND(b, backgroundProgressCityText);
    QUILL_BIND(b, RotationBackImage);
    QUILL_BIND(b, goldBigCoinImage);
    QUILL_BIND(b, goldBigCoinText);
    QUILL_BIND(b, claimButtonPanel);
    QUILL_BIND(b, claimCollectButton);
    QUILL_BIND(b, claimCollectx2Button);
    QUILL_BIND(b, completeNextButton);
    QUILL_BIND(b, completeHomeButton);
    QUILL_BIND(b, completeRestartButton);
    QUILL_BIND(b, successSonPanel);
    QUILL_BIND(b, successSonKupaImage);
    QUILL_BIND(b, successSonInfoText);
  }
};

}  // namespace quill::game::scene
