// The desktop loop draws a frame only when the picture changed, and while nothing moves it
// waits for what is due instead of running frames: tested offscreen through
// SdlApp::frame and SdlApp::idleWait, stepping the engine the way run() does.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/Engine.h"
#include "engine/sdl/SdlApp.h"
#include "engine/tween/ElementTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace quill::sdl {
namespace {

constexpr float kStep = 1.0f / 60;

// Moves its element with the pointer, as a letter wheel's stroke follows a finger.
class Dragger : public ComponentOf<Dragger>, public IPointerDownHandler, public IDragHandler {
 public:
  void onPointerDown(const PointerEvent&) override {}
  void onDrag(const PointerEvent& event) override { element().setPosition(event.worldPosition); }
};

class Sleeper : public ComponentOf<Sleeper> {
 public:
  Ref<TextLabel> label;
  double resumedAt = -1, calledAt = -1;
  void start() override {
    startRoutine(nap());
    invoke([this] { calledAt = engine().time(); }, 0.7f);
  }
  Routine nap() {
    co_await wait(0.5f);
    resumedAt = engine().time();
    label->setText("awake");
  }
};

class IdleFrameTest : public ::testing::Test {
 public:
  IdleFrameTest() {
    Element* root = engine.createRoot("Canvas");
    root->add<Canvas>();
    box = root->createChild("box");
    box->setRect({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
    box->add<Image>()->setSprite("tile_white");
    box->add<Dragger>();
    label = root->createChild("label")->add<TextLabel>();
    label->setText("asleep");
  }
  // A second of frames at the display rate: what was moving has stopped.
  void settle() {
    for (int i = 0; i < 60; ++i) app.frame(kStep);
  }
  // The step run() takes after a frame: the display's, or the wait in whole milliseconds.
  float nextStep() const {
    const double wait = app.idleWait();
    return wait > 0 ? static_cast<float>(std::ceil(wait * 1000) / 1000) : kStep;
  }

  Engine engine;
  SdlApp app{engine, assets(), {true, 270, 585, std::nullopt, std::nullopt, false, {}}};
  Element* box = nullptr;
  TextLabel* label = nullptr;

 private:
  static const AssetStore& assets() {
    static const AssetStore store;
    return store;
  }
};

TEST_F(IdleFrameTest, AStillScreenStopsDrawingAndWaitsForNothing) {
  EXPECT_TRUE(app.frame(kStep));  // the first frame is always drawn
  settle();
  const auto drawn = app.drawnFrames();
  for (int i = 0; i < 30; ++i) EXPECT_FALSE(app.frame(kStep));
  EXPECT_EQ(app.drawnFrames(), drawn);
  EXPECT_DOUBLE_EQ(app.idleWait(), SdlApp::kIdleStep);  // only the clock runs: a long sleep
  EXPECT_TRUE(app.frame(kStep, true));                  // a window exposed: drawn again
}

TEST_F(IdleFrameTest, WhatChangesThePictureDrawsInTheSameFrame) {
  struct Case {
    const char* what;
    bool moves;  // goes on moving after the frame that shows it
    std::function<void(IdleFrameTest&)> change;
  };
  const Case cases[] = {
      {"a tween", true, [](IdleFrameTest& t) { tween::moveX(*t.box, 100, 0.5f); }},
      {"a label change", false, [](IdleFrameTest& t) { t.label->setText("SEVİYE 3"); }},
      {"a drag", false,
       [](IdleFrameTest& t) {
         const Vec3 at = t.box->position();
         t.engine.input().pointerDown(at.x, at.y);
         t.engine.input().pointerMove(at.x + 40, at.y + 10);
       }},
      {"a fade", true, [](IdleFrameTest& t) { tween::fade(*t.box->get<Image>(), 0.2f, 0.3f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    settle();
    ASSERT_FALSE(app.frame(kStep));
    c.change(*this);
    EXPECT_TRUE(app.frame(kStep));
    if (c.moves) {
      EXPECT_EQ(app.idleWait(), 0);  // and the next frame comes at the display rate
    }
    settle();
    EXPECT_GT(app.idleWait(), 0);  // until it is over
    engine.input().pointerUp(0, 0);
  }
}

TEST_F(IdleFrameTest, ATweenWaitingInItsDelayIsWokenForOnTime) {
  settle();
  bool started = false;
  tween::moveX(*box, 50, 0.2f).delay(0.05f).onStart([&] { started = true; });
  app.frame(kStep);  // the frame after the call: the delay starts
  EXPECT_NEAR(app.idleWait(), 0.05 - kStep, 1e-4);
  app.frame(nextStep());
  EXPECT_TRUE(started);
  EXPECT_EQ(app.idleWait(), 0);  // moving now
}

TEST_F(IdleFrameTest, ARoutinesWaitAndADelayedCallResumeOnTimeWhileNothingIsDrawn) {
  auto* sleeper = engine.createRoot("sleeper")->add<Sleeper>();
  sleeper->label = label;
  app.frame(kStep);  // started: the routine waits, the call is queued
  app.frame(kStep);
  const auto drawn = app.drawnFrames();
  int frames = 0;
  // As run() steps a still screen: each frame after the wait it computed.
  while (engine.time() < 1.0) {
    app.frame(nextStep());
    ++frames;
  }
  const double start = 1.0 / 60;  // the frame the routine started in
  EXPECT_NEAR(sleeper->resumedAt, start + kStep + 0.5, 0.02);
  EXPECT_NEAR(sleeper->calledAt, start + 0.7, 0.02);
  EXPECT_EQ(app.drawnFrames(), drawn + 1);  // only the frame that changed the label
  EXPECT_LT(frames, 20);                     // not 60 frames of a running loop
}

}  // namespace
}  // namespace quill::sdl
