// The scene tree drawn through the scene drawer and the SDL renderer, offscreen.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/graphics/SceneDrawer.h"
#include "engine/sdl/SdlDisplay.h"
#include "engine/sdl/SdlLayoutMeasurer.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleEffect.h"
#include "engine/ui/TextLabel.h"
#include "game/input/UILine.h"

namespace quill::sdl {
namespace {

using gfx::Rgba;

class SceneDrawTest : public ::testing::Test {
 protected:
  SceneDrawTest() : display({.offscreen = true, .width = 200, .height = 400}), renderer(display.renderer(), assets) {
    engine.setScreenSize(200, 400);
    engine.setTextMeasurer(std::make_unique<SdlLayoutMeasurer>(renderer.text()));
    root = engine.createRoot("Canvas");
    root->add<Canvas>()->setReferenceHeight(400);  // one canvas unit per pixel
    drawer.setPictureAspect([this](const std::string& name) { return renderer.pictures().aspect(name); });
  }
  ~SceneDrawTest() override {
    engine.setTextMeasurer(nullptr);
    if (pixels) SDL_FreeSurface(pixels);
  }

  // An element centred at (x, y) from the canvas centre (y up), of the given size.
  Element* at(Element* parent, float x, float y, float w, float h) {
    Element* e = parent->createChild("E");
    e->setRect({0.5f, 0.5f}, {0.5f, 0.5f}, {x, y}, {w, h});
    return e;
  }
  Image* white(Element* e, Color tint = Color::white()) {
    auto* image = e->add<Image>();
    image->setSprite("white");
    image->setColor(tint);
    return image;
  }
  void draw() {
    engine.tick(1.0f / 60);
    drawer.build(engine, list);
    display.clear();
    renderer.draw(list, 1.0f);
    if (pixels) SDL_FreeSurface(pixels);
    pixels = display.readPixels();
  }
  // Pixel at (x, y) from the top-left corner.
  Rgba px(int x, int y) const {
    const auto* row = static_cast<const std::uint8_t*>(pixels->pixels) + y * pixels->pitch;
    return {row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
  }
  static bool dark(Rgba c) { return c.r < 8 && c.g < 8 && c.b < 8; }

  Engine engine;
  SdlDisplay display;
  AssetStore assets;
  SdlRenderer renderer;
  gfx::SceneDrawer drawer;
  gfx::DrawList list;
  Element* root = nullptr;
  SDL_Surface* pixels = nullptr;
};

TEST_F(SceneDrawTest, TintedImagesDrawInTreeOrderWhereTheyBelong) {
  white(at(root, -50, 100, 60, 40), Color(1, 0, 0));  // centre (50, 100) on screen
  Element* parent = at(root, 50, -100, 80, 80);        // centre (150, 300)
  white(parent, Color(0, 0, 1));
  white(at(parent, 0, 0, 40, 40), Color(0, 1, 0));     // drawn over its parent
  draw();
  EXPECT_EQ(px(50, 100), (Rgba{255, 0, 0, 255}));
  EXPECT_TRUE(dark(px(50, 125)));
  EXPECT_EQ(px(150, 300), (Rgba{0, 255, 0, 255}));
  EXPECT_EQ(px(115, 300), (Rgba{0, 0, 255, 255}));
  EXPECT_TRUE(dark(px(150, 100)));
}

// An upright picture is copied from a texture made at its size (its tint baked in once it
// holds still); the picture it shows is the one the triangles of a turned copy show, up to
// the anti-aliasing of their edges.
TEST_F(SceneDrawTest, UprightCopiesShowWhatTrianglesShow) {
  const Color tints[] = {Color::white(), Color(1, 0.5f, 0.5f, 0.6f)};
  for (const Color& tint : tints) {
    SCOPED_TRACE(tint.a);
    Element* back = at(root, 0, 0, 200, 400);
    white(back, Color(0.2f, 0.3f, 0.4f));
    Element* e = at(root, 0, 0, 150, 80);
    auto* image = e->add<Image>();
    image->setSprite("button_green");
    image->setColor(tint);
    auto picture = [&] {
      draw();
      draw();  // a still tint is baked from its second frame on
      std::vector<Rgba> out;
      for (int y = 160; y < 240; ++y)
        for (int x = 25; x < 175; ++x) out.push_back(px(x, y));
      return out;
    };
    const auto copied = picture();
    e->setLocalEulerAngles({0, 0, 0.001f});  // turned by a hair: turned on the CPU, pixel by pixel
    const auto drawn = picture();
    int differing = 0;
    for (std::size_t i = 0; i < copied.size(); ++i) {
      const int d = std::max({std::abs(copied[i].r - drawn[i].r), std::abs(copied[i].g - drawn[i].g),
                              std::abs(copied[i].b - drawn[i].b)});
      if (d > 40) ++differing;
    }
    EXPECT_LT(differing, static_cast<int>(copied.size()) / 20);  // only along edges
    EXPECT_NEAR(copied[40 * 150 + 75].g, drawn[40 * 150 + 75].g, 8);  // the middle alike
    engine.destroy(e);
    engine.destroy(back);
  }
}

// A translucent flat colour (a panel's veil) is blended straight into a software target:
// the same pixels as SDL's blending, within rounding.
TEST_F(SceneDrawTest, AVeilBlendsStraightIntoTheSoftwareTargetAsSdlWould) {
  white(at(root, 0, 0, 200, 400), Color(0.8f, 0.4f, 0.1f));
  white(at(root, 0, 0, 200, 200), Color(0.05f, 0.1f, 0.3f, 0.7f));
  draw();
  draw();  // the veil's tint baked, as a still screen draws it
  const Rgba bySdl = px(100, 200);
  renderer.setSoftwareSurface([this] { return display.softwareSurface(); });
  draw();
  const Rgba direct = px(100, 200);
  EXPECT_NEAR(direct.r, bySdl.r, 2);
  EXPECT_NEAR(direct.g, bySdl.g, 2);
  EXPECT_NEAR(direct.b, bySdl.b, 2);
  EXPECT_NEAR(direct.r, 0.8 * 255 * 0.3 + 0.05 * 255 * 0.7, 3);
  EXPECT_EQ(px(100, 20), (Rgba{204, 102, 26, 255}));  // outside the veil: untouched
}

// A window's framebuffer on X11 has no alpha channel (XRGB8888); the veil blends into it
// the same way.
TEST_F(SceneDrawTest, AVeilBlendsStraightIntoAWindowsFramebufferToo) {
  white(at(root, 0, 0, 200, 400), Color(0.8f, 0.4f, 0.1f));
  white(at(root, 0, 0, 200, 200), Color(0.05f, 0.1f, 0.3f, 0.7f));
  SDL_Surface* window = SDL_CreateRGBSurfaceWithFormat(0, 200, 400, 32, SDL_PIXELFORMAT_RGB888);
  ASSERT_NE(window, nullptr);
  SDL_Renderer* windowRenderer = SDL_CreateSoftwareRenderer(window);
  ASSERT_NE(windowRenderer, nullptr);
  {
    SdlRenderer onWindow(windowRenderer, assets);
    auto centre = [&] {
      engine.tick(1.0f / 60);
      drawer.build(engine, list);
      onWindow.draw(list, 1.0f);
      SDL_RenderFlush(windowRenderer);
      const auto* row = static_cast<const std::uint8_t*>(window->pixels) + 200 * window->pitch;
      const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[100];
      return Rgba{static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p), 255};
    };
    centre();
    const Rgba bySdl = centre();  // the veil's tint baked, as a still screen draws it
    onWindow.setSoftwareSurface([&] { return window; });
    const Rgba blended = centre();
    EXPECT_NEAR(blended.r, bySdl.r, 2);
    EXPECT_NEAR(blended.g, bySdl.g, 2);
    EXPECT_NEAR(blended.b, bySdl.b, 2);
    EXPECT_NEAR(blended.r, 0.8 * 255 * 0.3 + 0.05 * 255 * 0.7, 3);
  }
  SDL_DestroyRenderer(windowRenderer);
  SDL_FreeSurface(window);
}

TEST_F(SceneDrawTest, CanvasGroupAlphaMultipliesDownTheTree) {
  Element* outer = at(root, 0, 0, 200, 400);
  outer->add<CanvasGroup>()->setAlpha(0.5f);
  Element* inner = at(outer, 0, 0, 100, 100);
  inner->add<CanvasGroup>()->setAlpha(0.5f);
  white(at(outer, 0, 150, 50, 50));  // 0.5
  white(at(inner, 0, 0, 50, 50));    // 0.25
  Element* ignoring = at(inner, 60, 0, 20, 20);
  auto* own = ignoring->add<CanvasGroup>();
  own->setIgnoreParentGroups(true);
  white(ignoring);  // only its own group: 1
  draw();
  EXPECT_NEAR(px(100, 50).r, 128, 3);
  EXPECT_NEAR(px(100, 200).r, 64, 3);
  EXPECT_EQ(px(160, 200).r, 255);
  own->setAlpha(0);
  draw();
  EXPECT_TRUE(dark(px(160, 200)));
  outer->get<CanvasGroup>()->setEnabled(false);  // a disabled group has no effect
  draw();
  EXPECT_EQ(px(100, 50).r, 255);
}

TEST_F(SceneDrawTest, FillAmountAndRotationShapeTheImage) {
  auto* bar = white(at(root, 0, 150, 200, 40));
  bar->setType(ImageType::Filled);
  bar->setFillMethod(FillMethod::Horizontal);
  bar->setFillAmount(0.25f);
  Element* diamond = at(root, 0, -100, 100, 100);
  diamond->setLocalEulerAngles({0, 0, 45});
  white(diamond);
  draw();
  EXPECT_FALSE(dark(px(20, 50)));
  EXPECT_TRUE(dark(px(80, 50)));
  // Rotated 45°: the corners of the unrotated square are empty, the tips reach further out.
  EXPECT_TRUE(dark(px(100 - 46, 300 - 46)));
  EXPECT_FALSE(dark(px(100, 300 - 66)));
  EXPECT_FALSE(dark(px(100 + 66, 300)));
}

TEST_F(SceneDrawTest, PreservedAspectFitsRoundIconsInsideWideRectangles) {
  Element* wide = at(root, 0, 100, 200, 100);  // (0, 50) to (200, 150)
  auto* coin = wide->add<Image>();
  coin->setSprite("ui/coin");
  draw();
  EXPECT_FALSE(dark(px(20, 100)));  // stretched across the whole rectangle
  coin->setPreserveAspect(true);
  draw();
  EXPECT_TRUE(dark(px(20, 100)));   // now a 100 x 100 coin in the middle
  EXPECT_FALSE(dark(px(100, 100)));
  EXPECT_FALSE(dark(px(55, 100)));
}

TEST_F(SceneDrawTest, LabelTextStaysInItsRectangle) {
  Element* box = at(root, 0, 0, 160, 80);  // (20, 160) to (180, 240)
  auto* text = box->add<TextLabel>();
  text->setText("Ağaç <color=#00ff00>ŞİR</color>");
  text->setFontSize(30);
  text->setColor(Color(1, 0, 0));
  draw();
  int inside = 0, outside = 0, green = 0;
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 200; ++x) {
      const bool lit = !dark(px(x, y));
      const bool in = x >= 20 && x < 180 && y >= 160 && y < 240;
      (in ? inside : outside) += lit;
      green += in && px(x, y).g > 150 && px(x, y).r < 80;
    }
  EXPECT_GT(inside, 150);
  EXPECT_EQ(outside, 0);
  EXPECT_GT(green, 30);
}

TEST_F(SceneDrawTest, ScaledLabelsShrinkAndVanishAtZero) {
  Element* box = at(root, 0, 0, 200, 100);
  auto* text = box->add<TextLabel>();
  text->setText("MMM");
  text->setFontSize(60);
  auto lit = [&] {
    int n = 0;
    for (int y = 0; y < 400; ++y)
      for (int x = 0; x < 200; ++x) n += !dark(px(x, y));
    return n;
  };
  draw();
  const int full = lit();
  box->setLocalScale({0.5f, 0.5f, 1});
  draw();
  const int half = lit();
  EXPECT_GT(half, full / 8);  // about a quarter of the ink
  EXPECT_LT(half, full / 2);
  box->setLocalScale({0, 0, 1});
  draw();
  EXPECT_EQ(lit(), 0);
}

TEST_F(SceneDrawTest, LineGraphicDrawsThroughItsPoints) {
  Element* wheel = at(root, 0, 0, 200, 200);
  auto* line = wheel->add<game::UILine>();
  line->thickness = 6;
  line->lineRoundness = 6;
  line->setColor(Color(1, 1, 0));
  line->SetPoints({{-60, 60}, {60, 60}, {60, -60}});
  draw();
  EXPECT_EQ(px(40, 140), (Rgba{255, 255, 0, 255}));   // first point
  EXPECT_EQ(px(100, 140), (Rgba{255, 255, 0, 255}));  // along the top
  EXPECT_EQ(px(160, 200), (Rgba{255, 255, 0, 255}));  // down the right side
  EXPECT_TRUE(dark(px(100, 200)));
  line->SetPoints({});
  draw();
  EXPECT_TRUE(dark(px(100, 140)));
}

TEST_F(SceneDrawTest, ParticleBurstsAreDeterministicAndEnd) {
  Element* emitter = at(root, 0, 0, 10, 10);
  auto* burst = emitter->add<ParticleEffect>();
  burst->duration = 2;
  draw();
  EXPECT_EQ(list.vertices().size(), 0u);
  burst->play();
  draw();
  const auto first = list.vertices().size();
  EXPECT_GT(first, 0u);
  for (int i = 0; i < 70; ++i) draw();  // past the particles' life
  EXPECT_EQ(list.vertices().size(), 0u);
  EXPECT_EQ(gfx::particleBurst(7, 0.3f, 1).front().position, gfx::particleBurst(7, 0.3f, 1).front().position);
}

TEST_F(SceneDrawTest, LayoutMeasuresWithTheRealFonts) {
  SdlLayoutMeasurer measurer(renderer.text());
  Element* e = at(root, 0, 0, 100, 100);
  auto* label = e->add<TextLabel>();
  label->setFontSize(40);
  label->setText("WWWW");
  const Vec2 wide = measurer.preferredSize(*label, 0);
  label->setText("iiii");
  const Vec2 narrow = measurer.preferredSize(*label, 0);
  EXPECT_GT(wide.x, 2 * narrow.x);
  EXPECT_FLOAT_EQ(wide.y, narrow.y);
  label->setText("WWWW WWWW");
  const Vec2 wrapped = measurer.preferredSize(*label, wide.x * 1.2f);
  EXPECT_NEAR(wrapped.y, 2 * wide.y, 1.0f);
  EXPECT_LE(wrapped.x, wide.x * 1.2f);
}

}  // namespace
}  // namespace quill::sdl
