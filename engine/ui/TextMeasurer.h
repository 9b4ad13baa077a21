#pragma once
// Text measurement for layout (content-size fitters, controlled layout groups). The backend
// installs one that knows its fonts; the default estimates from the code point count.
#include "engine/Math.h"

namespace quill {

class TextLabel;

class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // Preferred size of the label's text; wrapWidth > 0 wraps lines at that width.
  virtual Vec2 preferredSize(const TextLabel& label, float wrapWidth) const = 0;
};

// Each code point 0.5 em wide, lines 1.2 em high (times the line spacing).
class EstimateTextMeasurer final : public TextMeasurer {
 public:
  Vec2 preferredSize(const TextLabel& label, float wrapWidth) const override;
};

}  // namespace quill
