#include "engine/graphics/BuiltinArt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace quill::gfx {
namespace {

int colourDistance(Rgba a, Rgba b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

// Mean absolute channel difference of two bitmaps of the same size.
double meanDifference(const Bitmap& a, const Bitmap& b) {
  double sum = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) sum += colourDistance(a.pixels[i], b.pixels[i]);
  return sum / static_cast<double>(a.pixels.size()) / 3.0;
}

TEST(BuiltinArt, NameHashIsFixedAndSpreadsNeighbours) {
  // Pinned values: art generated today must look the same in every later build.
  EXPECT_EQ(nameHash("city/paris"), nameHash("city/paris"));
  EXPECT_EQ(nameHash("city/paris"), 327502534u);
  EXPECT_NE(nameHash("city/paris"), nameHash("city/rome"));
  EXPECT_NE(nameHash("months/01"), nameHash("months/02"));
}

TEST(BuiltinArt, ClassifiesPicturesByName) {
  const std::pair<const char*, ArtKind> cases[] = {
      {"city/paris", ArtKind::Background},   {"city/thumb/rome", ArtKind::Background}, {"months/03", ArtKind::Background},
      {"images/day", ArtKind::Background},   {"home", ArtKind::Background},            {"ui/coin", ArtKind::Coin},
      {"ui/Star_full", ArtKind::Star},       {"ui/gift", ArtKind::Gift},               {"ui/wheel", ArtKind::Wheel},
      {"ui/circle", ArtKind::Disc},          {"ui/button_blue", ArtKind::Button},      {"ui/tile", ArtKind::Tile},
      {"ui/panel", ArtKind::Panel},          {"ui/progress_fill", ArtKind::Bar},       {"white", ArtKind::White},
      {"something/else", ArtKind::Generic},
  };
  for (const auto& [name, kind] : cases) EXPECT_EQ(classifyPicture(name), kind) << name;
}

TEST(BuiltinArt, BackgroundsAreStablePerNameAndDistinctBetweenNeighbours) {
  const Bitmap paris = generateArt("city/paris", 0.5f), parisAgain = generateArt("city/paris", 0.5f);
  const Bitmap rome = generateArt("city/rome", 0.5f);
  EXPECT_EQ(paris.pixels, parisAgain.pixels);
  ASSERT_EQ(paris.width, rome.width);
  EXPECT_GT(meanDifference(paris, rome), 20.0);

  // Months step evenly around the colour wheel, so consecutive months never look alike.
  for (int m = 1; m < 12; ++m) {
    char a[16], b[16];
    std::snprintf(a, sizeof a, "months/%02d", m);
    std::snprintf(b, sizeof b, "months/%02d", m + 1);
    EXPECT_GT(colourDistance(backgroundGradient(a).top, backgroundGradient(b).top), 40) << a;
  }
  // A thumbnail takes its city's colours.
  EXPECT_EQ(backgroundGradient("city/thumb/paris").top, backgroundGradient("city/paris").top);
}

TEST(BuiltinArt, ShapesFollowTheElementAndStayInsideIt) {
  const Bitmap wide = generateArt("ui/button", 3.0f);
  EXPECT_GT(wide.width, 2 * wide.height);
  // Rounded corners: the corner pixel is transparent, the centre opaque in the accent.
  EXPECT_EQ(wide.at(0, 0).a, 0);
  EXPECT_EQ(wide.at(wide.width / 2, wide.height / 3).a, 255);

  const Bitmap coin = generateArt("ui/coin", 2.0f);  // icons stay round whatever the rectangle
  EXPECT_EQ(coin.width, coin.height);
  const Rgba centre = coin.at(coin.width / 2, coin.height / 2);
  EXPECT_EQ(centre.a, 255);
  EXPECT_GT(centre.r, centre.b);  // gold, not grey

  const Bitmap white = generateArt("white", 1.0f);
  for (const Rgba& p : white.pixels) EXPECT_EQ(p, (Rgba{255, 255, 255, 255}));
}

TEST(BuiltinArt, ColourWordsChooseTheAccent) {
  EXPECT_NE(accentFor("ui/button_blue"), accentFor("ui/button_green"));
  EXPECT_EQ(accentFor("ui/button_blue"), accentFor("ui/bar_blue"));
}

}  // namespace
}  // namespace quill::gfx
