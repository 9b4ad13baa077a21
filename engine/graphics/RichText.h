#pragma once
// Rich-text markup of text labels: <color=#rrggbb>…</color> (also #rrggbbaa and a few
// colour names) and <b>…</b>, nestable. A tag that does not parse stays as literal text,
// as players would otherwise lose characters of a badly written string.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/Color.h"

namespace quill::gfx {

struct TextRun {
  std::string text;
  std::optional<Rgba> colour;  // none: the label's own colour
  bool bold = false;
  friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Splits marked-up text into runs of one style; adjacent runs differ in style.
// With `richText` off the whole text is one plain run.
std::vector<TextRun> parseRichText(std::string_view text, bool richText = true);

// "#rgb", "#rrggbb", "#rrggbbaa" or a colour name; none when it does not parse.
std::optional<Rgba> parseColour(std::string_view value);

}  // namespace quill::gfx
