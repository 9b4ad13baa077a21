// Hand-written: the markup is four tags; no Debian library parses this dialect.
#include "engine/ui/RichText.h"

#include <cctype>
#include <charconv>

namespace quill {

namespace {

// Returns 0 to 15, or -1 for a character that isn't a hex digit; parseColor turns the -1 into a
// failed parse. 'b' and 'B' both give 11.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

struct Style {
  Color color;
  bool bold = false;
  bool italic = false;
  int size = 0;
};

enum class TagKind { None, Color, Bold, Italic, Size };

struct Tag {
  TagKind kind = TagKind::None;
  bool closing = false;
  // Only the field selected by kind has meaning; the rest keep their defaults.
  Style value;  // for opening tags: the changed field
  std::size_t length = 0;
};

// Expects s[at] to be '<'. A tag that isn't recognised comes back with kind None, sometimes with
// length already set, so callers must test kind before using length.
Tag readTag(std::string_view s, std::size_t at) {
  Tag tag;
  const std::size_t end = s.find('>', at);
  if (end == std::string_view::npos) return tag;
  std::string_view body = s.substr(at + 1, end - at - 1);
  // Counts both brackets, which body leaves out: "<b>" gives body "b" and length 3.
  tag.length = end - at + 1;
  if (!body.empty() && body[0] == '/') {
    tag.closing = true;
    body.remove_prefix(1);
  }
  std::string_view name = body, arg;
  if (const auto eq = body.find('='); eq != std::string_view::npos) {
    name = body.substr(0, eq);
    arg = body.substr(eq + 1);
    // The size test keeps a lone quote from serving as both opening and closing quote.
    if (arg.size() >= 2 && (arg.front() == '"' || arg.front() == '\'') && arg.back() == arg.front())
      arg = arg.substr(1, arg.size() - 2);
  }
  if (tag.closing) {
    // A closing tag with a value, such as "</color=red>", is rejected and stays visible as text.
    if (!arg.empty()) return {};
    if (name == "color") tag.kind = TagKind::Color;
    else if (name == "b") tag.kind = TagKind::Bold;
    else if (name == "i") tag.kind = TagKind::Italic;
    else if (name == "size") tag.kind = TagKind::Size;
    return tag;
  }
  if (name == "color") {
    if (auto c = parseColor(arg)) {
      tag.kind = TagKind::Color;
      tag.value.color = *c;
    }
  } else if (name == "b" && arg.empty()) {
    tag.kind = TagKind::Bold;
  } else if (name == "i" && arg.empty()) {
    tag.kind = TagKind::Italic;
  } else if (name == "size") {
    int v = 0;
    auto [p, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), v);
    // The whole argument must be a positive number: "12px" stops before the end, an overflowing
    // number sets ec, and 0 is refused because it stands for the label's own size.
    if (ec == std::errc{} && p == arg.data() + arg.size() && v > 0) {
      tag.kind = TagKind::Size;
      tag.value.size = v;
    }
  }
  return tag;
}

}  // namespace

// Hex digits may be in either case, but names must match exactly in lower case. Empty input
// matches no name and gives nullopt.
std::optional<Color> parseColor(std::string_view t) {
  if (!t.empty() && t[0] == '#') {
    t.remove_prefix(1);
    // Alpha starts at 255, so the forms without alpha digits are opaque.
    int ch[4] = {0, 0, 0, 255};
    if (t.size() == 3 || t.size() == 4) {  // #rgb, #rgba: each digit doubled
      for (std::size_t i = 0; i < t.size(); ++i) {
        const int d = hexDigit(t[i]);
        if (d < 0) return std::nullopt;
        // Multiplying by 17 repeats the digit: 'a' is 10, and 170 is 0xAA.
        ch[i] = d * 17;
      }
    } else if (t.size() == 6 || t.size() == 8) {
      for (std::size_t i = 0; i < t.size() / 2; ++i) {
        const int hi = hexDigit(t[2 * i]), lo = hexDigit(t[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        ch[i] = hi * 16 + lo;
      }
    } else {
      return std::nullopt;
    }
    return Color::rgb8(ch[0], ch[1], ch[2], ch[3]);
  }
  struct Named {
    std::string_view name;
    Color color;
  };
  // "green" is half intensity here, so it differs from "#0f0".
  static constexpr Named kNames[] = {
      {"black", {0, 0, 0, 1}},       {"white", {1, 1, 1, 1}},        {"red", {1, 0, 0, 1}},
      {"green", {0, 0.5f, 0, 1}},    {"blue", {0, 0, 1, 1}},         {"yellow", {1, 1, 0, 1}},
      {"orange", {1, 0.647f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
      {"cyan", {0, 1, 1, 1}},        {"magenta", {1, 0, 1, 1}},
  };
  for (const auto& n : kNames)
    if (n.name == t) return n.color;
  return std::nullopt;
}

std::vector<TextRun> parseRichText(std::string_view text, Color base) {
  std::vector<TextRun> runs;
  // Colours and sizes need stacks to restore the enclosing value, while bold and italic only need
  // a nesting depth. The bottom entries are never popped, so back() is always valid. Each kind is
  // tracked separately, so tags may overlap, as in "<b><i></b></i>".
  std::vector<Color> colors{base};
  int bold = 0, italic = 0;
  std::vector<int> sizes{0};
  std::string current;

  auto flush = [&] {
    if (current.empty()) return;
    TextRun run{std::move(current), colors.back(), bold > 0, italic > 0, sizes.back()};
    // A moved-from string has an unspecified value, so it is cleared before reuse.
    current.clear();
    if (!runs.empty() && runs.back().color == run.color && runs.back().bold == run.bold &&
        runs.back().italic == run.italic && runs.back().size == run.size)
      runs.back().text += run.text;
    else
      runs.push_back(std::move(run));
  };

  for (std::size_t i = 0; i < text.size();) {
    // Scanning by byte is fine for UTF-8, where '<' never occurs inside a multi-byte sequence.
    if (text[i] == '<') {
      const Tag tag = readTag(text, i);
      bool applied = tag.kind != TagKind::None;
      if (applied && tag.closing) {
        // A closing tag without its opening one is shown as text.
        switch (tag.kind) {
          case TagKind::Color: applied = colors.size() > 1; break;
          case TagKind::Bold: applied = bold > 0; break;
          case TagKind::Italic: applied = italic > 0; break;
          case TagKind::Size: applied = sizes.size() > 1; break;
          case TagKind::None: break;
        }
      }
      if (applied) {
        // The pending text belongs to the old style, so it must be flushed before the style
        // changes.
        flush();
        switch (tag.kind) {
          case TagKind::Color: tag.closing ? colors.pop_back() : colors.push_back(tag.value.color); break;
          case TagKind::Bold: bold += tag.closing ? -1 : 1; break;
          case TagKind::Italic: italic += tag.closing ? -1 : 1; break;
          case TagKind::Size: tag.closing ? sizes.pop_back() : sizes.push_back(tag.value.size); break;
          case TagKind::None: break;
        }
        i += tag.length;
        continue;
      }
    }
    // A rejected '<' adds just itself and scanning resumes at the next byte, so in "<<b>x" the
    // first '<' is text and "<b>" still applies.
    current += text[i];
    ++i;
  }
  flush();
  return runs;
}

std::string stripRichText(std::string_view text) {
  std::string out;
  // The base colour is irrelevant since only text is kept. Sharing the parser keeps rejected tags
  // here exactly as runs() shows them.
  for (const auto& run : parseRichText(text, Color::white())) out += run.text;
  return out;
}

}  // namespace quill
