#include "engine/graphics/TextLayout.h"

#include <algorithm>
#include <atomic>

namespace quill::gfx {

namespace {

// Byte length of the UTF-8 sequence starting at s[i]; a broken sequence counts as one
// byte, so malformed text still advances.
std::size_t sequenceLength(std::string_view s, std::size_t i) {
  const auto lead = static_cast<unsigned char>(s[i]);
  const std::size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
  if (i + n > s.size()) return 1;
  for (std::size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
  return n;
}

struct Fragment {
  std::size_t run;
  std::string_view text;
  float width;
};

// A word (fragments of one or more runs with nothing between them), a run of spaces, or
// a line break.
struct Token {
  enum Kind { Word, Space, Break } kind;
  std::size_t first = 0, count = 0;  // fragments
  float width = 0;
};

class LineBuilder {
 public:
  LineBuilder(const std::vector<StyledRun>& runs, const TextStyle& style, FontMetrics& metrics)
      : runs_(runs), style_(style), metrics_(metrics) {
    lines_.emplace_back();
    widths_.push_back(0);
  }

  float measure(std::size_t run, std::string_view text) const {
    return metrics_.width(text, style_.bold || runs_[run].bold) * style_.fontSize;
  }
  bool lineEmpty() const { return lines_.back().empty(); }
  float lineWidth() const { return widths_.back(); }
  bool softStart() const { return soft_; }

  void append(std::size_t run, std::string_view text, float width, bool space) {
    lines_.back().push_back({run, text, width, space});
    widths_.back() += width;
  }
  // soft: the break comes from wrapping (the new line drops leading spaces).
  void newLine(bool soft) {
    trim();
    lines_.emplace_back();
    widths_.push_back(0);
    soft_ = soft;
  }

  TextLayout finish() {
    trim();
    TextLayout out;
    out.fontSize = style_.fontSize;
    const FontMetrics::Line line = metrics_.line(style_.bold);
    out.lineHeight = line.height * style_.fontSize * style_.lineSpacing;
    // Extra spacing is shared above and below the glyphs, so one line stays centred.
    out.baseline = ((style_.lineSpacing - 1) * line.height / 2 + line.ascent) * style_.fontSize;
    out.lineWidths = widths_;
    for (std::size_t l = 0; l < lines_.size(); ++l) {
      float x = 0;
      bool open = false;  // the last piece is on this line
      std::size_t lastRun = 0;
      for (const Segment& seg : lines_[l]) {
        if (open && lastRun == seg.run) {
          out.pieces.back().text += seg.text;
          out.pieces.back().width += seg.width;
        } else {
          const StyledRun& run = runs_[seg.run];
          out.pieces.push_back({std::string(seg.text), run.colour, style_.bold || run.bold, static_cast<std::uint32_t>(l), x, seg.width});
          lastRun = seg.run;
          open = true;
        }
        x += seg.width;
      }
    }
    static std::atomic<std::uint64_t> serials{0};
    out.serial = ++serials;
    out.metrics = &metrics_;
    return out;
  }

 private:
  struct Segment {
    std::size_t run;
    std::string_view text;
    float width;
    bool space;
  };
  // Spaces at the end of a line are neither drawn nor counted for alignment.
  void trim() {
    auto& line = lines_.back();
    while (!line.empty() && line.back().space) {
      widths_.back() -= line.back().width;
      line.pop_back();
    }
    if (line.empty()) widths_.back() = 0;
  }

  const std::vector<StyledRun>& runs_;
  const TextStyle& style_;
  FontMetrics& metrics_;
  std::vector<std::vector<Segment>> lines_;
  std::vector<float> widths_;
  bool soft_ = false;
};

}  // namespace

std::vector<StyledRun> styledRuns(const std::vector<quill::TextRun>& runs, Color base) {
  std::vector<StyledRun> out;
  out.reserve(runs.size());
  for (const quill::TextRun& run : runs) {
    StyledRun r{run.text, std::nullopt, run.bold};
    if (!(run.color == base)) r.colour = Rgba::fromFloats(run.color.r, run.color.g, run.color.b, run.color.a);
    out.push_back(std::move(r));
  }
  return out;
}

float EstimateFontMetrics::width(std::string_view utf8, bool) {
  std::size_t codePoints = 0;
  for (std::size_t i = 0; i < utf8.size(); i += sequenceLength(utf8, i)) ++codePoints;
  return 0.5f * static_cast<float>(codePoints);
}

float TextLayout::width() const {
  float w = 0;
  for (float l : lineWidths) w = std::max(w, l);
  return w;
}

TextLayout::Origin TextLayout::place(const PlacedText& piece, float boxWidth, float boxHeight, Alignment alignment) const {
  const Vec2 a = alignmentFraction(alignment);
  const float top = (boxHeight - height()) * a.y;
  const float lineWidth = piece.line < lineWidths.size() ? lineWidths[piece.line] : 0;
  return {(boxWidth - lineWidth) * a.x + piece.x, top + lineHeight * static_cast<float>(piece.line) + baseline};
}

TextLayout layoutText(const std::vector<StyledRun>& runs, float wrapWidth, const TextStyle& style, FontMetrics& metrics) {
  LineBuilder lines(runs, style, metrics);
  if (!(style.fontSize > 0)) return lines.finish();

  std::vector<Fragment> fragments;
  std::vector<Token> tokens;
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const std::string_view s = runs[r].text;
    for (std::size_t i = 0; i < s.size();) {
      if (s[i] == '\n') {
        tokens.push_back({Token::Break});
        ++i;
        continue;
      }
      const bool space = s[i] == ' ';
      std::size_t j = i;
      while (j < s.size() && s[j] != '\n' && (s[j] == ' ') == space) ++j;
      const std::string_view text = s.substr(i, j - i);
      fragments.push_back({r, text, lines.measure(r, text)});
      // A word that goes on across a style change stays one word.
      if (!space && i == 0 && !tokens.empty() && tokens.back().kind == Token::Word) {
        ++tokens.back().count;
        tokens.back().width += fragments.back().width;
      } else {
        tokens.push_back({space ? Token::Space : Token::Word, fragments.size() - 1, 1, fragments.back().width});
      }
      i = j;
    }
  }

  const bool wrap = wrapWidth > 0;
  // Widths are sums of the same measured pieces the measurer added up, so a box exactly
  // as wide as its text holds it; the tolerance absorbs rounding in setting that width.
  const float limit = wrapWidth + style.fontSize * 1e-3f;
  for (const Token& t : tokens) {
    switch (t.kind) {
      case Token::Break: lines.newLine(false); break;
      case Token::Space: {
        if (wrap && lines.softStart() && lines.lineEmpty()) break;
        const Fragment& f = fragments[t.first];
        lines.append(f.run, f.text, f.width, true);
        break;
      }
      case Token::Word: {
        if (wrap && !lines.lineEmpty() && lines.lineWidth() + t.width > limit) lines.newLine(true);
        if (!wrap || lines.lineWidth() + t.width <= limit) {
          for (std::size_t k = t.first; k < t.first + t.count; ++k) lines.append(fragments[k].run, fragments[k].text, fragments[k].width, false);
          break;
        }
        // Wider than a whole line: as many code points on each line as fit, at least one.
        for (std::size_t k = t.first; k < t.first + t.count; ++k) {
          const Fragment& f = fragments[k];
          std::string_view rest = f.text;
          while (!rest.empty()) {
            std::vector<std::size_t> ends;  // byte ends of the code points of `rest`
            for (std::size_t i = 0; i < rest.size(); i += sequenceLength(rest, i)) ends.push_back(i + sequenceLength(rest, i));
            const float room = limit - lines.lineWidth();
            // Longest prefix that fits (advances grow with every code point added).
            std::size_t lo = 0, hi = ends.size();
            while (lo < hi) {
              const std::size_t mid = (lo + hi + 1) / 2;
              if (lines.measure(f.run, rest.substr(0, ends[mid - 1])) <= room) lo = mid;
              else hi = mid - 1;
            }
            if (lo == 0) {
              if (!lines.lineEmpty()) {
                lines.newLine(true);
                continue;
              }
              lo = 1;
            }
            const std::string_view part = rest.substr(0, ends[lo - 1]);
            lines.append(f.run, part, part.size() == f.text.size() ? f.width : lines.measure(f.run, part), false);
            rest.remove_prefix(part.size());
            if (!rest.empty()) lines.newLine(true);
          }
        }
        break;
      }
    }
  }
  return lines.finish();
}

}  // namespace quill::gfx
