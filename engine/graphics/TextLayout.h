#pragma once
// Places the runs of a text label inside its rectangle: line breaks, word wrapping,
// horizontal and vertical alignment. Measuring is the backend's (fonts live there).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/Color.h"
#include "engine/ui/Alignment.h"
#include "engine/ui/RichText.h"

namespace quill::gfx {

// One run of a label's text as the drawing needs it. The markup is parsed once, by the
// label (engine/ui/RichText.h); this is that run with its colour in 8 bits.
struct StyledRun {
  std::string text;
  std::optional<Rgba> colour;  // none: the label's own colour
  bool bold = false;
  friend bool operator==(const StyledRun&, const StyledRun&) = default;
};

// The label's parsed runs for drawing: a run in the label's colour `base` takes no colour of
// its own, so the label's colour (and its fades) apply to it.
std::vector<StyledRun> styledRuns(const std::vector<quill::TextRun>& runs, Color base);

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
  Alignment alignment = Alignment::MiddleCenter;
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

std::vector<PlacedText> layoutText(const std::vector<StyledRun>& runs, float boxWidth, float boxHeight,
                                   const TextLayoutStyle& style, TextMeasurer& measurer);

}  // namespace quill::gfx
