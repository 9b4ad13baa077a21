#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/tween/ElementTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/motion/UIAnimation.h"

namespace quill::motion {
namespace {

using Type = UIAnimation::Type;

class UIAnimationTest : public ::testing::Test {
 protected:
  UIAnimationTest() {
    log::setStderr(false);
    panel = engine.createRoot("panel");
  }
  void frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) engine.tick(dt);
  }
  std::vector<UIAnimation*> animations() { return panel->getAll<UIAnimation>(); }

  Engine engine;
  Element* panel = nullptr;
  int finished = 0;
};

TEST_F(UIAnimationTest, EnumerationValuesAreFixed) {
  EXPECT_EQ(static_cast<int>(Type::PositionX), 0);
  EXPECT_EQ(static_cast<int>(Type::RotationZ), 4);
  EXPECT_EQ(static_cast<int>(Type::Alpha), 8);
  EXPECT_EQ(static_cast<int>(UIAnimation::LoopType::Reverse), 2);
  EXPECT_EQ(static_cast<int>(UIAnimation::Style::Custom), 3);
}

TEST_F(UIAnimationTest, ZeroDurationAppliesTheEndInTheFirstFrameAndFinishesOnce) {
  UIAnimation* a = UIAnimation::PositionX(*panel, 0.f, 100.f, 0.f);
  a->OnAnimationFinished = [this](Element& e) {
    EXPECT_EQ(&e, panel);
    ++finished;
  };
  a->Play();
  engine.tick(0.016f);
  EXPECT_FLOAT_EQ(panel->anchoredPosition().x, 100.f);
  EXPECT_EQ(finished, 1);
  frames(3);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(animations().empty());  // factories set destroyOnFinish
}

TEST_F(UIAnimationTest, OvershootingStepClampsToTheEndForBuiltInStyles) {
  for (auto style : {UIAnimation::Style::Linear, UIAnimation::Style::EaseIn, UIAnimation::Style::EaseOut}) {
    panel->setAnchoredPosition({0.f, 7.f});
    UIAnimation* a = UIAnimation::PositionX(*panel, 0.f, 100.f, 1.f);
    a->style = style;
    a->Play();
    frames(2, 0.6f);
    EXPECT_FLOAT_EQ(panel->anchoredPosition().x, 100.f);
    EXPECT_FLOAT_EQ(panel->anchoredPosition().y, 7.f);  // other coordinate kept
  }
}

TEST_F(UIAnimationTest, EaseStylesAtHalfway) {
  UIAnimation* in = UIAnimation::ScaleX(*panel, 0.f, 1.f, 1.f);
  in->style = UIAnimation::Style::EaseIn;
  in->Play();
  UIAnimation* out = UIAnimation::ScaleY(*panel, 0.f, 1.f, 1.f);
  out->style = UIAnimation::Style::EaseOut;
  out->Play();
  frames(5);
  EXPECT_NEAR(panel->localScale().x, 0.125f, 1e-5f);
  EXPECT_NEAR(panel->localScale().y, 0.875f, 1e-5f);
  EXPECT_FLOAT_EQ(panel->localScale().z, 1.f);
}

TEST_F(UIAnimationTest, CustomCurveMayOvershootButColourIsClamped) {
  UIAnimation* a = UIAnimation::RotationZ(*panel, 0.f, 100.f, 1.f);
  a->style = UIAnimation::Style::Custom;
  a->animationCurve = AnimationCurve::linear(0.f, 0.f, 1.f, 1.5f);
  a->Play();
  auto* image = panel->add<Image>();
  UIAnimation* c = UIAnimation::Color(*image, {0.f, 0.f, 0.f, 0.f}, {1.f, 0.5f, 0.25f, 1.f}, 1.f);
  c->style = UIAnimation::Style::Custom;
  c->animationCurve = AnimationCurve::linear(0.f, 0.f, 1.f, 1.5f);
  c->Play();
  frames(8);
  EXPECT_NEAR(panel->localEulerAngles().z, 120.f, 1e-3f);
  EXPECT_FLOAT_EQ(image->color().r, 1.f);
  EXPECT_FLOAT_EQ(image->color().g, 0.5f);
  EXPECT_FLOAT_EQ(image->color().b, 0.25f);
  EXPECT_FLOAT_EQ(image->color().a, 1.f);
}

TEST_F(UIAnimationTest, ColourFromCurrentInterpolatesAllFourChannels) {
  auto* image = panel->add<Image>();
  image->setColor({1.f, 0.f, 0.f, 0.f});
  UIAnimation::Color(*image, {0.f, 1.f, 0.f, 1.f}, 1.f)->Play();
  frames(5);
  EXPECT_NEAR(image->color().r, 0.5f, 1e-5f);
  EXPECT_NEAR(image->color().g, 0.5f, 1e-5f);
  EXPECT_NEAR(image->color().a, 0.5f, 1e-5f);
}

TEST_F(UIAnimationTest, AlphaAddsATouchThroughCanvasGroupAndRemovesIt) {
  UIAnimation* a = UIAnimation::Alpha(*panel, 1.f, 0.f, 0.5f);
  a->Play();
  auto* group = panel->get<CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_FALSE(group->blocksRaycasts());
  EXPECT_TRUE(a->canvasGroupAdded);
  frames(2);
  EXPECT_NEAR(group->alpha(), 0.6f, 1e-5f);
  frames(4);
  EXPECT_EQ(panel->get<CanvasGroup>(), nullptr);
  EXPECT_TRUE(animations().empty());

  // A group that was there already stays.
  auto* own = panel->add<CanvasGroup>();
  UIAnimation::Alpha(*panel, 0.f, 0.2f)->Play();
  frames(4);
  EXPECT_EQ(panel->get<CanvasGroup>(), own);
  EXPECT_FLOAT_EQ(own->alpha(), 0.f);
}

TEST_F(UIAnimationTest, SecondFactoryCallRetargetsTheSameComponentKeepingItsStyle) {
  UIAnimation* first = UIAnimation::PositionX(*panel, 0.f, 100.f, 1.f);
  first->style = UIAnimation::Style::EaseIn;
  first->Play();
  frames(3);
  UIAnimation* second = UIAnimation::PositionX(*panel, 0.f, 50.f, 1.f);
  EXPECT_EQ(second, first);
  EXPECT_EQ(second->style, UIAnimation::Style::EaseIn);
  second->Play();
  frames(5);
  EXPECT_NEAR(panel->anchoredPosition().x, 50.f * 0.125f, 1e-4f);
  frames(6);
  EXPECT_FLOAT_EQ(panel->anchoredPosition().x, 50.f);
  EXPECT_EQ(animations().size(), 0u);
}

TEST_F(UIAnimationTest, ReversePingPongsWithADelayBeforeEachPassAndNeverFinishes) {
  UIAnimation* a = UIAnimation::ScaleX(*panel, 0.f, 1.f, 0.5f);
  a->loopType = UIAnimation::LoopType::Reverse;
  a->startDelay = 0.2f;
  a->OnAnimationFinished = [this](Element&) { ++finished; };
  a->Play();
  // Record where the passes turn: value at each frame where the animation is idle (waiting).
  std::vector<float> turns;
  std::vector<int> idleRuns;  // frames spent waiting before each pass
  int idle = 0;
  bool wasPlaying = false;
  for (int i = 0; i < 60; ++i) {
    engine.tick(0.05f);
    if (wasPlaying && !a->IsPlaying()) turns.push_back(panel->localScale().x);
    if (!a->IsPlaying()) ++idle;
    else if (idle > 0) {
      idleRuns.push_back(idle);
      idle = 0;
    }
    wasPlaying = a->IsPlaying();
  }
  ASSERT_GE(turns.size(), 3u);
  ASSERT_GE(idleRuns.size(), 3u);
  for (int run : idleRuns) EXPECT_GE(run, 4);  // 0.2 s at 0.05 s a frame
  EXPECT_FLOAT_EQ(turns[0], 1.f);
  EXPECT_FLOAT_EQ(turns[1], 0.f);
  EXPECT_FLOAT_EQ(turns[2], 1.f);
  EXPECT_EQ(finished, 0);
  EXPECT_EQ(animations().size(), 1u);  // a looping animation never removes itself
}

TEST_F(UIAnimationTest, RepeatFromCurrentRereadsTheStart) {
  panel->setSizeDelta({100.f, 80.f});
  UIAnimation* a = UIAnimation::Width(*panel, 200.f, 0.5f);
  a->loopType = UIAnimation::LoopType::Repeat;
  a->Play();
  frames(5);
  EXPECT_FLOAT_EQ(panel->sizeDelta().x, 200.f);
  frames(5);
  EXPECT_FLOAT_EQ(panel->sizeDelta().x, 200.f);  // start re-read = end reached
  EXPECT_TRUE(a->IsPlaying());
}

TEST_F(UIAnimationTest, HeightStartsFromTheCurrentHeight) {
  panel->setSizeDelta({100.f, 80.f});
  UIAnimation::Height(*panel, 180.f, 1.f)->Play();
  frames(5);
  EXPECT_NEAR(panel->sizeDelta().y, 130.f, 1e-4f);
  EXPECT_FLOAT_EQ(panel->sizeDelta().x, 100.f);
}

TEST_F(UIAnimationTest, MissingGraphicLogsTheErrorAndPlaysNothing) {
  log::Capture capture;
  UIAnimation* a = UIAnimation::CreateColorAnimation(*panel, false, {0, 0, 0, 1}, {1, 1, 1, 1}, 1.f);
  a->Play();
  EXPECT_FALSE(a->IsPlaying());
  ASSERT_EQ(capture.entries().size(), 1u);
  EXPECT_EQ(capture.entries()[0].level, log::Level::Error);
  EXPECT_EQ(capture.entries()[0].text,
            "[UIAnimation] Color animation on \"panel\" cannot play: the element has no Graphic component.");
}

TEST_F(UIAnimationTest, StopDuringTheDelayDoesNotCancelThePendingStart) {
  UIAnimation* a = UIAnimation::ScaleX(*panel, 0.f, 1.f, 1.f);
  a->startDelay = 0.3f;
  a->startOnFirstFrame = true;
  a->Play();
  EXPECT_FLOAT_EQ(panel->localScale().x, 0.f);  // the time-0 value at once
  a->Stop();
  frames(3);
  a->Stop();
  frames(3);
  EXPECT_TRUE(a->IsPlaying());
  EXPECT_GT(panel->localScale().x, 0.f);
  a->Stop();
  const float held = panel->localScale().x;
  frames(3);
  EXPECT_FLOAT_EQ(panel->localScale().x, held);
}

TEST_F(UIAnimationTest, EditorPlacedAnimationsById) {
  auto* fadeIn = panel->add<UIAnimation>();
  fadeIn->id = "open";
  fadeIn->type = Type::ScaleX;
  fadeIn->fromValue = 0.f;
  fadeIn->toValue = 1.f;
  fadeIn->duration = 0.2f;
  fadeIn->playOnStart = true;
  auto* grow = panel->add<UIAnimation>();
  grow->id = "open";
  grow->type = Type::ScaleY;
  grow->fromValue = 0.f;
  grow->toValue = 2.f;
  grow->duration = 0.2f;
  auto* other = panel->add<UIAnimation>();
  other->id = "close";
  other->type = Type::ScaleX;

  EXPECT_EQ(UIAnimation::GetAnimationsById(*panel, "open"), (std::vector<UIAnimation*>{fadeIn, grow}));
  EXPECT_EQ(UIAnimation::GetAnimation(*panel, Type::ScaleX), fadeIn);
  EXPECT_EQ(UIAnimation::GetAnimation(*panel, Type::Alpha), nullptr);
  frames(1);
  EXPECT_TRUE(fadeIn->IsPlaying());  // playOnStart
  UIAnimation::PlayAllById(*panel, "open");
  EXPECT_TRUE(grow->IsPlaying());
  UIAnimation::StopAllById(*panel, "open");
  EXPECT_FALSE(fadeIn->IsPlaying());
  EXPECT_FALSE(other->IsPlaying());
  frames(5);
  EXPECT_EQ(animations().size(), 3u);  // editor-placed ones stay

  UIAnimation::DestroyAllAnimations(*panel);
  EXPECT_TRUE(fadeIn->isDestroyed);
  // A removed component is never reused, but GetAnimation still sees it until it goes.
  EXPECT_NE(UIAnimation::GetUIAnimation(*panel, Type::ScaleX), fadeIn);
  EXPECT_EQ(UIAnimation::GetAnimation(*panel, Type::ScaleX), fadeIn);
  frames(1);
  EXPECT_EQ(animations().size(), 1u);
}

TEST_F(UIAnimationTest, DestroyingTheElementWithPendingAnimationsAndTweens) {
  Element* tile = panel->createChild("tile");
  tile->add<Image>();
  UIAnimation* delayed = UIAnimation::Alpha(*tile, 0.f, 1.f);
  delayed->startDelay = 0.5f;
  delayed->OnAnimationFinished = [this](Element&) { ++finished; };
  delayed->Play();
  UIAnimation* running = UIAnimation::PositionY(*tile, 0.f, 10.f, 1.f);
  running->OnAnimationFinished = [this](Element&) { ++finished; };
  running->Play();
  tween::scale(*tile, 0.f, 1.f).delay(0.3f).onComplete([this] { ++finished; });
  tween::fade(*tile->get<Image>(), 0.f, 1.f).onComplete([this] { ++finished; });
  frames(2);
  engine.destroy(tile);
  frames(20);
  EXPECT_EQ(finished, 0);
  EXPECT_EQ(panel->childCount(), 0u);
}

TEST_F(UIAnimationTest, FinishCallbackMayDestroyTheElement) {
  Element* tile = panel->createChild("tile");
  UIAnimation* a = UIAnimation::ScaleX(*tile, 0.f, 1.f, 0.2f);
  a->OnAnimationFinished = [this](Element& e) {
    ++finished;
    engine.destroy(&e);
  };
  a->Play();
  frames(5);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(panel->childCount(), 0u);
}

}  // namespace
}  // namespace quill::motion
