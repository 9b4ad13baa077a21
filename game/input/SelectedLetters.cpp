/*
 * Drives one strip through a cycle: SetSelectedLetters brings it back to full view, then a verdict
 * call hides it again. A wrong word shakes and fades here; the other verdicts go through
 * motion::CollectCoins. The selection serial links the two, since a flight compares it before it
 * fades the strip.
 */
#include "game/input/SelectedLetters.h"

#include "engine/Engine.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/CanvasGroup.h"
#include "game/motion/CollectCoins.h"
#include "game/motion/UIAnimation.h"
#include "game/shell/GamePage.h"

namespace quill::input {

using motion::UIAnimation;

void SelectedLetters::SetSelectedLetters(const std::string& selectedLetters) {
  ++selectionSerial_;
  // A shake still running would end by fading out the letters set below.
  stopAllRoutines();
  if (container) {
    UIAnimation::DestroyAllAnimations(*container);
    if (CanvasGroup* group = container->get<CanvasGroup>()) {
      // A flight's fade of the strip is keyed to the group: the new selection stops it.
      tween::tweens(engine()).kill(group);
      group->setAlpha(1);
    }
    container->setActive(true);
  }
  if (backgroundImage) UIAnimation::DestroyAllAnimations(backgroundImage->element());
  if (selectedLettersText) {
    // A flight hides the text through its own alpha, apart from the group's, so both need
    // restoring.
    selectedLettersText->setAlpha(1);
    selectedLettersText->setText(selectedLetters);
  }
}

bool SelectedLetters::showing(const std::string& word) const {
  if (!container || !selectedLettersText || selectedLettersText->text() != word) return false;
  const CanvasGroup* group = container->get<CanvasGroup>();
  return container->activeInHierarchy() && (!group || group->alpha() > 0);
}

void SelectedLetters::shakeTo(float x) {
  if (!container) return;
  UIAnimation* a = UIAnimation::PositionX(*container, x, ShakeAnimDuration);
  a->style = UIAnimation::Style::Linear;
  a->Play();
}

// Each wait lasts as long as the move it follows, so the moves never overlap: five of 0.05 s take
// 0.25 s. The final 0 brings the strip back to rest before the fade starts.
Routine SelectedLetters::ShakeRoutine() {
  for (float x : {-ShakeAmount, ShakeAmount, -ShakeAmount, ShakeAmount, 0.0f}) {
    shakeTo(x);
    co_await wait(ShakeAnimDuration);
  }
  FadeOutContainer();
}

void SelectedLetters::SetWrong() {
  if (element().activeInHierarchy()) startRoutine(ShakeRoutine());
}

void SelectedLetters::FadeOutContainer() {
  if (!container) return;
  UIAnimation::Alpha(*container, 0, FadeAnimDuration)->Play();
}

void SelectedLetters::SetAlreadyFound() {
  FadeOutContainer();
  if (page && selectedLettersText) motion::CollectCoins(*page, *selectedLettersText);
}

void SelectedLetters::CloneAndMoveTheWord() {
  if (!page || !selectedLettersText || !DupTextTemplate || !effectContainer || !container) return;
  motion::CollectCoins(*page, *selectedLettersText, *DupTextTemplate, *effectContainer, *container);
}

void SelectedLetters::CloneAndMoveTheWordForBucket() {
  if (!page || !selectedLettersText || !DupTextTemplate || !effectContainer || !container) return;
  // The trailing 1 only selects the bucket overload; its value is not read.
  motion::CollectCoins(*page, *selectedLettersText, *DupTextTemplate, *effectContainer, *container, 1);
}

}  // namespace quill::input
