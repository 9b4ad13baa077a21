// The scene drawer's draw lists, without a backend: what reaches the renderer from
// the tree's values and lifetimes.
#include "engine/graphics/SceneDrawer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleEffect.h"

namespace quill::gfx {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

struct DrawerFixture : ::testing::Test {
  Engine engine;
  Element* root = nullptr;
  SceneDrawer drawer;
  DrawList list;
  DrawerFixture() {
    engine.setScreenSize(200, 400);
    root = engine.createRoot("Canvas");
    root->add<Canvas>()->setReferenceHeight(400);
  }
  Element* box(float w, float h) {
    Element* e = root->createChild("E");
    e->setRect({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {w, h});
    return e;
  }
  void frame(float dt = 1.0f / 60) {
    engine.tick(dt);
    drawer.build(engine, list);
  }
  bool allFinite() const {
    for (const Vertex& v : list.vertices())
      if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y) || !std::isfinite(v.uv.x) || !std::isfinite(v.uv.y))
        return false;
    return true;
  }
};

// Non-finite opacities and fills are made finite where they are set, so nothing undefined
// (a NaN turned into a byte) or invisible-but-broken (NaN vertices) reaches a renderer.
TEST_F(DrawerFixture, NonFiniteOpacityAndFillAreMadeFinite) {
  Element* e = box(100, 100);
  auto* group = e->add<CanvasGroup>();
  auto* image = e->add<Image>();
  image->setSprite("white");
  image->setType(ImageType::Filled);

  const struct {
    float value;
    float expected;
  } cases[] = {{kNaN, 0}, {kInf, 1}, {-kInf, 0}, {0.25f, 0.25f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    group->setAlpha(c.value);
    image->setAlpha(c.value);
    image->setFillAmount(c.value);
    image->setColor({c.value, 0.5f, c.value, c.value});
    EXPECT_FLOAT_EQ(group->alpha(), c.expected);
    EXPECT_FLOAT_EQ(image->alpha(), c.expected);
    EXPECT_FLOAT_EQ(image->fillAmount(), c.expected);
    EXPECT_FLOAT_EQ(image->color().r, c.expected);
    frame();
    EXPECT_TRUE(allFinite());
  }
  // A fill handed to the drawing directly is guarded as well.
  DrawList direct;
  const PictureRef white{"white", 1};
  const Fill fill{FillMethod::Radial360, kNaN, 0, true};
  direct.addQuad({Point{0, 0}, Point{10, 0}, Point{10, 10}, Point{0, 10}}, Rgba::fromFloats(kNaN, 1, kInf, 1), &white, &fill);
  for (const Vertex& v : direct.vertices()) EXPECT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
}

// Upright pictures reach the backend as sprites (drawn as copies of textures made at their
// size), cut by horizontal and vertical fills; turned ones as turned sprites (their
// rectangle and angle); radial fills and mirrored pictures stay quads.
TEST_F(DrawerFixture, UprightPicturesAreSpritesAndTurnedOnesQuads) {
  Element* e = box(100, 50);
  auto* image = e->add<Image>();
  image->setSprite("button_green");
  frame();
  ASSERT_EQ(list.sprites().size(), 1u);
  EXPECT_TRUE(list.vertices().empty());
  const Sprite& s = list.sprites()[0];
  EXPECT_FLOAT_EQ(s.x, 50);  // centred on a 200 x 400 screen
  EXPECT_FLOAT_EQ(s.y, 175);
  EXPECT_FLOAT_EQ(s.width, 100);
  EXPECT_FLOAT_EQ(s.height, 50);
  EXPECT_EQ(list.pictures()[static_cast<size_t>(s.picture)].name, "button_green");

  image->setType(ImageType::Filled);
  image->setFillMethod(quill::FillMethod::Horizontal);
  image->setFillOrigin(1);
  image->setFillAmount(0.25f);
  frame();
  ASSERT_EQ(list.sprites().size(), 1u);
  EXPECT_FLOAT_EQ(list.sprites()[0].u0, 0.75f);  // the right quarter shows
  EXPECT_FLOAT_EQ(list.sprites()[0].u1, 1);
  EXPECT_FLOAT_EQ(list.sprites()[0].width, 100);  // the rectangle stays the whole picture's

  image->setFillMethod(quill::FillMethod::Radial360);
  frame();
  EXPECT_TRUE(list.sprites().empty());
  EXPECT_FALSE(list.vertices().empty());

  image->setType(ImageType::Simple);
  e->setLocalEulerAngles({0, 0, 30});  // anticlockwise in the world, y up
  frame();
  ASSERT_EQ(list.sprites().size(), 1u);
  EXPECT_NEAR(list.sprites()[0].angle, -30, 1e-3);  // on screen, clockwise degrees
  EXPECT_NEAR(list.sprites()[0].width, 100, 1e-3);
  EXPECT_NEAR(list.sprites()[0].height, 50, 1e-3);
  EXPECT_NEAR(list.sprites()[0].x + 50, 100, 1e-3);  // turned about its centre
  EXPECT_TRUE(list.vertices().empty());
  e->setLocalEulerAngles({0, 0, 0});
  e->setLocalScale({-1, 1, 1});  // mirrored
  frame();
  EXPECT_TRUE(list.sprites().empty());
}

// Emitted particles live out their life: after stop(false), after a short effect ends,
// and after a loop stops; stop(true) clears them at once.
TEST_F(DrawerFixture, ParticlesLiveOutTheirLifeUnlessCleared) {
  auto* fx = box(10, 10)->add<ParticleEffect>();
  auto drawn = [&] { return list.vertices().size(); };

  fx->duration = 2;
  fx->play();
  frame(0.1f);
  ASSERT_GT(drawn(), 0u);
  fx->stop(false);
  frame(0.1f);
  EXPECT_GT(drawn(), 0u);  // the burst keeps flying
  for (int i = 0; i < 8; ++i) frame(0.1f);
  EXPECT_EQ(drawn(), 0u);  // 1.0 s after the burst: its particles have died

  fx->duration = 0.3f;  // shorter than a particle's life
  fx->play();
  for (int i = 0; i < 5; ++i) frame(0.1f);
  EXPECT_FALSE(fx->isPlaying());
  EXPECT_GT(drawn(), 0u);
  EXPECT_EQ(list.vertices().front().colour.a, 255);  // 0.5 s old: still fully opaque
  for (int i = 0; i < 5; ++i) frame(0.1f);
  EXPECT_EQ(drawn(), 0u);

  fx->loop = true;
  fx->duration = 0.5f;
  fx->play();
  for (int i = 0; i < 12; ++i) frame(0.1f);  // bursts at 0, 0.5 and 1.0 s
  fx->stop(false);
  frame(0.1f);
  EXPECT_GT(drawn(), 0u);
  fx->stop(true);
  frame(0.1f);
  EXPECT_EQ(drawn(), 0u);
}

}  // namespace
}  // namespace quill::gfx
