#include "engine/sdl/SdlLayoutMeasurer.h"

#include <algorithm>

#include "engine/graphics/TextLayout.h"
#include "engine/sdl/SdlText.h"
#include "engine/ui/TextLabel.h"

namespace quill::sdl {

Vec2 SdlLayoutMeasurer::preferredSize(const TextLabel& label, float wrapWidth) const {
  // Canvas units are measured as pixels at the label's size: glyph metrics scale linearly.
  const std::vector<gfx::StyledRun> runs = gfx::styledRuns(label.runs(), label.color());
  gfx::TextLayoutStyle style;
  style.pixelSize = std::max(1, label.fontSize());
  style.wrap = wrapWidth > 0;
  style.alignment = Alignment::UpperLeft;
  style.lineSpacing = label.lineSpacing();
  const auto placed = gfx::layoutText(runs, wrapWidth > 0 ? wrapWidth : 1e9f, 0, style, text_);
  float width = 0, bottom = 0;
  const float lineHeight = text_.lineHeight(style.pixelSize, false) * style.lineSpacing;
  for (const auto& p : placed) {
    width = std::max(width, p.x + p.width);
    bottom = std::max(bottom, p.y + lineHeight);
  }
  return {width, placed.empty() ? lineHeight : bottom};
}

}  // namespace quill::sdl
