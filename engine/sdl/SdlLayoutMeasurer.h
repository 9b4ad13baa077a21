#pragma once
// Text sizes for the engine's layout (content-size fitters), measured with the real fonts.
#include "engine/ui/TextMeasurer.h"

namespace quill::sdl {

class SdlText;

class SdlLayoutMeasurer final : public quill::TextMeasurer {
 public:
  explicit SdlLayoutMeasurer(SdlText& text) : text_(text) {}
  Vec2 preferredSize(const TextLabel& label, float wrapWidth) const override;

 private:
  SdlText& text_;
};

}  // namespace quill::sdl
