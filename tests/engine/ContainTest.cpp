// An exception from any callback the engine runs is logged and stays in that callback:
// the frame ends, later frames run, and the other components go on.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace quill {
namespace {

constexpr float kFrame = 1.f / 60.f;

// The numbers matter: fail puts them in its message, and the cases below expect texts such as
// "boom in hook 3" for Update. None is -1 so that Awake can start at 0 and a fresh Thrower matches
// no hook.
enum class Hook { None = -1, Awake, Enable, Start, Update, Late, Pause, Disable, Destroy };

class Thrower : public ComponentOf<Thrower>, public IPointerDownHandler {
 public:
  Hook hook = Hook::None;
  bool throwOnDown = false;
  void fail(Hook h) {
    if (h == hook) throw std::runtime_error("boom in hook " + std::to_string(int(h)));
  }
  void awake() override { fail(Hook::Awake); }
  void onEnable() override { fail(Hook::Enable); }
  void start() override { fail(Hook::Start); }
  void update(float) override { fail(Hook::Update); }
  void lateUpdate(float) override { fail(Hook::Late); }
  void onApplicationPause(bool) override { fail(Hook::Pause); }
  void onDisable() override { fail(Hook::Disable); }
  void onDestroy() override { fail(Hook::Destroy); }
  void onPointerDown(const PointerEvent&) override {
    if (throwOnDown) throw std::runtime_error("boom in a pointer handler");
  }
};

// Sits on the canvas, above the throwing children, and counts its updates, which shows whether
// other components still get their turn.
class Bystander : public ComponentOf<Bystander> {
 public:
  int updates = 0;
  void update(float) override { ++updates; }
};

// Sets the flag only if the wait ends normally. The flag is held by raw pointer, so it must
// outlive the routine.
Routine waitOn(std::function<bool()> predicate, bool* after) {
  co_await waitUntil(std::move(predicate));
  *after = true;
}

struct ContainFixture : ::testing::Test {
  Engine engine;
  Element* canvas = nullptr;
  Bystander* bystander = nullptr;
  ContainFixture() {
    engine.setScreenSize(1080, 2340);
    canvas = engine.createRoot("Canvas");
    canvas->add<Canvas>();
    bystander = canvas->add<Bystander>();
  }
  // A full-screen target that takes touches.
  Element* target() {
    Element* e = canvas->createChild("target");
    e->setAnchors({0, 0}, {1, 1});
    e->setSizeDelta({});
    e->add<Image>();
    return e;
  }
  // The creation hooks are held back while the scope is open and run when it closes on return.
  // Without it, awake would run inside add with hook still None, and the awake case would throw
  // nothing.
  Thrower* thrower(Hook hook) {
    Thrower* t = nullptr;
    Engine::BuildScope scope(engine);  // set the hook before the creation hooks run
    t = target()->add<Thrower>();
    t->hook = hook;
    return t;
  }
};

TEST_F(ContainFixture, AnExceptionFromAnyCallbackIsLoggedAndTheFrameEnds) {
  struct Case {
    const char* name;
    const char* logged;
    std::function<void(ContainFixture&)> arrange;
  };
  const Case cases[] = {
      {"awake", "boom in hook 0", [](ContainFixture& f) { f.thrower(Hook::Awake); }},
      {"onEnable", "boom in hook 1", [](ContainFixture& f) { f.thrower(Hook::Enable); }},
      {"start", "boom in hook 2", [](ContainFixture& f) { f.thrower(Hook::Start); }},
      {"update", "boom in hook 3", [](ContainFixture& f) { f.thrower(Hook::Update); }},
      {"lateUpdate", "boom in hook 4", [](ContainFixture& f) { f.thrower(Hook::Late); }},
      {"onApplicationPause", "boom in hook 5",
       [](ContainFixture& f) {
         f.thrower(Hook::Pause);
         f.engine.input().applicationPause(true);
       }},
      {"onDisable", "boom in hook 6",
       [](ContainFixture& f) { f.engine.destroy(&f.thrower(Hook::Disable)->element()); }},
      {"onDestroy", "boom in hook 7",
       [](ContainFixture& f) { f.engine.destroy(&f.thrower(Hook::Destroy)->element()); }},
      {"pointer handler", "boom in a pointer handler",
       [](ContainFixture& f) {
         // Hook::None keeps the lifecycle hooks quiet, so the pointer handler is the one source of
         // an exception.
         f.thrower(Hook::None)->throwOnDown = true;
         f.engine.input().pointerDown(500, 500);
       }},
      {"click listener", "boom in a click",
       [](ContainFixture& f) {
         Element* e = f.target();
         auto* button = e->add<Button>();
         button->onClick.addListener([] { throw std::runtime_error("boom in a click"); });
         // Added after the throwing listener, so the 1000 appears only if the click goes on to the
         // rest of its listeners.
         button->onClick.addListener([&f] { f.bystander->updates += 1000; });
         f.engine.input().pointerDown(500, 500);
         f.engine.input().pointerUp(500, 500);
       }},
      {"delayed call", "boom in an invoke",
       [](ContainFixture& f) { f.bystander->invoke([] { throw std::runtime_error("boom in an invoke"); }, 0.f); }},
      {"phase hook", "boom in a hook",
       [](ContainFixture& f) {
         // Registered with the engine and not on a child of the canvas, so destroyChildren does
         // not cover it; as the last case it cannot disturb another.
         f.engine.addPhaseHook(Phase::Tweens, [](float) { throw std::runtime_error("boom in a hook"); });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log::Capture capture;
    // Clears the previous case's target and gives the destruction a frame to finish. The canvas
    // and its Bystander stay, so the counts go on from case to case.
    engine.destroyChildren(*canvas);
    engine.tick(kFrame);
    c.arrange(*this);
    const int updatesBefore = bystander->updates;
    const auto framesBefore = engine.frameCount();
    for (int i = 0; i < 3; ++i) engine.tick(kFrame);
    EXPECT_FALSE(engine.inFrame());
    EXPECT_EQ(engine.frameCount(), framesBefore + 3);
    // At least three, not exactly three, because the click case adds 1000 on top.
    EXPECT_GE(bystander->updates, updatesBefore + 3);
    EXPECT_TRUE(capture.contains(c.logged));
    EXPECT_FALSE(capture.contains("inside a frame"));
  }
  // The twelve cases tick four times each, 48 frames in all, so it takes the second click listener
  // to bring the count to 1000.
  EXPECT_GE(bystander->updates, 1000) << "the click's other listeners ran";
}

TEST_F(ContainFixture, AThrowingPredicateEndsItsRoutineOnly) {
  log::Capture capture;
  bool failedWentOn = false, otherWentOn = false;
  bool ready = false;
  bystander->startRoutine(waitOn([]() -> bool { throw std::runtime_error("boom in a predicate"); }, &failedWentOn));
  bystander->startRoutine(waitOn([&ready] { return ready; }, &otherWentOn));
  engine.tick(kFrame);
  engine.tick(kFrame);
  EXPECT_TRUE(capture.contains("boom in a predicate"));
  EXPECT_FALSE(failedWentOn);
  // The routine with the throwing predicate has been dropped, while the other still waits for
  // ready.
  EXPECT_EQ(engine.routines().runningCount(), 1u);
  ready = true;
  engine.tick(kFrame);
  EXPECT_TRUE(otherWentOn);
  EXPECT_EQ(engine.routines().runningCount(), 0u);
  EXPECT_FALSE(engine.inFrame());
}

}  // namespace
}  // namespace quill
