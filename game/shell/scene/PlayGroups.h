#pragma once
// The game page's board, input, hint controls and the overlays that play uses.
#include "engine/Element.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleEffect.h"
#include "engine/ui/TextLabel.h"
#include "game/input/LetterClass.h"
#include "game/input/LetterWheel.h"
#include "game/input/SelectedLetters.h"
#include "game/shell/scene/SceneIndex.h"

namespace quill::game::scene {

struct Board {
  Ref<Element> WordBoardPanel;        // the board area, sized per level
  Ref<Element> LettersPanel;          // the tile grid inside it
  Ref<input::LetterClass> LetterTemplate;  // one board tile
  Ref<Element> letterWheelContainer;
  Ref<input::LetterWheel> letterWheel;
  Ref<Element> selectedLettersPanel;
  Ref<input::SelectedLetters> selectedLetters;  // the strip
  Ref<Image> tutorialHandImage;

  template <typename B>
  void bind(B& b) {
    QUILL_BIND(b, WordBoardPanel);
    QUILL_BIND(b, LettersPanel);
    QUILL_BIND(b, LetterTemplate);
    QUILL_BIND(b, letterWheelContainer);
    QUILL_BIND(b, letterWheel);
    QUILL_BIND(b, selectedLettersPanel);
    QUILL_BIND(b, selectedLetters);
    QUILL_BIND(b, tutorialHandImage);
  }
};

struct Hints {
  Ref<Element> hintPanel;  // the hint buttons' normal container
  Ref<Button> searchButton;
  Ref<Button> arrowButton;
  Ref<Button> shuffleButton;
  Ref<Button> hintBucketButton;
  Ref<TextLabel> hintBucketText;
  // Free-use badge, price and price panel of each priced hint.
  Ref<Element> searchLetterFreePanel;
  Ref<TextLabel> searchLetterFreeNumberText;
  Ref<TextLabel> searchLetterCoinText;
  Ref<Image> searchLetterCoinImage;
  Ref<Element> searchButtonPanel;
  Ref<Element> arrowFreePanel;
  Ref<TextLabel> arrowFreeNumberText;
  Ref<TextLabel> arrowCoinText;
  Ref<Image> arrowCoinImage;
  Ref<Element> arrowButtonPanel;
  // The rewarded-video offer on the game page and its pay-out panel.
  Ref<Button> gamePageWatchVideoButton;
  Ref<TextLabel> watchButtonTimeCountText;
  Ref<Image> watchButtonShineImage;
  Ref<Element> gamePageWatchVideoCompleteCoinPanel;
  Ref<TextLabel> gamePageCompleteCoinText;

  template <typename B>
  void bind(B& b) {
    QUILL_BIND(b, hintPanel);
    QUILL_BIND(b, searchButton);
    QUILL_BIND(b, arrowButton);
    QUILL_BIND(b, shuffleButton);
    QUILL_BIND(b, hintBucketButton);
    QUILL_BIND(b, hintBucketText);
    QUILL_BIND(b, searchLetterFreePanel);
    QUILL_BIND(b, searchLetterFreeNumberText);
    QUILL_BIND(b, searchLetterCoinText);
    QUILL_BIND(b, searchLetterCoinImage);
    QUILL_BIND(b, searchButtonPanel);
    QUILL_BIND(b, arrowFreePanel);
    QUILL_BIND(b, arrowFreeNumberText);
    QUILL_BIND(b, arrowCoinText);
    QUILL_BIND(b, arrowCoinImage);
    QUILL_BIND(b, arrowButtonPanel);
    QUILL_BIND(b, gamePageWatchVideoButton);
    QUILL_BIND(b, watchButtonTimeCountText);
    QUILL_BIND(b, watchButtonShineImage);
    QUILL_BIND(b, gamePageWatchVideoCompleteCoinPanel);
    QUILL_BIND(b, gamePageCompleteCoinText);
  }
};

// The dark overlay shared by the arrow picker, the tutorial and the explanations.
struct Overlay {
  Ref<CanvasGroup> arrowPanel;
  Ref<Button> arrowCloseButton;
  Ref<Element> arrowInfoPanel;
  Ref<TextLabel> arrowInfoPanelInfoText;
  Ref<Element> arrowSwipePanel;
  Ref<TextLabel> arrowPanelSwipeText;
  Ref<Element> arrowHintPanel;
  Ref<TextLabel> arrowHintPanelInfoText;
  Ref<Button> arrowHintPanelCloseButton;
  Ref<Element> arrowBucketPanel;
  Ref<TextLabel> arrowBucketPanelInfoText;
  Ref<Button> arrowBucketPanelCloseButton;

  template <typename B>
  void bind(B& b) {
    QUILL_BIND(b, arrowPanel);
    QUILL_BIND(b, arrowCloseButton);
    QUILL_BIND(b, arrowInfoPanel);
    QUILL_BIND(b, arrowInfoPanelInfoText);
    QUILL_BIND(b, arrowSwipePanel);
    QUILL_BIND(b, arrowPanelSwipeText);
    QUILL_BIND(b, arrowHintPanel);
    QUILL_BIND(b, arrowHintPanelInfoText);
    QUILL_BIND(b, arrowHintPanelCloseButton);
    QUILL_BIND(b, arrowBucketPanel);
    QUILL_BIND(b, arrowBucketPanelInfoText);
    QUILL_BIND(b, arrowBucketPanelCloseButton);
  }
};

// The seven coins of the coin burst, at their home places.
struct EarnCoins {
  static constexpr int kCoins = 7;
  Ref<Element> earnCoinPanel;
  Ref<Image> earnCoinImages[kCoins];

  template <typename B>
  void bind(B& b) {
    QUILL_BIND(b, earnCoinPanel);
    b(earnCoinImages, "earnCoinImage");
  }
};

}  // namespace quill::game::scene
