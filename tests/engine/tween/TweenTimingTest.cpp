/*
 * Drives a TweenManager with explicit time steps and checks which values are written and which
 * callbacks fire, across delays, loops, pauses, kills, expired targets, reentrant callbacks and
 * exceptions. Tweens are configured by chained calls on the returned handle before the first
 * update, which is also when an undelayed tween reads its start value. After that, time moves only
 * through update, while kill(true) finishes a tween on the spot. Each test gets its own manager,
 * float and completion counter from the fixture, and table-driven tests reset the shared float or
 * counter between cases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/tween/TweenManager.h"

namespace quill::tween {
namespace {

// One float property and a manager, driven by explicit time steps.
class TweenTiming : public ::testing::Test {
 protected:
  // Getter and setter capture the pointer, not the number, so a custom target must outlive its
  // tween. With null the tween animates the fixture's own value.
  TweenHandle tweenTo(float end, float duration, float* target = nullptr) {
    float* p = target ? target : &value;
    return manager.to([p] { return *p; }, [p](const float& v) { *p = v; }, end, duration);
  }

  TweenManager manager;
  float value = 0.f;
  int completions = 0;
  // Copies of this function all add to the same fixture counter, so one test can count completions
  // over several tweens.
  std::function<void()> countCompletion = [this] { ++completions; };
};

TEST_F(TweenTiming, DefaultEaseIsOutQuadAndStartIsReadAtFirstUpdate) {
  tweenTo(10.f, 1.f).onComplete(countCompletion);
  value = 2.f;  // read when the tween starts, not when it is made
  manager.update(0.5f);
  EXPECT_FLOAT_EQ(value, 2.f + 8.f * 0.75f);
  manager.update(0.5f);
  EXPECT_FLOAT_EQ(value, 10.f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(manager.activeCount(), 0u);
}

TEST_F(TweenTiming, NonPositiveStepAdvancesNothing) {
  // Even a zero-duration tween, which has nothing to wait for, must not finish on a zero or
  // negative step. The first positive step completes it.
  auto h = tweenTo(10.f, 0.f).onComplete(countCompletion);
  manager.update(0.f);
  manager.update(-1.f);
  EXPECT_FLOAT_EQ(value, 0.f);
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(h.isActive());
  manager.update(0.016f);
  EXPECT_FLOAT_EQ(value, 10.f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTiming, DelayLeftoverAppliesInSameFrameAndStartIsReadWhenDelayEnds) {
  int starts = 0;
  tweenTo(10.f, 1.f).delay(0.5f).ease(Ease::Linear).onStart([&] { ++starts; });
  manager.update(0.3f);
  EXPECT_FLOAT_EQ(value, 0.f);
  EXPECT_EQ(starts, 0);
  // Changed while the delay still runs. The tween must start from 5, so the start may not be read
  // before the delay ends.
  value = 5.f;
  manager.update(0.4f);  // 0.2 s past the delay
  EXPECT_EQ(starts, 1);
  // 0.3 + 0.4 s minus the 0.5 s delay leaves 0.2 s of play in this same update: 5 + 5 × 0.2 = 6.
  EXPECT_NEAR(value, 5.f + 5.f * 0.2f, 1e-5f);
  manager.update(0.5f);
  EXPECT_EQ(starts, 1);
  EXPECT_NEAR(value, 5.f + 5.f * 0.7f, 1e-5f);
}

TEST_F(TweenTiming, ZeroDurationFiresOnceAlsoAfterADelay) {
  float other = 0.f;
  tweenTo(3.f, 0.f).onComplete(countCompletion);
  tweenTo(4.f, 0.f, &other).delay(0.1f).onComplete(countCompletion);
  manager.update(0.05f);
  EXPECT_FLOAT_EQ(value, 3.f);
  EXPECT_FLOAT_EQ(other, 0.f);
  EXPECT_EQ(completions, 1);
  manager.update(0.05f);
  // The step before this one brings the total to the delay with nothing left over. This one is
  // clearly past it, so the check covers both firing and not firing twice.
  manager.update(0.05f);
  EXPECT_FLOAT_EQ(other, 4.f);
  EXPECT_EQ(completions, 2);
}

TEST_F(TweenTiming, StepPastTheEndWritesTheEndAndCompletesOnce) {
  // OutBack goes above its end before it settles, so a step of 5 s on a 0.3 s tween must be cut
  // off at the end of the curve to land on 10.
  tweenTo(10.f, 0.3f).ease(Ease::OutBack).onComplete(countCompletion);
  manager.update(5.f);
  EXPECT_FLOAT_EQ(value, 10.f);
  EXPECT_EQ(completions, 1);
  manager.update(1.f);
  EXPECT_EQ(completions, 1);
}

// One row of the loop table: a loop setting, the value partway through the second pass and the
// value once all passes are done.
struct LoopCase {
  LoopType type;
  int count;
  float at1_25;  // value 1.25 s into a 1 s linear 0 → 10 tween
  float final;
};

TEST_F(TweenTiming, LoopsCarryLeftoverTime) {
  // At 1.25 s each tween is a quarter into its second pass. Restart gives 2.5, Yoyo runs back from
  // 10 to 7.5, and Incremental adds to the first pass: 10 + 2.5. An even Yoyo count finishes where
  // it began, and three Incremental passes end at 30.
  const LoopCase cases[] = {
      {LoopType::Restart, 3, 2.5f, 10.f},
      {LoopType::Yoyo, 3, 7.5f, 10.f},
      {LoopType::Yoyo, 2, 7.5f, 0.f},
      {LoopType::Incremental, 3, 12.5f, 30.f},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.count);
    // The next tween reads this as its start, so the previous row's final value would shift every
    // expectation.
    value = 0.f;
    completions = 0;
    tweenTo(10.f, 1.f).ease(Ease::Linear).loops(c.count, c.type).onComplete(countCompletion);
    manager.update(1.25f);
    EXPECT_NEAR(value, c.at1_25, 1e-4f);
    EXPECT_EQ(completions, 0);
    // One step crosses all the remaining passes, yet completion is reported once for the tween and
    // not once per pass.
    manager.update(10.f);
    EXPECT_NEAR(value, c.final, 1e-4f);
    EXPECT_EQ(completions, 1);
  }
}

TEST_F(TweenTiming, YoyoMirrorsTheEaseInTime) {
  tweenTo(1.f, 1.f).ease(Ease::InQuad).loops(2, LoopType::Yoyo);
  manager.update(1.25f);  // backward pass at 0.25 s: the forward curve at 0.75
  // 0.75² = 0.5625. Easing the backward pass afresh would give 1 − 0.25² = 0.9375 instead.
  EXPECT_NEAR(value, 0.5625f, 1e-5f);
}

TEST_F(TweenTiming, ForeverLoopsNeverCompleteUntilKilled) {
  auto h = tweenTo(1.f, 0.5f).ease(Ease::Linear).loops(kLoopForever).onComplete(countCompletion);
  // 0.125 is exact in binary, so 80 steps add up to 10 s without drift and end on a pass boundary.
  for (int i = 0; i < 80; ++i) manager.update(0.125f);
  EXPECT_EQ(completions, 0);
  EXPECT_NEAR(value, 0.f, 1e-3f);  // 10 s = 20 whole passes
  h.kill();
  EXPECT_FALSE(h.isActive());
  EXPECT_EQ(completions, 0);
}

TEST_F(TweenTiming, KillWithOrWithoutCompleting) {
  float other = 0.f;
  auto plain = tweenTo(10.f, 1.f).onComplete(countCompletion);
  auto completing = tweenTo(10.f, 1.f, &other).delay(2.f).onComplete(countCompletion);
  manager.update(0.5f);
  plain.kill();
  // A plain kill leaves the last written value: 10 × 0.75 at half time with the default ease.
  EXPECT_FLOAT_EQ(value, 7.5f);
  EXPECT_EQ(completions, 0);
  completing.kill(true);  // still in its delay: jumps to the end
  EXPECT_FLOAT_EQ(other, 10.f);
  EXPECT_EQ(completions, 1);
  // The tween has already ended, so killing it again must neither write nor count a second
  // completion.
  completing.kill(true);
  manager.update(1.f);
  EXPECT_EQ(completions, 1);
  EXPECT_FLOAT_EQ(value, 7.5f);
}

TEST_F(TweenTiming, KillByTarget) {
  int keyA = 0, keyB = 0;
  float other = 0.f;
  // A target is identified by its address. Both keys hold 0 and still name different targets.
  tweenTo(10.f, 1.f).target(&keyA).onComplete(countCompletion);
  tweenTo(10.f, 1.f).target(&keyA).delay(1.f);
  tweenTo(10.f, 1.f, &other).target(&keyB);
  EXPECT_TRUE(manager.isTweening(&keyA));
  // The count includes the tween that is still waiting in its delay.
  EXPECT_EQ(manager.kill(&keyA), 2);
  EXPECT_FALSE(manager.isTweening(&keyA));
  manager.update(1.f);
  EXPECT_FLOAT_EQ(value, 0.f);
  EXPECT_FLOAT_EQ(other, 10.f);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(manager.kill(&keyA), 0);
}

TEST_F(TweenTiming, ExpiredLivenessWritesNothingAndFiresNothing) {
  auto token = std::make_shared<int>(0);
  int updates = 0;
  tweenTo(10.f, 1.f).liveness(token).onUpdate([&] { ++updates; }).onComplete(countCompletion);
  manager.update(0.5f);
  EXPECT_EQ(updates, 1);
  const float before = value;
  // Expires the token, which works only if the tween does not hold a strong reference to it. The
  // next step would otherwise have finished the tween.
  token.reset();
  manager.update(1.f);
  EXPECT_FLOAT_EQ(value, before);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(manager.activeCount(), 0u);
}

TEST_F(TweenTiming, TargetDestroyedByAnEarlierCallbackInTheSameFrame) {
  auto token = std::make_shared<int>(0);
  float other = 0.f;
  // This tween was made first and its completion runs first. The second tween must check its token
  // at its own turn, because a check made once at the start of the update would still find it
  // alive.
  tweenTo(1.f, 0.1f).onComplete([&] { token.reset(); });
  tweenTo(1.f, 0.1f, &other).liveness(token).onComplete(countCompletion);
  manager.update(0.2f);
  EXPECT_FLOAT_EQ(other, 0.f);
  EXPECT_EQ(completions, 0);
}

TEST_F(TweenTiming, TweenMadeInACallbackStartsNextUpdate) {
  float chained = 0.f;
  tweenTo(1.f, 0.1f).onComplete([&] { tweenTo(2.f, 0.2f, &chained).ease(Ease::Linear); });
  manager.update(0.1f);
  // The chained tween was created during this update and gets none of its time. The next 0.1 s is
  // half of its 0.2 s, giving 1.
  EXPECT_FLOAT_EQ(chained, 0.f);
  manager.update(0.1f);
  EXPECT_NEAR(chained, 1.f, 1e-5f);
}

TEST_F(TweenTiming, CallbacksMayKillAndCreateTweensDuringUpdate) {
  float a = 0.f, b = 0.f, c = 0.f;
  TweenHandle hb, hc;
  int created = 0;
  // The handles are captured by reference because they are assigned only after this callback is
  // registered.
  tweenTo(1.f, 0.1f, &a).onComplete([&] {
    hb.kill();         // later in the list
    hc.kill(true);     // completes at once, inside the update
    // Storage may grow while one of its own tweens is running this callback, so a reference into
    // it held across the call could dangle.
    for (int i = 0; i < 50; ++i) tweenTo(1.f, 1.f).onComplete([&] { ++created; });  // grows the slots
  });
  hb = tweenTo(5.f, 1.f, &b).onComplete(countCompletion);
  // By now hb is already dead, so this nested kill does nothing. The single completion counted
  // below comes from hc.
  hc = tweenTo(7.f, 1.f, &c).onComplete([&] { hb.kill(); ++completions; });
  manager.update(0.1f);
  EXPECT_FLOAT_EQ(a, 1.f);
  EXPECT_FLOAT_EQ(b, 0.f);  // killed before its turn in this update
  EXPECT_FLOAT_EQ(c, 7.f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(manager.activeCount(), 50u);
  manager.update(1.f);
  EXPECT_EQ(created, 50);
  EXPECT_EQ(manager.activeCount(), 0u);
}

TEST_F(TweenTiming, StaleHandleDoesNotTouchTheTweenThatReusedItsSlot) {
  auto old = tweenTo(1.f, 0.f);
  manager.update(0.1f);
  EXPECT_FALSE(old.isActive());
  auto fresh = tweenTo(2.f, 1.f).onComplete(countCompletion);
  // The old handle still names the slot that the new tween took over. Both calls must be ignored,
  // or the new tween would die or gain the failing callback.
  old.kill();
  old.onComplete([] { FAIL(); });
  EXPECT_TRUE(fresh.isActive());
  manager.update(1.f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTiming, PauseHoldsTimeAndPlayResumes) {
  auto h = tweenTo(10.f, 1.f).ease(Ease::Linear);
  manager.update(0.25f);
  h.pause();
  EXPECT_FALSE(h.isPlaying());
  manager.update(0.5f);
  // Time that passes during a pause is dropped, not saved up: after play, 0.25 s more brings the
  // tween to 0.5 s and the value to 5.
  EXPECT_NEAR(value, 2.5f, 1e-5f);
  h.play();
  manager.update(0.25f);
  EXPECT_NEAR(value, 5.f, 1e-5f);
}

TEST_F(TweenTiming, CustomEaseCurveMayOvershoot) {
  tweenTo(10.f, 1.f).ease([](float t) { return t * 1.5f; });
  manager.update(0.5f);
  // The curve maps 0.5 to 0.75, and the value follows it: 10 × 0.75.
  EXPECT_FLOAT_EQ(value, 7.5f);
}

TEST_F(TweenTiming, ColourAndVectorTweensInterpolateEveryChannel) {
  Color colour{1.f, 0.f, 0.f, 1.f};
  Vec2 pos{0.f, 10.f};
  manager.to([&] { return colour; }, [&](const Color& c) { colour = c; }, Color{0.f, 1.f, 0.f, 0.f}, 1.f)
      .ease(Ease::Linear);
  manager.to([&] { return pos; }, [&](const Vec2& v) { pos = v; }, Vec2{4.f, 0.f}, 1.f).ease(Ease::Linear);
  manager.update(0.25f);
  EXPECT_NEAR(colour.r, 0.75f, 1e-6f);
  EXPECT_NEAR(colour.g, 0.25f, 1e-6f);
  EXPECT_NEAR(colour.a, 0.75f, 1e-6f);
  EXPECT_NEAR(pos.x, 1.f, 1e-6f);
  EXPECT_NEAR(pos.y, 7.5f, 1e-6f);
}

TEST_F(TweenTiming, DelayedCallFiresOnceAfterItsDelay) {
  manager.delayedCall(0.3f, countCompletion);
  manager.update(0.2f);
  EXPECT_EQ(completions, 0);
  manager.update(0.1f);
  // An extra step past the 0.3 s mark, so rounding of 0.2 + 0.1 cannot decide the result and a
  // second firing would show.
  manager.update(0.1f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTiming, NonFiniteStepsAndDurationsAreNeverCast) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  // Must exist before the refused steps so that it records their log message.
  log::Capture capture;
  // An infinite step is refused: nothing advances, in any loop mode.
  for (const int loops : {1, 3, kLoopForever}) {
    for (const LoopType type : {LoopType::Restart, LoopType::Yoyo, LoopType::Incremental}) {
      value = 0.f;
      auto h = tweenTo(10.f, 1.f).ease(Ease::Linear).loops(loops, type);
      manager.update(0.25f);
      manager.update(kInf);
      EXPECT_FLOAT_EQ(value, 2.5f);
      EXPECT_TRUE(h.isActive());
      h.kill();
    }
  }
  EXPECT_TRUE(capture.contains("not finite"));
  // Huge finite steps, again and again: pass counts stay in range.
  auto forever = tweenTo(1.f, 1e-3f).ease(Ease::Linear).loops(kLoopForever, LoopType::Incremental);
  // Each step spans about 3e41 passes, more than a float or an integer can hold, so the count must
  // be limited before it is converted. Incremental looping also scales the value by the passes
  // done, which must stay finite.
  for (int i = 0; i < 3000; ++i) manager.update(3e38f);
  EXPECT_TRUE(std::isfinite(value));
  forever.kill();
  // A non-finite duration goes to the end at once.
  Vec3 v{1.f, 1.f, 0.f};
  auto get = [&] { return v; };
  auto set = [&](const Vec3& x) { v = x; };
  for (const float duration : {kInf, kNaN, -kInf}) {
    value = 0.f;
    completions = 0;
    tweenTo(10.f, duration).onComplete(countCompletion);
    manager.punch(get, set, {1.f, 0.f, 0.f}, duration).onComplete(countCompletion);
    manager.shake(get, set, {1.f, 1.f, 0.f}, duration).onComplete(countCompletion);
    manager.shake(get, set, 2.f, duration, 10, 90.f, false).onComplete(countCompletion);
    manager.update(0.016f);
    EXPECT_FLOAT_EQ(value, 10.f);
    // One plain tween, one punch and both shake overloads. Three of them write the same vector, so
    // the test asks only that it is finite.
    EXPECT_EQ(completions, 4);
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
  }
}

TEST_F(TweenTiming, EndCallbackFiresOnceWhetherCompletedOrKilled) {
  auto token = std::make_shared<int>(0);
  const int key = 0;
  // One way for a tween to end: how to make it, what ends it and the outcome that onEnd must
  // report.
  struct Case {
    const char* name;
    std::function<TweenHandle()> make;
    std::function<void(TweenHandle&)> end;
    TweenEnd expected;
  };
  // The lambdas capture by reference and run later, inside the loop, so they see the token that
  // belongs to the current case.
  const Case cases[] = {
      {"completed", [&] { return tweenTo(1.f, 0.1f); }, [&](TweenHandle&) { manager.update(0.2f); },
       TweenEnd::Completed},
      {"zero duration", [&] { return tweenTo(1.f, 0.f); }, [&](TweenHandle&) { manager.update(0.01f); },
       TweenEnd::Completed},
      {"killed", [&] { return tweenTo(1.f, 1.f); }, [](TweenHandle& h) { h.kill(); }, TweenEnd::Killed},
      {"killed completing", [&] { return tweenTo(1.f, 1.f); }, [](TweenHandle& h) { h.kill(true); },
       TweenEnd::Completed},
      {"killed by target", [&] { return tweenTo(1.f, 1.f).target(&key); }, [&](TweenHandle&) { manager.kill(&key); },
       TweenEnd::Killed},
      {"all killed", [&] { return tweenTo(1.f, 1.f).delay(1.f); }, [&](TweenHandle&) { manager.killAll(); },
       TweenEnd::Killed},
      {"target destroyed", [&] { return tweenTo(1.f, 1.f).liveness(token); },
       [&](TweenHandle&) {
         token.reset();
         manager.update(0.1f);
       },
       TweenEnd::Killed},
      {"killed inside an update", [&] { return tweenTo(1.f, 1.f); },
       [&](TweenHandle& h) {
         // The helper tween is made after h and has zero duration, so it completes in the next
         // update and kills h from inside it.
         tweenTo(1.f, 0.f).onComplete([&h] { h.kill(); });
         manager.update(0.1f);
       },
       TweenEnd::Killed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The "target destroyed" case resets the token, and its tween needs a live one to begin with.
    token = std::make_shared<int>(0);
    std::vector<TweenEnd> ends;
    completions = 0;
    TweenHandle h = c.make().onComplete(countCompletion).onEnd([&](TweenEnd e) {
      EXPECT_FALSE(h.isActive()) << "reported as ended while the callback runs";
      ends.push_back(e);
    });
    // Gets undelayed tweens started before they are ended. The zero-duration case already
    // completes here, and its own end step then finds nothing left to do.
    manager.update(0.01f);
    c.end(h);
    // Further updates and a kill on the finished tween would expose a repeated end callback.
    for (int i = 0; i < 3; ++i) manager.update(1.f);
    h.kill();
    EXPECT_EQ(ends, std::vector<TweenEnd>{c.expected});
    EXPECT_EQ(completions, c.expected == TweenEnd::Completed ? 1 : 0) << "the end callback comes after completion";
    // Callbacks hold references to the locals of this pass, so no tween may survive it.
    manager.killAll();
  }
}

TEST_F(TweenTiming, AThrowingCallbackIsLoggedAndTheUpdateGoesOn) {
  log::Capture capture;
  float other = 0.f;
  std::vector<TweenEnd> ends;
  auto boom = [](const char* what) { return [what] { throw std::runtime_error(what); }; };
  tweenTo(1.f, 0.1f).onStart(boom("in onStart")).onUpdate(boom("in onUpdate")).onComplete(boom("in onComplete"));
  // The setter is treated differently from the notification callbacks: without a working setter
  // the tween cannot go on, so it ends as Killed.
  manager.to([] { return 0.f; }, [](const float&) { throw std::runtime_error("in a setter"); }, 1.f, 0.1f)
      .onEnd([&](TweenEnd e) { ends.push_back(e); });
  tweenTo(1.f, 0.1f, &other).onEnd([](TweenEnd) { throw std::runtime_error("in onEnd"); });
  // Two steps reach all five throwers: the first runs the start, update and setter calls, the
  // second passes the end and runs the completion and end callbacks.
  manager.update(0.05f);
  manager.update(0.1f);
  EXPECT_FLOAT_EQ(value, 1.f) << "a throwing callback does not stop its own tween";
  EXPECT_FLOAT_EQ(other, 1.f);
  EXPECT_EQ(ends, std::vector<TweenEnd>{TweenEnd::Killed}) << "a throwing setter ends its tween";
  for (const char* what : {"in onStart", "in onUpdate", "in onComplete", "in a setter", "in onEnd"})
    EXPECT_TRUE(capture.contains(what)) << what;
  EXPECT_EQ(manager.activeCount(), 0u);
}

TEST_F(TweenTiming, KillAllFromOutsideUpdateReleasesCapturedState) {
  auto shared = std::make_shared<int>(1);
  tweenTo(1.f, 1.f).onComplete([shared] {});
  tweenTo(1.f, 1.f).delay(1.f).onComplete([shared] {});
  // The local pointer plus one copy in each stored callback. Killing outside an update must
  // destroy those copies at once, including the one in the delayed tween.
  EXPECT_EQ(shared.use_count(), 3);
  manager.killAll();
  EXPECT_EQ(shared.use_count(), 1);
  EXPECT_EQ(manager.activeCount(), 0u);
}

}  // namespace
}  // namespace quill::tween
