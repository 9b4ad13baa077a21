#pragma once
// Text layout: a label's runs broken into lines and pieces once, in the label's own units
// (canvas units at its font size), from font metrics that scale linearly with the size.
// The layout measurer sizes labels from it and the drawing only scales its pieces onto
// the screen, so what is measured is what is drawn at every screen size.
#include <cstdint>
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

// Font metrics in em (font size 1). The backend measures at one large size and divides,
// so a layout does not depend on the pixel size it is drawn at.
class FontMetrics {
 public:
  struct Line {
    float height = 1.2f;   // baseline to baseline
    float ascent = 0.95f;  // top of the line to its baseline
  };
  virtual ~FontMetrics() = default;
  // Advance width of one line of UTF-8 text (characters of fallback faces included).
  virtual float width(std::string_view utf8, bool bold) = 0;
  // The main face's line, which places every line whatever faces its characters use.
  virtual Line line(bool bold) = 0;
};

// Without fonts (headless runs, tests): 0.5 em a code point, 1.2 em lines.
class EstimateFontMetrics final : public FontMetrics {
 public:
  float width(std::string_view utf8, bool bold) override;
  Line line(bool) override { return {}; }
};

struct TextStyle {
  float fontSize = 40;    // layout units
  bool bold = false;      // the label's face is bold: every run is
  float lineSpacing = 1;  // times the font's line height
};

// One piece of one line in one style: its advance from the line's start.
struct PlacedText {
  std::string text;
  std::optional<Rgba> colour;  // none: the label's own colour
  bool bold = false;
  std::uint32_t line = 0;
  float x = 0, width = 0;
};

struct TextLayout {
  std::vector<PlacedText> pieces;  // in reading order; spaces at line ends are dropped
  std::vector<float> lineWidths;   // one per line, at least one (an empty text is one line)
  float fontSize = 0;
  float lineHeight = 0;  // baseline to baseline, line spacing included
  float baseline = 0;    // top of a line to its baseline
  // Unique per layout made, so a renderer can keep textures per layout.
  std::uint64_t serial = 0;
  // What it was measured with: a renderer drawing with other fonts can tell.
  const FontMetrics* metrics = nullptr;

  float width() const;  // the widest line
  float height() const { return lineHeight * static_cast<float>(lineWidths.size()); }
  std::size_t lineCount() const { return lineWidths.size(); }

  struct Origin {
    float x = 0;         // left edge of the piece
    float baseline = 0;  // its baseline
  };
  // Where a piece sits in a box of the given size (layout units, from the box's top-left
  // corner, y down) with the block and each line aligned by `alignment`.
  Origin place(const PlacedText& piece, float boxWidth, float boxHeight, Alignment alignment) const;
};

// Breaks the runs into lines. wrapWidth > 0 wraps at that width: between words, and a
// word that does not fit a line on its own between code points. A word is measured
// whole across style changes inside it. Lines end at '\n' (a trailing one adds an empty
// line). Pieces never span lines or runs.
TextLayout layoutText(const std::vector<StyledRun>& runs, float wrapWidth, const TextStyle& style, FontMetrics& metrics);

}  // namespace quill::gfx
