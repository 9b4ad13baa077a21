#include "engine/graphics/TextLayout.h"

#include <algorithm>

namespace quill::gfx {

namespace {

struct Token {
  std::string text;
  size_t run;
  enum Kind { Word, Space, Break } kind;
  float width = 0;
};

std::vector<Token> tokenize(const std::vector<StyledRun>& runs) {
  std::vector<Token> tokens;
  for (size_t r = 0; r < runs.size(); ++r) {
    const std::string& s = runs[r].text;
    size_t i = 0;
    while (i < s.size()) {
      if (s[i] == '\n') {
        tokens.push_back({"\n", r, Token::Break});
        ++i;
      } else if (s[i] == ' ') {
        size_t j = i;
        while (j < s.size() && s[j] == ' ') ++j;
        tokens.push_back({s.substr(i, j - i), r, Token::Space});
        i = j;
      } else {
        size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != '\n') ++j;
        // A word continuing across a style change stays one unit for wrapping.
        const bool glued = !tokens.empty() && tokens.back().kind == Token::Word && i == 0;
        tokens.push_back({s.substr(i, j - i), r, Token::Word});
        if (glued) tokens.back().width = -1;  // marker: no break before this token
        i = j;
      }
    }
  }
  return tokens;
}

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

std::vector<PlacedText> layoutText(const std::vector<StyledRun>& runs, float boxWidth, float boxHeight,
                                   const TextLayoutStyle& style, TextMeasurer& measurer) {
  std::vector<Token> tokens = tokenize(runs);
  std::vector<bool> glued(tokens.size(), false);
  for (size_t i = 0; i < tokens.size(); ++i) {
    glued[i] = tokens[i].width < 0;
    tokens[i].width = tokens[i].kind == Token::Break ? 0 : measurer.width(tokens[i].text, style.pixelSize, runs[tokens[i].run].bold);
  }

  // Greedy line filling; a line holds token indices.
  std::vector<std::vector<size_t>> lines(1);
  float lineWidth = 0;
  for (size_t i = 0; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    if (t.kind == Token::Break) {
      lines.emplace_back();
      lineWidth = 0;
      continue;
    }
    if (style.wrap && t.kind == Token::Word && !glued[i] && !lines.back().empty() && lineWidth + t.width > boxWidth) {
      // Move the word (and any glued continuation) to a new line; trailing spaces go.
      while (!lines.back().empty() && tokens[lines.back().back()].kind == Token::Space) lines.back().pop_back();
      lines.emplace_back();
      lineWidth = 0;
    }
    if (t.kind == Token::Space && lines.back().empty() && style.wrap && lines.size() > 1) continue;
    lines.back().push_back(i);
    lineWidth += t.width;
  }

  const float lineHeight = measurer.lineHeight(style.pixelSize, false) * style.lineSpacing;
  const float blockHeight = lineHeight * static_cast<float>(lines.size());
  const Vec2 anchor = alignmentFraction(style.alignment);
  float y = (boxHeight - blockHeight) * anchor.y;

  std::vector<PlacedText> placed;
  for (const auto& line : lines) {
    float width = 0;
    size_t end = line.size();
    while (end > 0 && tokens[line[end - 1]].kind == Token::Space) --end;  // trailing spaces do not count for alignment
    for (size_t k = 0; k < end; ++k) width += tokens[line[k]].width;
    float x = (boxWidth - width) * anchor.x;
    // Merge consecutive tokens of one run into one piece.
    for (size_t k = 0; k < end;) {
      const size_t run = tokens[line[k]].run;
      PlacedText piece{"", runs[run].colour, runs[run].bold, x, y, 0};
      while (k < end && tokens[line[k]].run == run) {
        piece.text += tokens[line[k]].text;
        piece.width += tokens[line[k]].width;
        ++k;
      }
      x += piece.width;
      placed.push_back(std::move(piece));
    }
    y += lineHeight;
  }
  return placed;
}

}  // namespace quill::gfx
