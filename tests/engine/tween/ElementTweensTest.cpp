/*
 * Runs tweens on real elements and components by ticking an engine, and checks the values they
 * leave there. A test starts tweens through the free functions, advances time with frames() or a
 * single tick, then reads the property back. Most tweens are linear, so that the value at half
 * time can be worked out by hand. Callbacks count completions or record how a tween ended, which
 * shows what killing a tween or destroying its element does.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/tween/ElementTweens.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace quill::tween {
namespace {

class ElementTweens : public ::testing::Test {
 protected:
  ElementTweens() { box = engine.createRoot("box"); }
  // With the default step five calls make half a second, the midpoint of a 1 s tween.
  void frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) engine.tick(dt);
  }

  Engine engine;
  Element* box = nullptr;
  // Counted by onComplete callbacks; gtest builds a new fixture for each test, so it starts at 0.
  int completions = 0;
};

TEST_F(ElementTweens, ScaleCallShapeAndOneAxisTweensCombine) {
  scale(*box, 2.f, 1.f).delay(0.5f).ease(Ease::Linear).onComplete([this] { ++completions; });
  // Set before the moves are made, so they start from here: x goes 10 to 30 and y 20 to 0, giving
  // 20 and 10 at half time. Each move must write its own axis only, or the two would undo each
  // other.
  box->setLocalPosition({10.f, 20.f, 0.f});
  localMoveX(*box, 30.f, 1.f).ease(Ease::Linear);
  localMoveY(*box, 0.f, 1.f).ease(Ease::Linear);
  frames(5);
  // The 0.5 s delay has only just run out, so the scale has not moved; it reaches 1.5 after
  // another half second and 2 at 1.5 s.
  EXPECT_NEAR(box->localScale().x, 1.f, 1e-5f);
  EXPECT_NEAR(box->localPosition().x, 20.f, 1e-4f);
  EXPECT_NEAR(box->localPosition().y, 10.f, 1e-4f);
  frames(5);
  EXPECT_NEAR(box->localScale().x, 1.5f, 1e-4f);
  EXPECT_NEAR(box->localScale().z, 1.5f, 1e-4f);
  frames(5);
  EXPECT_FLOAT_EQ(box->localScale().y, 2.f);
  EXPECT_EQ(completions, 1);
}

TEST_F(ElementTweens, AnchoredAndWorldMoves) {
  box->setAnchoredPosition({5.f, 5.f});
  anchorMoveY(*box, 25.f, 1.f).ease(Ease::Linear);
  frames(5);
  EXPECT_NEAR(box->anchoredPosition().y, 15.f, 1e-4f);
  EXPECT_FLOAT_EQ(box->anchoredPosition().x, 5.f);
  // Finishes the anchored move first, since the world move below writes the same element's
  // position.
  frames(5);
  move(*box, {100.f, 200.f, 0.f}, 0.5f);
  frames(5);
  EXPECT_NEAR(box->position().x, 100.f, 1e-3f);
  EXPECT_NEAR(box->position().y, 200.f, 1e-3f);
}

// 1800 degrees is five full turns, so a tween taking the shortest way would not move at all. Ten
// frames of 5 s are half of 100 s, and the angle reads 900, not wrapped to 180.
TEST_F(ElementTweens, RotationBeyond360TakesTheEndAsAbsolute) {
  rotate(*box, 1800.f, 100.f).ease(Ease::Linear);
  frames(10, 5.f);
  EXPECT_NEAR(box->localEulerAngles().z, 900.f, 1e-2f);
  frames(10, 5.f);
  EXPECT_FLOAT_EQ(box->localEulerAngles().z, 1800.f);
}

TEST_F(ElementTweens, FadeTouchesAlphaOnlyAndReadsRgbLive) {
  auto* label = box->add<TextLabel>();
  label->setColor({0.2f, 0.4f, 0.6f, 1.f});
  fade(*label, 0.f, 1.f).ease(Ease::Linear);
  frames(5);
  // Changes the colour in mid-fade but keeps the current alpha. A tween that had stored the whole
  // colour at its start would bring red back to 0.2 in the next frame.
  label->setColor({1.f, 0.f, 0.f, label->alpha()});
  frames(1);
  EXPECT_FLOAT_EQ(label->color().r, 1.f);
  EXPECT_NEAR(label->alpha(), 0.4f, 1e-4f);

  auto* group = box->add<CanvasGroup>();
  fade(*group, 0.25f, 0.2f);
  frames(2);
  EXPECT_FLOAT_EQ(group->alpha(), 0.25f);
}

TEST_F(ElementTweens, ColourTweensFourChannelsAndFillEndIsClamped) {
  auto* image = box->add<Image>();
  image->setColor({1.f, 1.f, 1.f, 1.f});
  color(*image, {0.f, 0.5f, 1.f, 0.f}, 1.f).ease(Ease::Linear);
  image->setFillAmount(0.f);
  // The end is clamped, not just the written value: heading for 3, the fill would be full after a
  // third of the time instead of half full at 0.5 s.
  fillAmount(*image, 3.f, 1.f).ease(Ease::Linear);
  frames(5);
  EXPECT_NEAR(image->color().r, 0.5f, 1e-4f);
  EXPECT_NEAR(image->color().g, 0.75f, 1e-4f);
  EXPECT_NEAR(image->color().a, 0.5f, 1e-4f);
  EXPECT_NEAR(image->fillAmount(), 0.5f, 1e-4f);  // towards 1, not 3
  frames(5);
  EXPECT_FLOAT_EQ(image->fillAmount(), 1.f);
}

TEST_F(ElementTweens, PunchReturnsToStartAndShakeIsReproducible) {
  punchScale(*box, {0.3f, 0.3f, 0.f}, 0.5f, 1, 1.f);
  engine.tick(0.5f / 6.f);
  // 1 + 0.75 · 0.3 = 1.225, where 0.75 is the out-quad value at 0.5.
  EXPECT_NEAR(box->localScale().x, 1.225f, 1e-4f);
  frames(6);
  EXPECT_FLOAT_EQ(box->localScale().x, 1.f);

  // Replaced before the shake is made, so that its directions are the same on every run.
  tweens(engine).setRandom([](float lo, float) { return lo; });  // angle 0, no randomness
  box->setLocalPosition({0.f, 0.f, 0.f});
  shakePosition(*box, 0.5f, {15.f, 0.f, 0.f}, 10, 0.f, true);
  engine.tick(0.5f / 15.f);
  EXPECT_NEAR(box->localPosition().x, 15.f, 1e-3f);
  EXPECT_NEAR(box->localPosition().y, 0.f, 1e-4f);
  frames(6);
  EXPECT_NEAR(box->localPosition().x, 0.f, 1e-5f);
}

TEST_F(ElementTweens, PathEndsOnTheLastWaypoint) {
  box->setPosition({0.f, 0.f, 0.f});
  path(*box, {{50.f, 100.f, 0.f}, {100.f, 0.f, 0.f}}, 0.5f).ease(Ease::InOutQuart);
  // Six frames run past the 0.5 s duration, so this also shows that the path stops at its last
  // point.
  frames(6);
  EXPECT_NEAR(box->position().x, 100.f, 1e-3f);
  EXPECT_NEAR(box->position().y, 0.f, 1e-3f);
}

TEST_F(ElementTweens, KillByElementEndsItsComponentTweensToo) {
  auto* image = box->add<Image>();
  fade(*image, 0.f, 1.f).onComplete([this] { ++completions; });
  scale(*box, 0.f, 1.f).onComplete([this] { ++completions; });
  EXPECT_TRUE(isTweening(*box));
  // The count covers the fade on the image and the scale on the element. The 2 s that follow
  // outlast both, so a tween that survived would show in the alpha or the completions.
  EXPECT_EQ(kill(*box), 2);
  frames(20);
  EXPECT_EQ(completions, 0);
  EXPECT_FLOAT_EQ(image->alpha(), 1.f);
  EXPECT_EQ(kill(*box, true), 0);
}

TEST_F(ElementTweens, DestroyedElementStopsItsTweensSilently) {
  Element* child = box->createChild("child");
  auto* image = child->add<Image>();
  fade(*image, 0.f, 1.f).onComplete([this] { ++completions; });
  // Still waiting out its delay when the child goes at 0.2 s, so tweens that have not begun must
  // be dropped too.
  scale(*child, 0.f, 0.3f).delay(0.5f).onComplete([this] { ++completions; });
  // A callback of another tween destroys the element mid-flight.
  scale(*box, 2.f, 0.2f).onComplete([this, child] { engine.destroy(child); });
  // A flow chained on the end hears of it, once, in the frame after the destruction.
  std::vector<std::pair<TweenEnd, std::int64_t>> ends;
  fade(*image, 0.f, 1.f).onEnd([&](TweenEnd e) { ends.push_back({e, engine.frameCount()}); });
  frames(30);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(tweens(engine).activeCount(), 0u);
  // The box's 0.2 s tween completes in frame 2 and destroys the child there; the end is reported
  // in frame 3, exactly once.
  EXPECT_EQ(ends, (std::vector<std::pair<TweenEnd, std::int64_t>>{{TweenEnd::Killed, 3}}));
}

// Frame order: a tween made in a component update moves in the same frame's tween phase.
class Starter : public ComponentOf<Starter> {
 public:
  // Points at a local of the test, which must outlive the ticks.
  float* seen = nullptr;
  // Without this a new scale tween would be started every frame.
  bool started = false;
  void update(float) override {
    if (started) return;
    started = true;
    scale(element(), 2.f, 1.f).ease(Ease::Linear);
  }
  void lateUpdate(float) override {
    if (seen) *seen = element().localScale().x;
  }
};

TEST_F(ElementTweens, TweenMadeInAnUpdateAdvancesInThatFrameBeforeLateUpdate) {
  float seen = 0.f;
  box->add<Starter>()->seen = &seen;
  // One tick is enough: a quarter of the way from 1 to 2 is 1.25. Were tweens advanced before
  // component updates, lateUpdate would still read 1.
  engine.tick(0.25f);
  EXPECT_NEAR(seen, 1.25f, 1e-5f);
}

}  // namespace
}  // namespace quill::tween
