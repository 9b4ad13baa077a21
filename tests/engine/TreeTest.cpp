/*
 * Checks layout arithmetic in the element tree by building small trees and comparing the results
 * with values worked out by hand. The tree tests hang children under one root of known size, set
 * anchors, pivot, scale or parent, and read back positions, sizes and paths. World y grows
 * upwards, so a rectangle's top edge has the larger y. The canvas test makes its own engines,
 * because there the root's size comes from the screen.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/VecExpect.h"

namespace quill {
namespace {

// GoogleTest builds a new fixture for each test, so no tree carries over. The engine is declared
// before root because members are initialised in declaration order and root's initialiser uses it.
struct TreeFixture : ::testing::Test {
  Engine engine;
  Element* root = engine.createRoot("root");
  TreeFixture() {
    // A 1000 x 2000 rectangle centred at (500, 1000) in world space.
    root->setSizeDelta({1000, 2000});
    root->setAnchoredPosition({500, 1000});
  }
};

// One layout case: the first row of vectors is set on the element, the second is expected. world
// is where the pivot lands, which equals bottomLeft plus pivot times size.
struct RectCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
  Vec2 size, world, bottomLeft;
};

TEST_F(TreeFixture, RectangleMathFollowsAnchorsAndPivot) {
  const RectCase cases[] = {
      {"bottom-left anchor and pivot", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {100, 50}, {10, 20}, {10, 20}},
      {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {100, 50}, {500, 1000}, {450, 975}},
      {"top-right", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {100, 100}, {100, 100}, {995, 1995}, {895, 1895}},
      {"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {980, 1960}, {500, 1000}, {10, 20}},
      {"stretch horizontally, pivot left", {0, 0.5f}, {1, 0.5f}, {0, 0.5f}, {30, 0}, {-100, 80}, {900, 80}, {30, 1000},
       {30, 960}},
      {"top stretch band", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 200}, {1000, 200}, {500, 1990}, {0, 1790}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Element* e = root->createChild(c.name);
    e->setAnchors(c.anchorMin, c.anchorMax);
    e->setPivot(c.pivot);
    e->setAnchoredPosition(c.anchored);
    e->setSizeDelta(c.sizeDelta);
    // Size is the anchor span times the parent's size, plus sizeDelta: the horizontal stretch
    // gives 1000 - 100 = 900 by 0 + 80 = 80. Its pivot lands at the anchor plus the anchored
    // position, (30, 1000), and the bottom edge half a height lower, at 960.
    EXPECT_VEC2(e->rectSize(), c.size.x, c.size.y);
    EXPECT_VEC2(e->position().xy(), c.world.x, c.world.y);
    EXPECT_VEC2(e->worldCorners()[0].xy(), c.bottomLeft.x, c.bottomLeft.y);
    EXPECT_VEC2(e->worldCorners()[2].xy(), c.bottomLeft.x + c.size.x, c.bottomLeft.y + c.size.y);
  }
}

TEST_F(TreeFixture, StretchedChildFollowsParentResize) {
  Element* e = root->createChild("fill");
  e->setAnchors({0, 0}, {1, 1});
  e->setSizeDelta({0, 0});
  root->setSizeDelta({400, 300});
  EXPECT_VEC2(e->rectSize(), 400, 300);
  e->setSizeWithCurrentAnchors(Axis::Horizontal, 100);
  // The anchors already span 400, so a width of 100 needs a delta of 100 - 400 = -300.
  EXPECT_VEC2(e->sizeDelta(), -300, 0);
  EXPECT_VEC2(e->rectSize(), 100, 300);
}

TEST_F(TreeFixture, ScaleAndRotationOfParentsApplyToChildren) {
  Element* a = root->createChild("a");
  a->setLocalScale({2, 2, 1});
  a->setLocalEulerAngles({0, 0, 90});
  Element* b = a->createChild("b");
  b->setAnchoredPosition({10, 0});
  EXPECT_VEC2(b->position().xy(), 500, 1020);  // (10, 0) scaled to 20, turned to +y
  EXPECT_NEAR(b->worldRotation(), 90, 1e-4);
  EXPECT_VEC2(b->lossyScale(), 2, 2);
  EXPECT_VEC2(b->worldToLocal({500, 1020}), 0, 0);
  // The point lies 20 above a's pivot, which is 20 along a's x axis after the quarter turn, and 10
  // once divided by the scale of 2.
  EXPECT_VEC2(a->screenToLocal({500, 1020}), 10, 0);
}

TEST_F(TreeFixture, WorldPositionRoundTripsUnderAnyParent) {
  Element* a = root->createChild("a");
  a->setAnchors({0, 0}, {0, 0});
  a->setPivot({0.2f, 0.7f});
  a->setAnchoredPosition({123, 456});
  a->setLocalScale({0.5f, 3, 1});
  a->setLocalEulerAngles({10, 20, 33});
  Element* b = a->createChild("b");
  b->setAnchors({1, 0}, {1, 1});
  b->setPosition({250, 700, 0});
  EXPECT_VEC2(b->position().xy(), 250, 700);
  EXPECT_TRUE(b->containsWorldPoint({250, 700}));
}

TEST_F(TreeFixture, ReparentingKeepsWorldPositionOrLocalValues) {
  Element* a = root->createChild("a");
  a->setAnchoredPosition({100, 100});
  a->setLocalScale({2, 2, 1});
  a->setLocalEulerAngles({0, 0, 30});
  Element* b = root->createChild("b");
  b->setAnchors({0, 0}, {0, 0});
  b->setAnchoredPosition({50, 60});
  b->setSizeDelta({80, 40});

  const Vec3 world = b->position();
  // To stay put in the world, b's local values must absorb a's transform: a scale of 0.5 cancels
  // the 2 and a turn of -30 cancels the 30.
  b->setParent(a, true);
  EXPECT_EQ(b->parent(), a);
  EXPECT_VEC2(b->position().xy(), world.x, world.y);
  EXPECT_NEAR(b->worldRotation(), 0, 1e-4);
  EXPECT_VEC2(b->lossyScale(), 1, 1);
  EXPECT_VEC2(b->sizeDelta(), 80, 40);

  // Back under the root without keeping: the local values stay, so the world position moves.
  const Vec2 anchored = b->anchoredPosition();
  const Vec3 scale = b->localScale();
  b->setParent(root, false);
  EXPECT_VEC2(b->anchoredPosition(), anchored.x, anchored.y);
  // The extra parentheses keep the comma inside the braces from splitting the macro's argument.
  EXPECT_VEC2((Vec2{scale.x, scale.y}), b->localScale().x, b->localScale().y);

  // A cycle is refused.
  b->setParent(a, false);
  a->setParent(b, true);
  EXPECT_EQ(a->parent(), root);
}

TEST_F(TreeFixture, SiblingOrderAndFind) {
  Element* a = root->createChild("a");
  Element* b = root->createChild("b");
  Element* c = root->createChild("c");
  c->createChild("deep")->createChild("er");
  EXPECT_EQ(c->siblingIndex(), 2);
  c->setAsFirstSibling();
  EXPECT_EQ(root->child(0), c);
  EXPECT_EQ(root->child(1), a);
  a->setAsLastSibling();
  EXPECT_EQ(root->child(2), a);
  // The order is c, b, a here. An index past the end is clamped to the last place, giving c, a, b.
  b->setSiblingIndex(99);
  EXPECT_EQ(root->child(2), b);
  EXPECT_NE(root->find("c/deep/er"), nullptr);
  EXPECT_EQ(root->find("c/nothing"), nullptr);
  EXPECT_TRUE(root->find("c/deep/er")->isChildOf(*root));
  EXPECT_EQ(engine.find("root/c/deep"), root->find("c/deep"));
  EXPECT_EQ(engine.find("root"), root);
  EXPECT_EQ(engine.find("nope/c"), nullptr);

  engine.destroyChildren(*root);
  engine.tick(0.016f);
  EXPECT_EQ(root->childCount(), 0u);
}

TEST_F(TreeFixture, CanvasGroupAlphaMultipliesDownTheTree) {
  Element* a = root->createChild("a");
  a->add<CanvasGroup>()->setAlpha(0.5f);
  Element* b = a->createChild("b");
  b->add<CanvasGroup>()->setAlpha(0.5f);
  Element* c = b->createChild("c");
  // c has no group of its own and takes 0.5 x 0.5 from its ancestors. Once b ignores the groups
  // above it, a's factor drops out.
  EXPECT_FLOAT_EQ(c->effectiveAlpha(), 0.25f);
  b->get<CanvasGroup>()->setIgnoreParentGroups(true);
  EXPECT_FLOAT_EQ(c->effectiveAlpha(), 0.5f);
}

struct CanvasCase {
  Vec2 screen;
  float scale;
  Vec2 canvasSize;
};

TEST(CanvasTest, CanvasIs2340HighAndFollowsTheScreenAspect) {
  const CanvasCase cases[] = {
      {{1080, 2340}, 1.f, {1080, 2340}},
      {{540, 1170}, 0.5f, {1080, 2340}},
      {{1170, 1170}, 0.5f, {2340, 2340}},
  };
  for (const auto& c : cases) {
    Engine engine;
    engine.setScreenSize(c.screen.x, c.screen.y);
    Element* root = engine.createRoot("canvas");
    auto* canvas = root->add<Canvas>();
    // The scale is screen height over 2340, and the canvas width is screen width over that scale:
    // 1170 / 2340 = 0.5, then 1170 / 0.5 = 2340.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.scale);
    EXPECT_VEC2(canvas->canvasSize(), c.canvasSize.x, c.canvasSize.y);
    EXPECT_VEC2(root->rectSize(), c.canvasSize.x, c.canvasSize.y);
    EXPECT_VEC2(root->position().xy(), c.screen.x / 2, c.screen.y / 2);
    // The screen's corner is the canvas's corner.
    EXPECT_VEC2(canvas->screenToCanvas({0, 0}), -c.canvasSize.x / 2, -c.canvasSize.y / 2);
    EXPECT_VEC2(root->worldCorners()[2].xy(), c.screen.x, c.screen.y);
    Element* child = root->createChild("c");
    child->setAnchors({1, 1}, {1, 1});
    child->setAnchoredPosition({-100, -100});
    EXPECT_VEC2(child->screenToLocal(canvas->canvasToScreen(canvas->screenToCanvas(child->position().xy()))), 0, 0);
  }
  // The canvas follows later screen changes.
  Engine engine;
  Element* root = engine.createRoot("canvas");
  root->add<Canvas>();
  // Here the screen changes after the canvas was added: the scale is 0.5 again, so the width
  // becomes 2340 / 0.5 = 4680.
  engine.setScreenSize(2340, 1170);
  EXPECT_VEC2(root->rectSize(), 4680, 2340);
}

}  // namespace
}  // namespace quill
