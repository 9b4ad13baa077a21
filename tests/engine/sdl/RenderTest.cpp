// Draws small lists offscreen with SDL's software renderer and checks the pixels that matter.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/sdl/SdlDisplay.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/ui/RichText.h"
#include "game/input/UILine.h"

namespace quill::sdl {
namespace {

using gfx::Point;
using gfx::Rgba;

class RenderTest : public ::testing::Test {
 protected:
  RenderTest() : display({.offscreen = true, .width = 200, .height = 400}), assets(assetRoot()), renderer(display.renderer(), assets) {}
  ~RenderTest() override {
    if (pixels) SDL_FreeSurface(pixels);
    std::filesystem::remove_all(assetRoot());
  }

  static std::filesystem::path assetRoot() {
    const auto root = std::filesystem::temp_directory_path() / ("quill_render_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "ui");
    return root;
  }

  void draw(const gfx::DrawList& list) {
    display.clear();
    renderer.draw(list, 1.0f);
    if (pixels) SDL_FreeSurface(pixels);
    pixels = display.readPixels();
  }
  Rgba at(int x, int y) const {
    const auto* row = static_cast<const std::uint8_t*>(pixels->pixels) + y * pixels->pitch;
    return {row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
  }
  static bool dark(Rgba c) { return c.r < 8 && c.g < 8 && c.b < 8; }
  static std::array<Point, 4> box(float x, float y, float w, float h) {
    return {Point{x, y}, Point{x + w, y}, Point{x + w, y + h}, Point{x, y + h}};
  }
  int litPixels(int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += !dark(at(x, y));
    return n;
  }

  SdlDisplay display;
  AssetStore assets;
  SdlRenderer renderer;
  SDL_Surface* pixels = nullptr;
};

TEST_F(RenderTest, TintedImageLandsInItsRectangle) {
  gfx::DrawList list;
  const gfx::PictureRef white{"white", 1};
  list.addQuad(box(20, 40, 60, 30), Rgba{200, 40, 10, 255}, &white);
  draw(list);
  const Rgba inside = at(50, 55);
  EXPECT_NEAR(inside.r, 200, 2);
  EXPECT_NEAR(inside.g, 40, 2);
  EXPECT_NEAR(inside.b, 10, 2);
  EXPECT_TRUE(dark(at(10, 55)));
  EXPECT_TRUE(dark(at(50, 80)));
  EXPECT_EQ(litPixels(0, 0, 200, 400), litPixels(20, 40, 80, 70));
}

TEST_F(RenderTest, PictureFileReplacesBuiltInArt) {
  SDL_Surface* blue = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(blue, nullptr, SDL_MapRGBA(blue->format, 0, 0, 255, 255));
  ASSERT_EQ(IMG_SavePNG(blue, (assetRoot() / "ui" / "tile_file.png").string().c_str()), 0);
  SDL_FreeSurface(blue);
  gfx::DrawList list;
  const gfx::PictureRef file{"ui/tile_file", 1}, builtIn{"ui/tile", 1};
  list.addQuad(box(0, 0, 100, 100), Rgba{255, 255, 255, 255}, &file);
  list.addQuad(box(100, 0, 100, 100), Rgba{255, 255, 255, 255}, &builtIn);
  draw(list);
  EXPECT_EQ(at(10, 10), (Rgba{0, 0, 255, 255}));  // the file's blue, even in the corner
  const Rgba tile = at(150, 40);
  EXPECT_GT(tile.r, 200);  // the built-in white tile …
  EXPECT_TRUE(dark(at(101, 1)));  // … with rounded corners
}

TEST_F(RenderTest, FillAmountCutsTheImage) {
  gfx::DrawList list;
  const gfx::PictureRef white{"white", 1};
  const gfx::Fill half{gfx::FillMethod::Horizontal, 0.5f, 0, true};
  list.addQuad(box(0, 0, 200, 100), Rgba{255, 255, 255, 255}, &white, &half);
  const gfx::Fill quarter{gfx::FillMethod::Radial360, 0.25f, 2, true};
  list.addQuad(box(0, 200, 200, 200), Rgba{255, 255, 255, 255}, &white, &quarter);
  draw(list);
  EXPECT_FALSE(dark(at(50, 50)));
  EXPECT_TRUE(dark(at(150, 50)));
  EXPECT_FALSE(dark(at(150, 250)));  // upper-right quadrant of the radial fill
  EXPECT_TRUE(dark(at(50, 250)));
  EXPECT_TRUE(dark(at(150, 350)));
}

// A text box laid out with the renderer's own fonts, as the scene drawer makes one.
gfx::TextBox laidOut(SdlText& fonts, std::string_view markup, float fontSize, Color base, float x, float y, float w, float h) {
  gfx::TextStyle style;
  style.fontSize = fontSize;
  gfx::TextBox box;
  box.text = std::make_shared<const gfx::TextLayout>(gfx::layoutText(gfx::styledRuns(parseRichText(markup, base), base), w, style, fonts));
  box.colour = gfx::Rgba::fromFloats(base.r, base.g, base.b, base.a);
  box.x = x, box.y = y, box.width = w, box.height = h;
  return box;
}

TEST_F(RenderTest, TextPixelsStayInsideTheirRectangleAndTakeTheColour) {
  gfx::DrawList list;
  list.addText(laidOut(renderer.text(), "Ş<color=#00ff00>İ</color>", 40, {1, 0, 0, 1}, 40, 100, 120, 60));
  draw(list);
  const int inside = litPixels(40, 100, 160, 160);
  EXPECT_GT(inside, 100);
  EXPECT_EQ(litPixels(0, 0, 200, 400), inside);
  // Centred: the left glyph is red, the right one green.
  int red = 0, green = 0;
  for (int y = 100; y < 160; ++y)
    for (int x = 40; x < 160; ++x) {
      const Rgba c = at(x, y);
      if (x < 100 && c.r > 150 && c.g < 60) ++red;
      if (x >= 100 && c.g > 150 && c.r < 60) ++green;
    }
  EXPECT_GT(red, 20);
  EXPECT_GT(green, 20);
}

// A laid-out text keeps its textures while it is drawn, whatever its colour, and loses
// them once it is gone or no longer drawn.
TEST_F(RenderTest, TextTexturesLiveWithTheirLayout) {
  gfx::TextBox text = laidOut(renderer.text(), "Merhaba <color=#ff0000>dünya</color>", 40, Color::white(), 0, 0, 200, 100);
  gfx::DrawList list;
  list.addText(text);
  draw(list);
  EXPECT_EQ(renderer.text().cachedPieces(), 2u);
  text.colour = {0, 0, 255, 128};  // another colour and opacity: the same textures
  gfx::DrawList recoloured;
  recoloured.addText(text);
  draw(recoloured);
  EXPECT_EQ(renderer.text().cachedPieces(), 2u);
  for (int frame = 0; frame < 200; ++frame) draw(gfx::DrawList{});
  EXPECT_EQ(renderer.text().cachedPieces(), 0u);  // not drawn for a while

  draw(recoloured);
  EXPECT_EQ(renderer.text().cachedPieces(), 2u);
  text.text.reset();
  list.clear();
  recoloured.clear();
  draw(recoloured);
  EXPECT_EQ(renderer.text().cachedPieces(), 0u);  // its layout is gone
}

TEST_F(RenderTest, CharactersMissingFromTheMainFontComeFromFallbacks) {
  SdlText withFallbacks(display.renderer());
  FontFiles mainOnly;
  mainOnly.fallbacks.clear();
  SdlText withoutFallbacks(display.renderer(), mainOnly);
  // Noto Sans has no arrows or stars; without fallbacks they are the same missing-glyph box.
  EXPECT_EQ(withoutFallbacks.width("→", false), withoutFallbacks.width("★", false));
  EXPECT_NE(withFallbacks.width("→", false), withFallbacks.width("★", false));
  // Mixed text is the sum of its faces' pieces, and plain Turkish text is untouched.
  const float mixed = withFallbacks.width("Ş★Ş", true);
  EXPECT_NEAR(mixed, 2 * withFallbacks.width("Ş", true) + withFallbacks.width("★", true), 0.01f);
  EXPECT_EQ(withFallbacks.width("Çğİöşü", false), withoutFallbacks.width("Çğİöşü", false));
  const SdlText::Piece piece = withFallbacks.renderPiece("A→B", 40, false);
  ASSERT_NE(piece.texture, nullptr);
  EXPECT_NEAR(static_cast<float>(piece.width), withFallbacks.width("A→B", false) * 40, 2.0f);
  SDL_DestroyTexture(piece.texture);
}

TEST_F(RenderTest, HalfTransparentColourBlends) {
  gfx::DrawList list;
  list.addTriangles({{0, 0}, {200, 0}, {200, 400}, {0, 0}, {200, 400}, {0, 400}}, Rgba{255, 255, 255, 255});
  list.addQuad(box(50, 50, 100, 100), Rgba{0, 0, 0, 128});
  draw(list);
  EXPECT_NEAR(at(100, 100).r, 127, 3);
  EXPECT_EQ(at(10, 10).r, 255);
}

TEST_F(RenderTest, LineIsDrawnThroughItsPoints) {
  const std::vector<game::LinePoint> points{{20, 300}, {100, 200}, {180, 300}};
  gfx::DrawList list;
  list.addTriangles(game::lineMesh(points, {8, 8, false}), Rgba{118, 183, 29, 255});
  draw(list);
  for (const auto& p : points) EXPECT_EQ(at(static_cast<int>(p.x), static_cast<int>(p.y)), (Rgba{118, 183, 29, 255}));
  EXPECT_EQ(at(60, 250), (Rgba{118, 183, 29, 255}));  // midway along the first segment
  EXPECT_TRUE(dark(at(100, 260)));                     // inside the bend, off the stroke
  EXPECT_TRUE(dark(at(100, 180)));
}

// Round and square built-in art is one texture whatever the element's shape (a coin
// flipped on x), and generated art is bounded however many names are drawn.
TEST_F(RenderTest, BuiltInArtTexturesAreSharedAndBounded) {
  SdlPictures& pictures = renderer.pictures();
  for (int i = 1; i <= 25; ++i) ASSERT_NE(pictures.texture({"ui/coin", static_cast<float>(i) / 25}), nullptr);
  EXPECT_EQ(pictures.size(), 1u);
  for (int i = 0; i < 300; ++i) ASSERT_NE(pictures.texture({"ui/card_" + std::to_string(i), 0.5f}), nullptr);
  EXPECT_LE(pictures.size(), SdlPictures::kMaxGenerated);
  EXPECT_NE(pictures.texture({"ui/coin", 1}), nullptr);
}

}  // namespace
}  // namespace quill::sdl
