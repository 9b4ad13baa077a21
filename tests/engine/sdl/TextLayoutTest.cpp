// Text layout and the typesetter, with metrics simple enough to predict: the one layout
// that labels are measured and drawn from.
#include "engine/graphics/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/graphics/Typesetter.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLabel.h"

namespace quill::gfx {
namespace {

std::vector<StyledRun> runsOf(std::string_view markup, Color base = Color::white()) {
  return styledRuns(quill::parseRichText(markup, base), base);
}

// Every code point a quarter em (10 units at size 40), bold ones a third wider; lines half
// an em (20 units), baseline 0.4 em (16 units) below a line's top.
class FixedMetrics : public FontMetrics {
 public:
  float width(std::string_view s, bool bold) override {
    float n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    ++calls;
    return n * (bold ? 1.0f / 3 : 0.25f);
  }
  Line line(bool) override { return {0.5f, 0.4f}; }
  int calls = 0;
};

TextStyle size40() { return {}; }

// Lines of the layout as text, pieces joined.
std::vector<std::string> linesOf(const TextLayout& layout) {
  std::vector<std::string> lines(layout.lineCount());
  for (const auto& p : layout.pieces) lines[p.line] += p.text;
  return lines;
}

TEST(TextLayoutTest, WrapsWordsAndAligns) {
  FixedMetrics m;
  const TextLayout wrapped = layoutText(runsOf("aaa bbb ccc"), 75, size40(), m);
  // "aaa bbb" is 70 wide: fits; "ccc" wraps.
  ASSERT_EQ(wrapped.pieces.size(), 2u);
  EXPECT_EQ(linesOf(wrapped), (std::vector<std::string>{"aaa bbb", "ccc"}));
  EXPECT_FLOAT_EQ(wrapped.width(), 70);
  EXPECT_FLOAT_EQ(wrapped.height(), 40);
  auto at = wrapped.place(wrapped.pieces[0], 75, 100, Alignment::MiddleCenter);
  EXPECT_FLOAT_EQ(at.x, 2.5f);
  EXPECT_FLOAT_EQ(at.baseline, 30 + 16);
  at = wrapped.place(wrapped.pieces[1], 75, 100, Alignment::MiddleCenter);
  EXPECT_FLOAT_EQ(at.x, 22.5f);
  EXPECT_FLOAT_EQ(at.baseline, 50 + 16);

  const TextLayout lines = layoutText(runsOf("ab\ncd <color=red>e</color>"), 0, size40(), m);
  ASSERT_EQ(lines.pieces.size(), 3u);
  EXPECT_EQ(lines.pieces[1].text, "cd ");
  EXPECT_FLOAT_EQ(lines.place(lines.pieces[0], 100, 100, Alignment::UpperRight).x, 80);
  EXPECT_FLOAT_EQ(lines.place(lines.pieces[1], 100, 100, Alignment::UpperRight).x, 60);
  EXPECT_FLOAT_EQ(lines.place(lines.pieces[1], 100, 100, Alignment::UpperRight).baseline, 20 + 16);
  EXPECT_FLOAT_EQ(lines.place(lines.pieces[2], 100, 100, Alignment::UpperRight).x, 90);
  EXPECT_TRUE(lines.pieces[2].colour.has_value());

  // Line spacing adds room shared above and below the glyphs.
  TextStyle spaced;
  spaced.lineSpacing = 1.5f;
  const TextLayout loose = layoutText(runsOf("a"), 0, spaced, m);
  EXPECT_FLOAT_EQ(loose.height(), 30);
  EXPECT_FLOAT_EQ(loose.place(loose.pieces[0], 10, 30, Alignment::UpperLeft).baseline, 5 + 16);
}

// Line breaks, line counts and words that do not fit, each against the same text
// laid out by hand: what wraps where, and how many lines there are.
TEST(TextLayoutTest, BreaksLinesWhereTheTextSays) {
  FixedMetrics m;
  const struct {
    const char* markup;
    float wrap;
    std::vector<std::string> lines;
  } cases[] = {
      // A colour tag inside a word does not change where it breaks.
      {"aaa bbbb", 75, {"aaa", "bbbb"}},
      {"aaa bb<color=red>b</color>b", 75, {"aaa", "bbbb"}},
      {"aaa <b>b</b>bbb", 75, {"aaa", "bbbb"}},
      {"a<color=red>a</color>a bbb", 75, {"aaa bbb"}},
      // Every newline starts a line, a trailing one too; empty text is one line.
      {"ab\n", 0, {"ab", ""}},
      {"\n\n", 0, {"", "", ""}},
      {"", 0, {""}},
      // A word wider than the line breaks between code points (never inside one).
      {"abcdefghij", 35, {"abc", "def", "ghi", "j"}},
      {"xy ÇĞİÖŞÜçğış", 35, {"xy", "ÇĞİ", "ÖŞÜ", "çğı", "ş"}},
      {"ab<color=red>cdef</color>", 35, {"abc", "def"}},
      {"abcdef", 5, {"a", "b", "c", "d", "e", "f"}},
      // Spaces that end a wrapped line go; those after a newline stay.
      {"aaa    bbb", 45, {"aaa", "bbb"}},
      {"aa\n  bb", 100, {"aa", "  bb"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.markup);
    const TextLayout layout = layoutText(runsOf(c.markup), c.wrap, size40(), m);
    EXPECT_EQ(linesOf(layout), c.lines);
    EXPECT_FLOAT_EQ(layout.height(), 20.0f * static_cast<float>(c.lines.size()));
    if (c.wrap >= 10) {  // one code point is 10 wide
      for (float w : layout.lineWidths) EXPECT_LE(w, c.wrap);
    }
  }
}

// The typesetter lays out a label once per content: measuring and drawing share the
// layout, the face follows the font name for both, and colours stay out of the layout.
class TypesetterTest : public ::testing::Test {
 protected:
  Engine engine;
  FixedMetrics metrics;
  Typesetter typesetter{metrics, 8};
  TextLabel* label(const std::string& text) {
    auto* l = engine.createRoot("label")->add<TextLabel>();
    l->setText(text);
    return l;
  }
};

TEST_F(TypesetterTest, BoldFontIsMeasuredAndDrawnBold) {
  for (const auto& [font, bold] : std::vector<std::pair<std::string, bool>>{
           {"", false}, {"NotoSans-Bold", true}, {"fonts/BOLD", true}, {"Bolt", false}, {"semibold", true}}) {
    SCOPED_TRACE(font);
    EXPECT_EQ(isBoldFont(font), bold);
  }
  TextLabel* l = label("Seviye <color=#ff0000>Tamam</color>");
  const float regular = typesetter.preferredSize(*l, 0).x;
  l->setFont("NotoSans-Bold");
  const Vec2 bold = typesetter.preferredSize(*l, 0);
  EXPECT_NEAR(bold.x, regular * 4 / 3, 1e-3f);
  const auto drawn = typesetter.layout(*l, bold.x);
  EXPECT_EQ(drawn->lineCount(), 1u);
  for (const auto& piece : drawn->pieces) EXPECT_TRUE(piece.bold);
}

TEST_F(TypesetterTest, LaysOutOncePerContentAndStaysBounded) {
  TextLabel* l = label("Coins: 5");
  l->setColor({1, 0, 0, 1});
  const auto first = typesetter.layout(*l, 0);
  EXPECT_FALSE(first->pieces[0].colour.has_value());  // the label's colour, whatever it is
  const int calls = metrics.calls;
  for (int frame = 0; frame < 50; ++frame) {
    EXPECT_EQ(typesetter.layout(*l, 0), first);
    typesetter.preferredSize(*l, 0);
    l->setColor({1, 0, 0, static_cast<float>(frame) / 50});  // a fade
    l->setAlignment(Alignment::UpperLeft);
  }
  EXPECT_EQ(typesetter.layoutsMade(), 1u);
  EXPECT_EQ(metrics.calls, calls);
  const auto wrapped = typesetter.layout(*l, 25);
  EXPECT_EQ(typesetter.layout(*l, 0), first);  // both widths kept
  EXPECT_EQ(typesetter.layout(*l, 25), wrapped);
  l->setText("Coins: 12345");
  EXPECT_NE(typesetter.layout(*l, 0), first);
  EXPECT_FLOAT_EQ(typesetter.preferredSize(*l, 0).x, 120);

  for (int i = 0; i < 100; ++i) typesetter.layout(*label("label " + std::to_string(i)), 0);
  EXPECT_LE(typesetter.cachedLabels(), 8u);
}

}  // namespace
}  // namespace quill::gfx
