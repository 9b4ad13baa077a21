#pragma once
// Rich-text markup of labels: <color=#rrggbb> (also #rrggbbaa, #rgb, #rgba, a name) ... </color>,
// <b>, <i>, <size=N>, nestable. Malformed or unknown tags are kept as literal text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace quill {

struct TextRun {
  std::string text;
  Color color;
  bool bold = false;
  bool italic = false;
  int size = 0;  // 0: the label's font size
  bool operator==(const TextRun&) const = default;
};

// Splits marked-up text into runs of one style; `base` is the colour outside any tag.
// Adjacent runs with the same style are merged; empty runs are dropped.
std::vector<TextRun> parseRichText(std::string_view text, Color base);
// The text without markup.
std::string stripRichText(std::string_view text);
// "#rrggbb", "#rrggbbaa", "#rgb", "#rgba" or a colour name (red, green, blue, white, black, yellow, ...).
std::optional<Color> parseColor(std::string_view text);

}  // namespace quill
