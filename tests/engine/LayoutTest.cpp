#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TextMeasurer.h"
#include "tests/engine/VecExpect.h"

namespace quill {
namespace {

struct LayoutFixture : ::testing::Test {
  Engine engine;
  Element* root = engine.createRoot("root");
  LayoutFixture() { root->setSizeDelta({1000, 1000}); }
  std::vector<Element*> children(Element* parent, int n, Vec2 size = {10, 10}) {
    std::vector<Element*> out;
    for (int i = 0; i < n; ++i) {
      Element* c = parent->createChild("c" + std::to_string(i));
      c->setSizeDelta(size);
      c->add<Image>();
      out.push_back(c);
    }
    return out;
  }
};

TEST_F(LayoutFixture, GridOfThreeColumnsFillsRowsFromTheTopLeft) {
  Element* board = root->createChild("board");
  board->setSizeDelta({400, 300});
  auto* grid = board->add<GridLayoutGroup>();
  grid->setCellSize({100, 100});
  grid->setSpacing({10, 10});
  grid->setConstraint(GridLayoutGroup::Constraint::FixedColumnCount, 3);
  auto tiles = children(board, 7);
  engine.tick(0.016f);
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    const float x = float(i % 3), y = float(i / 3);
    EXPECT_VEC2(tiles[i]->rectSize(), 100, 100);
    EXPECT_VEC2(tiles[i]->localPosition().xy(), -200 + x * 110 + 50, 150 - y * 110 - 50);
  }
  EXPECT_FLOAT_EQ(grid->contentSize(Axis::Horizontal), 320);
  EXPECT_FLOAT_EQ(grid->contentSize(Axis::Vertical), 320);

  // Centred: the 320 x 320 block sits in the middle of the 400 x 300 board.
  grid->setChildAlignment(Alignment::MiddleCenter);
  engine.tick(0.016f);
  EXPECT_VEC2(tiles[0]->localPosition().xy(), -200 + 40 + 50, 150 + 10 - 50);

  // Nothing changed: a moved tile stays where it was put.
  tiles[1]->setAnchoredPosition({0, 0});
  engine.tick(0.016f);
  EXPECT_VEC2(tiles[1]->anchoredPosition(), 0, 0);

  // Removing a tile re-flows the rest.
  tiles[0]->setActive(false);
  engine.tick(0.016f);
  EXPECT_VEC2(tiles[1]->localPosition().xy(), -110, 55);  // two rows now: 210 high, 45 from the top
  engine.destroy(tiles[1]);
  engine.tick(0.016f);
  EXPECT_VEC2(tiles[2]->localPosition().xy(), -110, 55);
}

TEST_F(LayoutFixture, HorizontalRowPlacesLettersSideBySide) {
  Element* row = root->createChild("row");
  row->setSizeDelta({600, 100});
  auto* h = row->add<HorizontalLayoutGroup>();
  h->setSpacing(10);
  h->setChildAlignment(Alignment::MiddleCenter);
  auto letters = children(row, 3, {80, 50});
  engine.tick(0.016f);
  // 3 x 80 + 2 x 10 = 260 wide, centred: starts at 170 from the left edge.
  EXPECT_VEC2(letters[0]->anchoredPosition(), 210, -50);
  EXPECT_VEC2(letters[1]->anchoredPosition(), 300, -50);
  EXPECT_VEC2(letters[2]->anchoredPosition(), 390, -50);
  EXPECT_VEC2(letters[0]->localPosition().xy(), -300 + 210, 50 - 50);

  // Controlled widths: labels take their measured width (estimate: 0.5 em per code point).
  h->setChildControlSize(true, false);
  h->setChildAlignment(Alignment::MiddleLeft);
  for (Element* l : letters) l->add<TextLabel>()->setFontSize(40);
  letters[0]->get<TextLabel>()->setText("Ş");
  letters[1]->get<TextLabel>()->setText("İĞ");
  letters[2]->get<TextLabel>()->setText("a");
  engine.tick(0.016f);
  EXPECT_VEC2(letters[0]->rectSize(), 20, 50);
  EXPECT_VEC2(letters[1]->rectSize(), 40, 50);
  EXPECT_VEC2(letters[1]->anchoredPosition(), 20 + 10 + 20, -50);
  EXPECT_FLOAT_EQ(h->contentSize(Axis::Horizontal), 20 + 40 + 20 + 20);

  // A fitter on the row sizes it to its content.
  row->add<ContentSizeFitter>()->setHorizontalFit(ContentSizeFitter::Fit::PreferredSize);
  engine.tick(0.016f);
  EXPECT_VEC2(row->rectSize(), 100, 100);
  letters[2]->get<TextLabel>()->setText("abc");
  engine.tick(0.016f);
  EXPECT_VEC2(row->rectSize(), 140, 100);
}

TEST_F(LayoutFixture, ForceExpandSharesTheSurplus) {
  Element* row = root->createChild("row");
  row->setSizeDelta({300, 100});
  auto* h = row->add<HorizontalLayoutGroup>();
  h->setPadding({10, 10, 0, 0});
  h->setChildControlSize(true, true);
  h->setChildForceExpand(true, true);
  auto cells = children(row, 2);
  engine.tick(0.016f);
  EXPECT_VEC2(cells[0]->rectSize(), 140, 100);
  EXPECT_VEC2(cells[1]->anchoredPosition(), 150 + 70, -50);
}

TEST_F(LayoutFixture, VerticalColumnStacksFromTheTop) {
  Element* col = root->createChild("col");
  col->setSizeDelta({100, 500});
  auto* v = col->add<VerticalLayoutGroup>();
  v->setSpacing(5);
  v->setPadding({0, 0, 20, 0});
  auto items = children(col, 3, {100, 40});
  items[1]->setActive(false);
  engine.tick(0.016f);
  EXPECT_VEC2(items[0]->anchoredPosition(), 50, -20 - 20);
  EXPECT_VEC2(items[2]->anchoredPosition(), 50, -20 - 45 - 20);
  EXPECT_FLOAT_EQ(v->contentSize(Axis::Vertical), 20 + 40 + 5 + 40);
}

class FixedMeasurer : public TextMeasurer {
 public:
  Vec2 preferredSize(const TextLabel&, float) const override { return {123, 45}; }
};

TEST_F(LayoutFixture, TextFitterUsesThePluggableMeasurer) {
  engine.setTextMeasurer(std::make_unique<FixedMeasurer>());
  Element* label = root->createChild("label");
  label->add<TextLabel>()->setText("anything");
  auto* fit = label->add<ContentSizeFitter>();
  fit->setHorizontalFit(ContentSizeFitter::Fit::PreferredSize);
  fit->setVerticalFit(ContentSizeFitter::Fit::PreferredSize);
  engine.rebuildLayout(*label);
  EXPECT_VEC2(label->rectSize(), 123, 45);
}

// A change travels up through every layout controller that depends on it: a label in a
// row in a fitted column widens the label, the row and the panel.
TEST_F(LayoutFixture, TextChangeResizesEveryControllerAbove) {
  Element* panel = root->createChild("panel");
  auto* column = panel->add<VerticalLayoutGroup>();
  column->setChildControlSize(true, true);
  auto* panelFit = panel->add<ContentSizeFitter>();
  panelFit->setHorizontalFit(ContentSizeFitter::Fit::PreferredSize);
  panelFit->setVerticalFit(ContentSizeFitter::Fit::PreferredSize);
  Element* row = panel->createChild("row");
  row->add<HorizontalLayoutGroup>()->setChildControlSize(true, true);
  Element* coins = row->createChild("coins");
  auto* label = coins->add<TextLabel>();
  label->setText("Coins: 5");  // estimate: 20 units a code point, 48 a line
  engine.tick(0.016f);
  EXPECT_VEC2(coins->rectSize(), 160, 48);
  EXPECT_VEC2(panel->rectSize(), 160, 48);

  label->setText("Coins: 12345");
  engine.tick(0.016f);
  EXPECT_VEC2(coins->rectSize(), 240, 48);
  EXPECT_VEC2(row->rectSize(), 240, 48);
  EXPECT_VEC2(panel->rectSize(), 240, 48);
}

// A size change reaches what lies beneath: a wrapped label stretched across the canvas
// re-fits its height when the canvas narrows (and widens again).
TEST_F(LayoutFixture, StretchedWrappedLabelRefitsWhenTheCanvasResizes) {
  engine.setScreenSize(1000, 2340);
  Element* canvasRoot = engine.createRoot("Canvas");
  canvasRoot->add<Canvas>();
  Element* e = canvasRoot->createChild("label");
  e->setAnchors({0, 0.5f}, {1, 0.5f});
  e->setSizeDelta({0, 10});
  auto* label = e->add<TextLabel>();
  label->setText(std::string(40, 'a'));  // 800 units unwrapped
  e->add<ContentSizeFitter>()->setVerticalFit(ContentSizeFitter::Fit::PreferredSize);
  engine.tick(0.016f);
  EXPECT_VEC2(e->rectSize(), 1000, 48);
  engine.setScreenSize(500, 2340);
  engine.tick(0.016f);
  EXPECT_VEC2(e->rectSize(), 500, 96);
  engine.setScreenSize(1000, 2340);
  engine.tick(0.016f);
  EXPECT_VEC2(e->rectSize(), 1000, 48);
}

// A fitter under a group that sets its width settles in the same frame: the wrapped
// label takes the height of the width the group gave it.
TEST_F(LayoutFixture, FitterInsideAWidthControllingGroupSettles) {
  Element* col = root->createChild("col");
  col->setSizeDelta({400, 800});
  col->add<VerticalLayoutGroup>()->setChildControlSize(true, false);
  Element* e = col->createChild("label");
  e->setSizeDelta({1000, 10});
  e->add<TextLabel>()->setText(std::string(30, 'a'));  // 600 units: two lines at 400
  e->add<ContentSizeFitter>()->setVerticalFit(ContentSizeFitter::Fit::PreferredSize);
  engine.tick(0.016f);
  EXPECT_VEC2(e->rectSize(), 400, 96);
  EXPECT_VEC2(e->anchoredPosition(), 200, -48);
  e->get<TextLabel>()->setText(std::string(50, 'a'));  // three lines
  engine.tick(0.016f);
  EXPECT_VEC2(e->rectSize(), 400, 144);
  EXPECT_VEC2(e->anchoredPosition(), 200, -72);
}

// A flexible grid reports the rows its width really holds, as its layout places them.
TEST_F(LayoutFixture, FlexibleGridPreferredHeightFollowsItsColumns) {
  Element* board = root->createChild("board");
  board->setSizeDelta({520, 100});
  auto* grid = board->add<GridLayoutGroup>();
  grid->setCellSize({100, 100});
  board->add<ContentSizeFitter>()->setVerticalFit(ContentSizeFitter::Fit::PreferredSize);
  auto cells = children(board, 10);
  engine.tick(0.016f);
  EXPECT_FLOAT_EQ(grid->contentSize(Axis::Vertical), 200);  // 5 columns, 2 rows
  EXPECT_VEC2(board->rectSize(), 520, 200);
  EXPECT_FLOAT_EQ(cells[4]->anchoredPosition().y, cells[0]->anchoredPosition().y);
  EXPECT_FLOAT_EQ(cells[5]->anchoredPosition().y, cells[0]->anchoredPosition().y - 100);
  grid->setSpacing({10, 10});  // 4 columns of 110: 3 rows
  engine.tick(0.016f);
  EXPECT_VEC2(board->rectSize(), 520, 320);
}

TEST(RichTextTest, ColourTagsSplitTheTextIntoRuns) {
  const Color base{0, 0, 0, 1};
  const auto runs = parseRichText("Find <color=#ff0000>ŞEHİR</color> and <color=#00ff0080>more</color>!", base);
  ASSERT_EQ(runs.size(), 5u);
  EXPECT_EQ(runs[0], (TextRun{"Find ", base}));
  EXPECT_EQ(runs[1].text, "ŞEHİR");
  EXPECT_EQ(runs[1].color, (Color{1, 0, 0, 1}));
  EXPECT_NEAR(runs[3].color.a, 128.f / 255.f, 1e-6);
  EXPECT_EQ(runs[4].text, "!");
  EXPECT_EQ(runs[4].color, base);
}

TEST(RichTextTest, NestingStylesAndMalformedTags) {
  const Color base = Color::white();
  auto runs = parseRichText("<b>a<color=red>b<i>c</i></color></b>", base);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_TRUE(runs[0].bold);
  EXPECT_EQ(runs[1].color, (Color{1, 0, 0, 1}));
  EXPECT_TRUE(runs[2].italic && runs[2].bold);
  // Unknown, unclosed or unmatched markup stays literal.
  EXPECT_EQ(stripRichText("a < b </color> <color=#12>x <foo>"), "a < b </color> <color=#12>x <foo>");
  EXPECT_EQ(stripRichText("<size=50>big</size> <color=\"#ffffff\">w</color>"), "big w");
  EXPECT_FALSE(parseColor("#ggg000"));
  EXPECT_FALSE(parseColor("#12345"));
  EXPECT_EQ(parseColor("#f008"), (Color{1, 0, 0, 136.f / 255.f}));
}

// The one parser for labels and their drawing: bold and colour runs, nesting, every colour
// form, and markup that does not parse shown as the player typed it.
TEST(RichTextTest, BoldColourRunsAndLiteralMarkup) {
  const Color base{0, 0, 0, 1};
  EXPECT_EQ(parseRichText("Find <color=#ff8800>ŞEHİR</color> <b>now</b>", base),
            (std::vector<TextRun>{{"Find ", base}, {"ŞEHİR", Color::rgb8(255, 136, 0)}, {" ", base}, {"now", base, true}}));
  EXPECT_EQ(parseRichText("<b><b>x</b>y</b>z<color=red><color=#00f>u</color>v</color>", base),
            (std::vector<TextRun>{{"xy", base, true}, {"z", base}, {"u", {0, 0, 1, 1}}, {"v", {1, 0, 0, 1}}}));

  // Each form to the 8-bit channels the drawing gets (rounded to the nearest byte).
  const std::pair<const char*, std::array<long, 4>> colours[] = {
      {"#11223344", {0x11, 0x22, 0x33, 0x44}}, {"#1a2B3c", {0x1A, 0x2B, 0x3C, 255}}, {"#123", {0x11, 0x22, 0x33, 255}},
      {"#1234", {0x11, 0x22, 0x33, 0x44}},     {"green", {0, 128, 0, 255}},          {"grey", {128, 128, 128, 255}},
      {"orange", {255, 165, 0, 255}},
  };
  for (const auto& [text, bytes] : colours) {
    const auto parsed = parseColor(text);
    ASSERT_TRUE(parsed) << text;
    const std::array<long, 4> got{std::lround(parsed->r * 255), std::lround(parsed->g * 255),
                                  std::lround(parsed->b * 255), std::lround(parsed->a * 255)};
    EXPECT_EQ(got, bytes) << text;
  }
  for (const char* bad : {"", "#", "#12", "#1234567", "#12345g", "Red", "reddish", "'#fff'"})
    EXPECT_FALSE(parseColor(bad)) << bad;

  for (const char* literal : {"a <color=#zz>b</color>", "</b>x", "<b=1>x", "<b >x</b>", "<color>x", "<color=>x",
                              "<size=0>x", "<size=-2>x", "<size=1.5>x", "<B>x", "x<b", "</i=2>", "<color= red>x"})
    EXPECT_EQ(parseRichText(literal, base), (std::vector<TextRun>{{literal, base}})) << literal;
  // A stray '<' stays text and the tag right after it still applies.
  EXPECT_EQ(parseRichText("a<<b>c</b>", base), (std::vector<TextRun>{{"a<", base}, {"c", base, true}}));
  EXPECT_TRUE(parseRichText("", base).empty());
  EXPECT_TRUE(parseRichText("<b></b>", base).empty());
}

}  // namespace
}  // namespace quill
