#include "game/input/LetterClass.h"

namespace quill::input {

void LetterClass::setNoCell() {
  if (CanvasGroup* g = group()) g->setAlpha(0);
}

void LetterClass::setEmptyLook() {
  if (CanvasGroup* g = group()) g->setAlpha(1);
  if (LetterRight) LetterRight->setAlpha(0);
  if (LetterNormal) LetterNormal->setAlpha(1);
  if (LetterLabel) {
    LetterLabel->setColor(kTileLetterDark);
    LetterLabel->setText("");
  }
}

void LetterClass::setSolvedLook(std::string letter) {
  if (LetterRight) LetterRight->setAlpha(1);
  if (LetterNormal) LetterNormal->setAlpha(0);
  if (LetterLabel) {
    LetterLabel->setText(std::move(letter));
    LetterLabel->setColor(Color::white());
  }
}

void LetterClass::setRevealedLook(std::string letter) {
  if (LetterLabel) LetterLabel->setText(std::move(letter));
}

}  // namespace quill::input
