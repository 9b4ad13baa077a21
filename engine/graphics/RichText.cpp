/*
 * Turns marked-up text into styled runs in one left-to-right scan. The parser keeps a stack of
 * colours and a bold depth, and each understood tag first flushes the literal text before it in
 * the current style, then changes that style. Colour tags count as understood only when
 * parseColour accepts their value. Tags left open at the end simply style the rest of the text.
 */
#include "engine/graphics/RichText.h"

#include <cctype>

namespace quill::gfx {

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Extends the last run when the style matches, so a tag pair around nothing, as in "a<b></b>b",
// still yields the single run "ab".
void append(std::vector<TextRun>& runs, std::string_view text, const std::optional<Rgba>& colour, bool bold) {
  if (text.empty()) return;
  if (!runs.empty() && runs.back().colour == colour && runs.back().bold == bold) {
    runs.back().text += text;
  } else {
    runs.push_back({std::string(text), colour, bold});
  }
}

}  // namespace

std::optional<Rgba> parseColour(std::string_view v) {
  // Only a matching pair of quotes is stripped; the size check keeps a lone quote from counting as
  // both ends.
  if (!v.empty() && (v.front() == '"' || v.front() == '\'') && v.size() >= 2 && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  if (!v.empty() && v[0] == '#') {
    std::string_view hex = v.substr(1);
    // Every digit is checked first, so the lambdas below never compute with -1.
    for (char c : hex)
      if (hexDigit(c) < 0) return std::nullopt;
    auto byte = [&](size_t i) { return static_cast<std::uint8_t>(hexDigit(hex[i]) * 16 + hexDigit(hex[i + 1])); };
    if (hex.size() == 3) {
      // Times 17 repeats the digit: 8 becomes 136, which is 0x88, and f becomes 255.
      auto nib = [&](size_t i) { return static_cast<std::uint8_t>(hexDigit(hex[i]) * 17); };
      return Rgba{nib(0), nib(1), nib(2), 255};
    }
    if (hex.size() == 6) return Rgba{byte(0), byte(2), byte(4), 255};
    if (hex.size() == 8) return Rgba{byte(0), byte(2), byte(4), byte(6)};
    return std::nullopt;
  }
  struct Named {
    std::string_view name;
    std::uint32_t rgb;
  };
  static constexpr Named names[] = {{"black", 0x000000}, {"white", 0xFFFFFF}, {"red", 0xFF0000},   {"green", 0x008000},
                                    {"blue", 0x0000FF},  {"yellow", 0xFFFF00}, {"orange", 0xFFA500}, {"grey", 0x808080},
                                    {"gray", 0x808080}};
  for (const Named& n : names)
    if (v == n.name) return Rgba::hex(n.rgb);
  return std::nullopt;
}

std::vector<TextRun> parseRichText(std::string_view text, bool richText) {
  std::vector<TextRun> runs;
  if (!richText) {
    append(runs, text, std::nullopt, false);
    return runs;
  }
  // The bottom entry stands for the label's own colour and is never popped, so back() is always
  // valid.
  std::vector<std::optional<Rgba>> colours{std::nullopt};
  int boldDepth = 0;
  size_t i = 0, literalStart = 0;
  auto flushLiteral = [&](size_t end) {
    append(runs, text.substr(literalStart, end - literalStart), colours.back(), boldDepth > 0);
  };
  while (i < text.size()) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    const size_t close = text.find('>', i);
    // With no '>' left no further tag can close; the final flush emits the rest as literal text.
    if (close == std::string_view::npos) break;
    const std::string_view tag = text.substr(i + 1, close - i - 1);
    bool understood = true;
    std::optional<Rgba> pushColour;
    enum { None, PushColour, PopColour, PushBold, PopBold } op = None;
    if (tag.rfind("color=", 0) == 0) {
      pushColour = parseColour(tag.substr(6));
      op = PushColour;
      understood = pushColour.has_value();
    } else if (tag == "/color") {
      op = PopColour;
      understood = colours.size() > 1;
    } else if (tag == "b") {
      op = PushBold;
    } else if (tag == "/b") {
      op = PopBold;
      understood = boldDepth > 0;
    } else {
      understood = false;
    }
    if (!understood) {
      // Advances by one character, not past the '>', so a real tag inside the rejected span is
      // still found: in "1 < 2 <b>x</b>" the first '<' pairs with the '>' of <b>. literalStart
      // stays put, which keeps the skipped characters.
      ++i;
      continue;
    }
    // Must run before the switch, as the text before the tag belongs to the old style.
    flushLiteral(i);
    switch (op) {
      case PushColour: colours.push_back(pushColour); break;
      case PopColour: colours.pop_back(); break;
      case PushBold: ++boldDepth; break;
      case PopBold: --boldDepth; break;
      case None: break;
    }
    i = close + 1;
    literalStart = i;
  }
  flushLiteral(text.size());
  return runs;
}

}  // namespace quill::gfx
