// Pictures made at the size they show at, and the packs the build bakes them into.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/ClipPack.h"
#include "engine/audio/Synth.h"
#include "engine/graphics/ArtPack.h"
#include "engine/graphics/Bitmap.h"
#include "engine/graphics/BuiltinArt.h"

namespace quill::gfx {
namespace {

TEST(ResampleTest, ShrinkingAveragesAndKeepsEdgesFromDarkening) {
  // A white disc on transparent black: averaged by alpha, the edge stays white, only fainter.
  Bitmap disc(64, 64, {0, 0, 0, 0});
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      if (std::hypot(x - 31.5f, y - 31.5f) < 24) disc.at(x, y) = {255, 255, 255, 255};
  Bitmap small;
  resample(disc, 16, 16, small);
  ASSERT_EQ(small.width, 16);
  ASSERT_EQ(small.height, 16);
  EXPECT_EQ(small.at(8, 8), (Rgba{255, 255, 255, 255}));
  EXPECT_EQ(small.at(0, 0).a, 0);
  int edges = 0;
  for (const Rgba& p : small.pixels)
    if (p.a > 0 && p.a < 255) {
      ++edges;
      EXPECT_EQ(p.r, 255);  // coverage, not grey
    }
  EXPECT_GT(edges, 8);
  // Half-covered pixels come out half transparent: 2 x 2 blocks of one opaque pixel in four.
  Bitmap checker(4, 4, {0, 0, 0, 0});
  checker.at(0, 0) = checker.at(2, 0) = checker.at(0, 2) = checker.at(2, 2) = {200, 100, 50, 255};
  resample(checker, 2, 2, small);
  for (const Rgba& p : small.pixels) EXPECT_EQ(p, (Rgba{200, 100, 50, 64}));
}

TEST(ResampleTest, GrowingInterpolatesBetweenSourcePixels) {
  Bitmap ramp(2, 1);
  ramp.at(0, 0) = {0, 0, 0, 255};
  ramp.at(1, 0) = {200, 100, 0, 255};
  Bitmap wide;
  resample(ramp, 8, 4, wide);
  EXPECT_EQ(wide.at(0, 0), (Rgba{0, 0, 0, 255}));    // the ends hold their colours
  EXPECT_EQ(wide.at(7, 3), (Rgba{200, 100, 0, 255}));
  for (int x = 1; x < 8; ++x) EXPECT_GE(wide.at(x, 1).r, wide.at(x - 1, 1).r);  // and rise between them
  EXPECT_NEAR(wide.at(4, 2).r, 125, 2);
  // Reused output storage: a second call at the same size gives the same pixels.
  Bitmap again = wide;
  resample(ramp, 8, 4, wide);
  EXPECT_EQ(again.pixels, wide.pixels);
}

TEST(ArtPackTest, PicturesAndClipsComeBackAsMade) {
  const Bitmap coin = generateArt("coin", 1.0f, 32);
  const auto back = decodeArt(encodeArt(coin));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, coin.width);
  EXPECT_EQ(back->pixels, coin.pixels);
  EXPECT_FALSE(decodeArt(std::vector<std::uint8_t>(7, 0)));
  EXPECT_EQ(packedArtName("icons/close", -3), "icons/close#-3");
  EXPECT_EQ(pictureBucket("coin", 3.0f), 0);  // keeps its own proportions
  EXPECT_EQ(pictureBucket("button_green", 3.5f), aspectBucket(3.5f));

  const audio::Samples click = audio::synth::forClipName("sounds/buttonSound");
  const auto clip = audio::decodeClip(audio::encodeClip(click));
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->sampleRate, click.sampleRate);
  EXPECT_EQ(clip->data, click.data);
}

// What the build baked is what the painters and the synthesiser make (when this build has
// its packs; a build without them makes everything at run time).
TEST(ArtPackTest, TheBuildsPacksHoldWhatWouldBeMade) {
  if (!bakedArt() || !audio::bakedClips()) GTEST_SKIP() << "no packs baked for this build";
  const int bucket = pictureBucket("home_background", 540.0f / 1170.0f);
  ASSERT_TRUE(bakedArt()->find(packedArtName("home_background", bucket)));
  EXPECT_EQ(bakedOrPainted("home_background", bucket).pixels, generateArt("home_background", bucketAspect(bucket)).pixels);
  EXPECT_EQ(bakedOrPainted("icons/settings", 0).pixels, generateArt("icons/settings", 1.0f).pixels);
  ASSERT_TRUE(audio::bakedClips()->find("sounds/gamePageBackgroundSound"));
  EXPECT_EQ(audio::bakedOrSynthesised("sounds/gamePageBackgroundSound").data,
            audio::synth::forClipName("sounds/gamePageBackgroundSound").data);
}

}  // namespace
}  // namespace quill::gfx
