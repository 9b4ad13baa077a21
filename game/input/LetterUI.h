#pragma once
// One letter on the wheel: its label and the disc behind it that shows while it is
// selected. Its position is its anchored position inside the wheel (anchored at the
// wheel's centre), in the wheel's units.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace quill::input {

class LetterUI : public ComponentOf<LetterUI> {
 public:
  Ref<TextLabel> letterText;
  Ref<Image> selectedIndicator;

  Vec2 position() const { return element().anchoredPosition(); }
  void setPosition(Vec2 p) { element().setAnchoredPosition(p); }
  const std::string& letter() const;
};

}  // namespace quill::input
