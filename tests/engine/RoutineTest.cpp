/*
 * Pins down in which frame routines and delayed calls run, and what ends them: a stop, a
 * deactivation, a destroy or an exception. The fixture ticks an engine in steps of 1/60 s while
 * Recorder's coroutines note the frame number at each step, so most tests compare a list of frames
 * with the expected one. A routine runs at once up to its first wait and continues inside later
 * ticks. Where a test destroys the component that holds the list, it checks the engine's counters
 * or memory of its own instead.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace quill {
namespace {

constexpr float kFrame = 1.f / 60.f;

// Records the frame in which each step of its routines ran.
class Recorder : public ComponentOf<Recorder> {
 public:
  // Mostly frame numbers. parent() stores its own negated, to tell them from its child's, and
  // stopsItself() stores plain step numbers.
  std::vector<std::int64_t> marks;
  bool destroyOwnerAfterWait = false;

  Routine waitThenMark(float seconds) {
    marks.push_back(engine().frameCount());
    co_await wait(seconds);
    marks.push_back(engine().frameCount());
    // The element lives on until the end of the frame, so the routine can still reach the wait
    // below, but the mark after that wait is never made.
    if (destroyOwnerAfterWait) engine().destroy(&element());
    co_await nextFrame();
    marks.push_back(engine().frameCount());
  }
  Routine frames(int n) {
    for (int i = 0; i < n; ++i) {
      co_await nextFrame();
      marks.push_back(engine().frameCount());
    }
  }
  Routine child(float seconds) {
    co_await wait(seconds);
    marks.push_back(engine().frameCount());
  }
  // Awaiting a child runs it to its end and then goes on in the same frame, so the child's mark
  // and the negated one carry the same number.
  Routine parent() {
    co_await child(0.1f);
    marks.push_back(-engine().frameCount());
    co_await child(0.f);
  }
  // Takes a pointer because the handle does not exist yet when the first step runs, inside
  // startRoutine(). It is read only after the first wait, when the caller has stored it.
  Routine stopsItself(RoutineHandle* self) {
    marks.push_back(1);
    co_await nextFrame();
    stopRoutine(*self);
    marks.push_back(2);  // runs: a stop takes effect at the next wait
    co_await nextFrame();
    marks.push_back(3);
  }
};

// The engine is declared first because root and rec are initialised from it, in declaration order.
struct RoutineFixture : ::testing::Test {
  Engine engine;
  Element* root = engine.createRoot("root");
  Recorder* rec = root->add<Recorder>();
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.tick(kFrame);
  }
};

TEST_F(RoutineFixture, TimedWaitAt60FpsResumesInTheSeventhFrameAfterTheStartFrame) {
  engine.tick(kFrame);  // frame 1: the start frame
  // The count of the 0.1 s begins in the frame after the waiting one: frame 2 starts it and six
  // steps of 1/60 s later, in frame 8, it is over.
  rec->startRoutine(rec->waitThenMark(0.1f));
  ASSERT_EQ(rec->marks, (std::vector<std::int64_t>{1}));  // ran synchronously up to the wait
  frames(6);
  EXPECT_EQ(rec->marks.size(), 1u) << "resumed too early";
  frames(1);
  ASSERT_EQ(rec->marks.size(), 2u);
  EXPECT_EQ(rec->marks[1], 8);  // 1 + 7
  frames(1);
  EXPECT_EQ(rec->marks[2], 9);  // one-frame wait: the next frame
}

TEST_F(RoutineFixture, NextFrameAndZeroWaitResumeInTheNextFrame) {
  rec->startRoutine(rec->frames(3));
  EXPECT_TRUE(rec->marks.empty());
  frames(3);
  EXPECT_EQ(rec->marks, (std::vector<std::int64_t>{1, 2, 3}));

  rec->marks.clear();
  rec->startRoutine(rec->waitThenMark(0.f));
  // No tick has run since frame 3, so the first mark is still 3; the zero wait then ends in frame
  // 4.
  frames(1);
  EXPECT_EQ(rec->marks, (std::vector<std::int64_t>{3, 4}));
}

TEST_F(RoutineFixture, NestedRoutinesContinueTheParentWhenTheChildEnds) {
  engine.tick(kFrame);
  rec->startRoutine(rec->parent());
  frames(8);
  // child's 0.1 s wait from frame 1 ends in frame 8; the parent continues in that frame;
  // the second child's wait(0) ends in frame 9.
  EXPECT_EQ(rec->marks, (std::vector<std::int64_t>{8, -8, 9}));
}

TEST_F(RoutineFixture, WaitUntilChecksOncePerFrameFromTheNextFrame) {
  bool ready = true;
  int checks = 0;
  // State comes in as parameters, not captures: a coroutine keeps copies of its parameters, while
  // captures stay in the lambda object, which has to outlive every resume.
  auto r = [](Recorder* self, bool* flag, int* count) -> Routine {
    co_await waitUntil([flag, count] {
      ++*count;
      return *flag;
    });
    self->marks.push_back(self->engine().frameCount());
  };
  ready = false;
  rec->startRoutine(r(rec, &ready, &checks));
  EXPECT_EQ(checks, 0);
  frames(3);
  EXPECT_EQ(checks, 3);
  ready = true;
  frames(1);
  EXPECT_EQ(rec->marks, (std::vector<std::int64_t>{4}));
  frames(2);
  // The fourth check succeeded, and a predicate that has returned true is not asked again.
  EXPECT_EQ(checks, 4);
}

TEST_F(RoutineFixture, PredicateThatStopsItsOwnRoutineOrDestroysTheOwner) {
  auto r = [](bool* reached) -> Routine {
    co_await waitUntil([] { return false; });
    *reached = true;
  };
  bool reached = false;
  RoutineHandle h;
  auto stopper = [](Recorder* self, RoutineHandle* handle) -> Routine {
    // The first check comes a frame after the start, so h is assigned by then. Returning true must
    // not revive a routine that has just been stopped.
    co_await waitUntil([self, handle] {
      self->stopRoutine(*handle);
      self->engine().destroy(&self->element());
      return true;
    });
    self->marks.push_back(99);
  };
  rec->startRoutine(r(&reached));
  h = rec->startRoutine(stopper(rec, &h));
  frames(3);
  // The owner and its marks are gone by now, so the test looks only at its own flag and at the
  // engine.
  EXPECT_FALSE(reached);
  EXPECT_EQ(engine.routines().runningCount(), 0u);
  EXPECT_TRUE(engine.scenes().active().roots().empty());
}

TEST_F(RoutineFixture, StopFromInsideTakesEffectAtTheNextWait) {
  RoutineHandle handle = rec->startRoutine(rec->stopsItself(&handle));
  ASSERT_TRUE(handle);
  frames(3);
  // Step 1 runs during the start and step 2 in frame 1, after the stop; the next wait then ends
  // the routine before step 3.
  EXPECT_EQ(rec->marks, (std::vector<std::int64_t>{1, 2}));
  EXPECT_FALSE(engine.routines().isRunning(handle));
  EXPECT_EQ(engine.routines().runningCount(), 0u);
}

TEST_F(RoutineFixture, StopRoutineAndStopAll) {
  RoutineHandle a = rec->startRoutine(rec->frames(5));
  rec->startRoutine(rec->frames(5));
  frames(1);
  rec->stopRoutine(a);
  frames(1);
  EXPECT_EQ(rec->marks.size(), 3u);  // 2 in frame 1, 1 in frame 2
  rec->stopAllRoutines();
  frames(3);
  EXPECT_EQ(rec->marks.size(), 3u);
}

TEST_F(RoutineFixture, RoutineThatDestroysItsOwnerIsSafe) {
  rec->destroyOwnerAfterWait = true;
  Ref<Recorder> ref(rec);
  rec->startRoutine(rec->waitThenMark(0.f));
  frames(1);  // resumes, destroys its owner; the destruction lands at the end of the frame
  EXPECT_FALSE(ref);
  frames(3);
  EXPECT_EQ(engine.routines().runningCount(), 0u);
}

TEST_F(RoutineFixture, DeactivationStopsRoutinesButNotInvokes) {
  int calls = 0;
  rec->startRoutine(rec->frames(5));
  rec->invoke([&] { ++calls; }, 0.05f);
  root->setActive(false);
  // The routine is gone at once, without a tick. The delayed call stays queued, and its 0.05 s
  // (three steps) pass within the five frames below.
  EXPECT_EQ(engine.routines().runningCount(), 0u);
  frames(5);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(rec->marks.empty());
  {
    log::Capture quiet;
    EXPECT_FALSE(rec->startRoutine(rec->frames(1))) << "inactive elements cannot start routines";
  }
}

TEST_F(RoutineFixture, InvokeRunsInTheFirstFrameAfterTheDelay) {
  engine.tick(kFrame);
  std::vector<std::int64_t> at;
  // A delayed call counts from the moment it is made, so 0.1 s from frame 1 lands in frame 7, one
  // frame earlier than a routine's wait of the same length.
  rec->invoke([&] { at.push_back(engine.frameCount()); }, 0.1f);
  rec->invoke([&] { at.push_back(-engine.frameCount()); }, 0.f);
  frames(7);
  // 0 s: the next frame; 0.1 s: time reaches start + 0.1 six frames later.
  EXPECT_EQ(at, (std::vector<std::int64_t>{-2, 7}));
}

TEST_F(RoutineFixture, DestroyingAnElementWithPendingRoutinesAndInvokes) {
  Element* child = root->createChild("child");
  auto* victim = child->add<Recorder>();
  int calls = 0;
  victim->startRoutine(victim->waitThenMark(0.5f));
  victim->startRoutine(victim->parent());
  victim->invoke([&] { ++calls; }, 0.2f);
  frames(2);
  // Destroys the parent, so the victim goes as a descendant. Two frames have passed, about 0.03 s,
  // and nothing was due yet; the 60 frames below cover every delay.
  engine.destroy(root);
  frames(1);
  frames(60);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(engine.routines().runningCount(), 0u);
  EXPECT_EQ(engine.routines().pendingInvokeCount(), 0u);
}

// A panel whose routines run on behalf of other components (awaited or started by them).
// Its steps count into the test's own memory, so only the panel's frames touch the panel.
class Panel : public ComponentOf<Panel> {
 public:
  int* steps = nullptr;
  Routine hide() {
    co_await wait(0.1f);
    ++*steps;
    co_await nextFrame();
    ++*steps;
  }
  Routine hideWhenAsked() {
    // Counts its own checks, so a single check after the destroy would show in steps. The limit of
    // 1000 is far beyond the frames the test runs.
    co_await waitUntil([this] { return ++*steps > 1000; });
  }
};

// Belongs to no component itself. Its mark is made only if the panel's routine runs to its end.
Routine showAfterHide(Recorder* self, Panel* panel, bool untilAsked) {
  if (untilAsked) co_await panel->hideWhenAsked();
  else co_await panel->hide();
  self->marks.push_back(self->engine().frameCount());
}

TEST_F(RoutineFixture, ARoutineOfADestroyedComponentEndsWithWhateverAwaitsIt) {
  struct Case {
    const char* name;
    std::function<RoutineHandle(Recorder*, Panel*)> start;
  };
  const Case cases[] = {
      {"awaited from another component's routine",
       [](Recorder* a, Panel* b) { return a->startRoutine(showAfterHide(a, b, false)); }},
      {"awaited, waiting on a predicate of the panel",
       [](Recorder* a, Panel* b) { return a->startRoutine(showAfterHide(a, b, true)); }},
      {"started by another component", [](Recorder* a, Panel* b) { return a->startRoutine(b->hide()); }},
      {"started by nobody", [](Recorder*, Panel* b) { return b->engine().routines().start(b->hide()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int steps = 0;
    Element* panelElement = engine.createRoot("panel");
    Panel* panel = panelElement->add<Panel>();
    panel->steps = &steps;
    rec->marks.clear();
    ASSERT_TRUE(c.start(rec, panel));
    frames(2);
    // For hide() this is 0, as its wait needs seven frames; for the predicate it is 2, one check
    // per frame.
    const int before = steps;
    engine.destroy(panelElement);  // between frames: pending through the next frame
    // Long enough for hide() to have made both its steps had it survived. The first of these
    // frames matters too: the panel still exists in it, but its routine must not run.
    frames(12);
    EXPECT_EQ(steps, before) << "the panel's routine went on after its destroy";
    EXPECT_TRUE(rec->marks.empty()) << "the awaiting routine went on";
    EXPECT_EQ(engine.routines().runningCount(), 0u);
  }
  // The owner itself lives on and runs routines as before.
  rec->startRoutine(rec->frames(1));
  frames(1);
  EXPECT_EQ(rec->marks.size(), 1u);
}

TEST_F(RoutineFixture, ExceptionInARoutineIsLoggedAndEndsIt) {
  auto thrower = []() -> Routine {
    // The wait moves the throw into a tick, so the exception has to be caught by the engine's
    // frame and not by the caller of startRoutine().
    co_await nextFrame();
    throw std::runtime_error("boom");
  };
  log::Capture capture;
  rec->startRoutine(thrower());
  frames(2);
  EXPECT_TRUE(capture.contains("boom"));
  EXPECT_EQ(engine.routines().runningCount(), 0u);
}

}  // namespace
}  // namespace quill
