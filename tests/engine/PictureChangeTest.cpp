// The engine knows when the picture changed and when the frame loop next has work: what a
// backend needs to skip frames that would draw the same picture and to sleep meanwhile.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace quill {
namespace {

constexpr float kStep = 1.0f / 60;
constexpr double kNever = std::numeric_limits<double>::infinity();

struct Scene {
  Engine engine;
  Element* root = engine.createRoot("Canvas");
  Element* item = root->createChild("item");
  Image* image = item->add<Image>();
  TextLabel* label = root->createChild("label")->add<TextLabel>();
  CanvasGroup* group = root->createChild("group")->add<CanvasGroup>();
  Element* hidden = root->createChild("hidden");
  Image* hiddenImage = hidden->add<Image>();
  Scene() {
    root->add<Canvas>();
    hidden->setActive(false);
    engine.setScreenSize(540, 1170);
    for (int i = 0; i < 3; ++i) engine.tick(kStep);
  }
};

TEST(PictureChangeTest, EveryShownChangeMovesThePictureVersionAndARepeatedValueDoesNot) {
  struct Case {
    const char* what;
    std::function<void(Scene&)> change;
  };
  const Case cases[] = {
      {"position", [](Scene& s) { s.item->setAnchoredPosition({10, 20}); }},
      {"size", [](Scene& s) { s.item->setSizeDelta({30, 40}); }},
      {"scale", [](Scene& s) { s.item->setLocalScale({0.5f, 0.5f, 1}); }},
      {"rotation", [](Scene& s) { s.item->setLocalEulerAngles({0, 0, 30}); }},
      {"anchors", [](Scene& s) { s.item->setAnchors({0, 0}, {1, 1}); }},
      {"pivot", [](Scene& s) { s.item->setPivot({0, 0}); }},
      {"activity", [](Scene& s) { s.item->setActive(false); }},
      {"order", [](Scene& s) { s.item->setAsLastSibling(); }},
      {"colour", [](Scene& s) { s.image->setColor({1, 0, 0, 1}); }},
      {"alpha", [](Scene& s) { s.image->setAlpha(0.5f); }},
      {"sprite", [](Scene& s) { s.image->setSprite("coin"); }},
      {"fill", [](Scene& s) {
         s.image->setType(ImageType::Filled);
         s.image->setFillAmount(0.3f);
       }},
      {"graphic switched off", [](Scene& s) { s.image->setEnabled(false); }},
      {"text", [](Scene& s) { s.label->setText("SEVİYE 2"); }},
      {"group alpha", [](Scene& s) { s.group->setAlpha(0.2f); }},
      {"new child", [](Scene& s) { s.root->createChild("new")->add<Image>(); }},
      {"destroyed", [](Scene& s) { s.engine.destroy(s.item); }},
      {"screen size", [](Scene& s) { s.engine.setScreenSize(1080, 2400); }},
      {"a hidden subtree shown", [](Scene& s) { s.hidden->setActive(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    const auto before = s.engine.pictureVersion();
    c.change(s);
    const auto after = s.engine.pictureVersion();
    EXPECT_GT(after, before);
    if (std::string(c.what) == "destroyed" || std::string(c.what) == "new child") continue;
    c.change(s);  // the same value again
    EXPECT_EQ(s.engine.pictureVersion(), after);
  }
}

TEST(PictureChangeTest, ChangesInsideAHiddenSubtreeDoNotCount) {
  Scene s;
  const auto before = s.engine.pictureVersion();
  s.hiddenImage->setColor({0, 1, 0, 1});
  s.hiddenImage->setSprite("star");
  s.hidden->setAnchoredPosition({5, 5});
  s.hidden->createChild("more");
  EXPECT_EQ(s.engine.pictureVersion(), before);
}

TEST(PictureChangeTest, AStillSceneHasNothingDueAndAChangeAsksForTheNextFrame) {
  Scene s;
  EXPECT_EQ(s.engine.nextWakeTime(), kNever);
  s.label->setText("200");  // between frames: the next frame shows it, and nothing after
  EXPECT_EQ(s.engine.nextWakeTime(), s.engine.time());
  s.engine.tick(kStep);
  EXPECT_EQ(s.engine.nextWakeTime(), kNever);

  // A change made during a frame (an animation driven from update) asks for the next one.
  const Engine::HookId hook = s.engine.addPhaseHook(Phase::Update, [&](float) { s.item->setLocalEulerAngles({0, 0, static_cast<float>(s.engine.frameCount())}); });
  s.engine.tick(kStep);
  EXPECT_EQ(s.engine.nextWakeTime(), s.engine.time());
  s.engine.removePhaseHook(hook);
  s.engine.tick(kStep);
  s.engine.tick(kStep);
  EXPECT_EQ(s.engine.nextWakeTime(), kNever);

  s.engine.requestFrame();
  EXPECT_EQ(s.engine.nextWakeTime(), s.engine.time());
  s.engine.tick(kStep);
  s.engine.tick(kStep);
  s.engine.wakeAt(s.engine.time() + 2);
  EXPECT_DOUBLE_EQ(s.engine.nextWakeTime(), s.engine.time() + 2);
}

class Waiter : public ComponentOf<Waiter> {
 public:
  double resumedAt = -1, calledAt = -1;
  std::function<Routine()> body;
  void start() override {
    startRoutine(waitHalfASecond());
    invoke([this] { calledAt = engine().time(); }, 1.0f);
  }
  Routine waitHalfASecond() {
    co_await wait(0.5f);
    resumedAt = engine().time();
  }
  bool receivesFrameHooks() const override { return true; }
};

// Steps the engine as a sleeping loop does: at once when the next frame is needed, else as
// long as the next wake is away (at most `cap`), and counts the frames.
int sleepUntil(Engine& engine, double until, double cap) {
  int frames = 0;
  while (engine.time() < until) {
    const double wake = engine.nextWakeTime();
    const double wait = wake <= engine.time() ? kStep : std::min(wake - engine.time(), cap);
    engine.tick(static_cast<float>(wait));
    ++frames;
  }
  return frames;
}

TEST(PictureChangeTest, ARoutinesWaitAndADelayedCallAreDueOnTimeWhileNothingMoves) {
  Scene s;
  auto* waiter = s.root->createChild("waiter")->add<Waiter>();
  s.engine.tick(kStep);  // start: the routine waits, the call is queued
  const double started = s.engine.time();
  // The frame after the waiting one starts the count, as in a frame loop at 60 fps.
  EXPECT_EQ(s.engine.nextWakeTime(), s.engine.time());
  s.engine.tick(kStep);
  EXPECT_NEAR(s.engine.nextWakeTime(), s.engine.time() + 0.5, 1e-4);

  const int frames = sleepUntil(s.engine, started + 1.2, 10.0);
  EXPECT_NEAR(waiter->resumedAt, started + kStep + 0.5, 1e-3);
  EXPECT_NEAR(waiter->calledAt, started + 1.0, 1e-3);
  EXPECT_LT(frames, 8);  // not 70 frames of spinning
  EXPECT_EQ(s.engine.nextWakeTime(), kNever);
}

}  // namespace
}  // namespace quill
