#pragma once
// Places the runs of a text label inside its rectangle: line breaks, word wrapping,
// horizontal and vertical alignment. Measuring is the backend's (fonts live there).
#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/RichText.h"

namespace quill::gfx {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // Advance width in pixels of one line of UTF-8 text.
  virtual float width(std::string_view utf8, int pixelSize, bool bold) = 0;
  // Distance between baselines of consecutive lines, in pixels.
  virtual float lineHeight(int pixelSize, bool bold) = 0;
};

struct TextLayoutStyle {
  int pixelSize = 32;
  bool wrap = true;
  HAlign hAlign = HAlign::Center;
  VAlign vAlign = VAlign::Middle;
  float lineSpacing = 1.0f;
};

// One piece of one line in one style, positioned by its top-left corner relative to
// the box's top-left corner (pixels, y down).
struct PlacedText {
  std::string text;
  std::optional<Rgba> colour;
  bool bold = false;
  float x = 0, y = 0, width = 0;
};

std::vector<PlacedText> layoutText(const std::vector<TextRun>& runs, float boxWidth, float boxHeight,
                                   const TextLayoutStyle& style, TextMeasurer& measurer);

}  // namespace quill::gfx
