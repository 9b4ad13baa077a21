#include "engine/graphics/DrawList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/graphics/TextLayout.h"
#include "engine/ui/RichText.h"

namespace quill::gfx {
namespace {

// Marked-up text as a label in `base` colour hands it to the drawing.
std::vector<StyledRun> runsOf(std::string_view markup, Color base = Color::white()) {
  return styledRuns(quill::parseRichText(markup, base), base);
}

// Whether p lies in one of the triangles (three points each).
bool covered(const std::vector<Point>& tris, Point p) {
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    auto side = [&](Point a, Point b) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
    const float d0 = side(tris[i], tris[i + 1]), d1 = side(tris[i + 1], tris[i + 2]), d2 = side(tris[i + 2], tris[i]);
    const bool neg = d0 < 0 || d1 < 0 || d2 < 0, pos = d0 > 0 || d1 > 0 || d2 > 0;
    if (!(neg && pos)) return true;
  }
  return false;
}

float area(const std::vector<Point>& tris) {
  float a = 0;
  for (size_t i = 0; i + 2 < tris.size(); i += 3)
    a += std::fabs((tris[i + 1].x - tris[i].x) * (tris[i + 2].y - tris[i].y) - (tris[i + 2].x - tris[i].x) * (tris[i + 1].y - tris[i].y)) / 2;
  return a;
}

TEST(Fill, LinearFillsCutFromTheirOrigin) {
  struct Case {
    FillMethod method;
    int origin;
    Point visible, hidden;
  };
  const Case cases[] = {
      {FillMethod::Horizontal, 0, {0.2f, 0.5f}, {0.8f, 0.5f}},  // from the left
      {FillMethod::Horizontal, 1, {0.8f, 0.5f}, {0.2f, 0.5f}},  // from the right
      {FillMethod::Vertical, 0, {0.5f, 0.8f}, {0.5f, 0.2f}},    // from the bottom (y down)
      {FillMethod::Vertical, 1, {0.5f, 0.2f}, {0.5f, 0.8f}},    // from the top
  };
  for (const Case& c : cases) {
    const auto tris = fillTriangles({c.method, 0.3f, c.origin, true});
    EXPECT_NEAR(area(tris), 0.3f, 1e-5f);
    EXPECT_TRUE(covered(tris, c.visible));
    EXPECT_FALSE(covered(tris, c.hidden));
  }
  EXPECT_TRUE(fillTriangles({FillMethod::Horizontal, 0.0f, 0, true}).empty());
  EXPECT_NEAR(area(fillTriangles({FillMethod::Radial360, 1.0f, 0, true})), 1.0f, 1e-5f);
}

TEST(Fill, RadialFillSweepsClockwiseFromTheTop) {
  // A quarter from the top, clockwise on screen: the upper-right quadrant.
  const auto quarter = fillTriangles({FillMethod::Radial360, 0.25f, 2, true});
  EXPECT_NEAR(area(quarter), 0.25f, 1e-5f);
  EXPECT_TRUE(covered(quarter, {0.7f, 0.3f}));
  EXPECT_FALSE(covered(quarter, {0.3f, 0.3f}));
  EXPECT_FALSE(covered(quarter, {0.7f, 0.7f}));
  // Anticlockwise: the upper-left quadrant instead.
  const auto anti = fillTriangles({FillMethod::Radial360, 0.25f, 2, false});
  EXPECT_TRUE(covered(anti, {0.3f, 0.3f}));
  EXPECT_FALSE(covered(anti, {0.7f, 0.3f}));
  // Three quarters from the bottom, clockwise: everything but the lower-right quadrant.
  const auto most = fillTriangles({FillMethod::Radial360, 0.75f, 0, true});
  EXPECT_NEAR(area(most), 0.75f, 1e-5f);
  EXPECT_TRUE(covered(most, {0.2f, 0.2f}));
  EXPECT_FALSE(covered(most, {0.8f, 0.8f}));
}

TEST(Fill, QuarterAndHalfCircleFillsTurnAboutTheirCornerOrEdge) {
  struct Case {
    Fill fill;
    float area;
    Point visible, hidden;
  };
  const Case cases[] = {
      // About the bottom-left corner, clockwise from straight up: half is the upper-left triangle.
      {{FillMethod::Radial90, 0.5f, 0, true}, 0.5f, {0.2f, 0.3f}, {0.8f, 0.7f}},
      {{FillMethod::Radial90, 0.5f, 0, false}, 0.5f, {0.8f, 0.7f}, {0.2f, 0.3f}},
      {{FillMethod::Radial90, 1.0f, 2, true}, 1.0f, {0.1f, 0.9f}, {2, 2}},
      // About the middle of the bottom edge, clockwise from the left: half is the left half.
      {{FillMethod::Radial180, 0.5f, 0, true}, 0.5f, {0.2f, 0.5f}, {0.8f, 0.5f}},
      {{FillMethod::Radial180, 0.5f, 0, false}, 0.5f, {0.8f, 0.5f}, {0.2f, 0.5f}},
      // About the middle of the top edge, clockwise from the right: a quarter (45°) is the
      // wedge down to the right edge's midpoint.
      {{FillMethod::Radial180, 0.25f, 2, true}, 0.125f, {0.9f, 0.2f}, {0.9f, 0.6f}},
  };
  for (const Case& c : cases) {
    const auto tris = fillTriangles(c.fill);
    EXPECT_NEAR(area(tris), c.area, 1e-4f) << static_cast<int>(c.fill.method) << " origin " << c.fill.origin;
    EXPECT_TRUE(covered(tris, c.visible)) << static_cast<int>(c.fill.method) << " origin " << c.fill.origin;
    EXPECT_FALSE(covered(tris, c.hidden)) << static_cast<int>(c.fill.method) << " origin " << c.fill.origin;
  }
}

TEST(DrawListTest, BatchesQuadsOfOnePictureAndKeepsDrawOrder) {
  DrawList list;
  const PictureRef tile{"ui/tile", 1};
  const std::array<Point, 4> quad{Point{0, 0}, Point{10, 0}, Point{10, 10}, Point{0, 10}};
  list.addQuad(quad, {255, 255, 255, 255}, &tile);
  list.addQuad(quad, {255, 0, 0, 255}, &tile);
  EstimateFontMetrics metrics;
  TextBox text;
  text.text = std::make_shared<const TextLayout>(layoutText(runsOf("A"), 0, {}, metrics));
  list.addText(text);
  list.addText({});  // nothing laid out: dropped
  list.addQuad(quad, {255, 255, 255, 255}, &tile);
  list.addQuad(quad, {255, 255, 255, 0}, &tile);  // invisible: dropped
  ASSERT_EQ(list.commands().size(), 3u);
  EXPECT_EQ(list.commands()[0].count, 12u);
  EXPECT_EQ(list.commands()[1].kind, DrawList::Command::Kind::Text);
  EXPECT_EQ(list.commands()[2].count, 6u);
  EXPECT_EQ(list.pictures().size(), 1u);
  EXPECT_EQ(list.vertices()[6].colour, (Rgba{255, 0, 0, 255}));
}

// The label's parsed runs reach the drawing with exact 8-bit colours; runs in the label's
// own colour carry none, so the label's colour and fades apply to them.
TEST(StyledRunsTest, CarryTheLabelsRunsInEightBitColour) {
  const Color base = Color::rgb8(10, 20, 30);
  EXPECT_EQ(runsOf("Find <color=#ff8800>ŞEHİR</color> <b>now</b>", base),
            (std::vector<StyledRun>{{"Find ", std::nullopt, false},
                                    {"ŞEHİR", Rgba{255, 136, 0, 255}, false},
                                    {" ", std::nullopt, false},
                                    {"now", std::nullopt, true}}));
  // Every colour form the markup has, down to the byte the drawing used before.
  const std::pair<const char*, Rgba> forms[] = {
      {"#11223344", {0x11, 0x22, 0x33, 0x44}}, {"#123", {0x11, 0x22, 0x33, 255}}, {"#f808", {255, 136, 0, 136}},
      {"'#ABCDEF'", Rgba::hex(0xABCDEF)},      {"orange", Rgba::hex(0xFFA500)},  {"grey", Rgba::hex(0x808080)},
      {"green", Rgba::hex(0x008000)},          {"cyan", Rgba::hex(0x00FFFF)},
  };
  for (const auto& [form, bytes] : forms) {
    const auto runs = runsOf(std::string("x<color=") + form + ">y</color>");
    ASSERT_EQ(runs.size(), 2u) << form;
    EXPECT_EQ(runs[1].colour, bytes) << form;
  }
  EXPECT_TRUE(runsOf("").empty());
}

}  // namespace
}  // namespace quill::gfx
