#include "game/input/LetterUI.h"

namespace quill::input {

const std::string& LetterUI::letter() const {
  static const std::string none;
  return letterText ? letterText->text() : none;
}

}  // namespace quill::input
