/*
 * Checks assorted engine behaviour: draw order and inherited alpha, particle timing, destruction,
 * scene builds, re-entered frames, backend requests and the data directory. Each engine test
 * builds its own Engine and moves time forward by handing steps to tick(), because a requested
 * destroy is carried out by a later tick or by the engine's teardown. The data directory test
 * differs: it changes the environment and the log of the whole process, so it puts both back
 * before it ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/DataDir.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Traversal.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ParticleEffect.h"

namespace quill {
namespace {

TEST(TraversalTest, VisitsActiveElementsInDrawOrderWithAlpha) {
  Engine engine;
  Element* top = engine.createRoot("top");
  // Created first but sorted higher, so this canvas must come after "bottom"; plain creation order
  // would give the wrong string.
  top->add<Canvas>()->setSortingOrder(1);
  Element* bottom = engine.createRoot("bottom");
  bottom->add<Canvas>();
  Element* a = bottom->createChild("a");
  // The alpha sits on the parent, so a1 can report 0.5 only by inheriting it.
  a->add<CanvasGroup>()->setAlpha(0.5f);
  a->createChild("a1")->add<Image>();
  bottom->createChild("off")->setActive(false);
  bottom->createChild("b");
  std::string order;
  float a1Alpha = 0;
  visitDrawOrder(engine, [&](Element& e, const Affine2& world, float alpha) {
    order += e.name() + " ";
    if (e.name() == "a1") {
      a1Alpha = alpha;
      EXPECT_NEAR(world.tx, e.position().x, 1e-3);
    }
  });
  EXPECT_EQ(order, "bottom a a1 b top ");
  EXPECT_FLOAT_EQ(a1Alpha, 0.5f);
}

TEST(ParticleEffectTest, PlaysForItsDurationUnlessLooping) {
  Engine engine;
  auto* fx = engine.createRoot("fx")->add<ParticleEffect>();
  fx->duration = 0.5f;
  fx->play();
  EXPECT_TRUE(fx->isPlaying());
  // 40 steps of 1/60 s make about 0.67 s, past the 0.5 s duration, so a single run is over while a
  // looping one carries on.
  for (int i = 0; i < 40; ++i) engine.tick(1.f / 60.f);
  EXPECT_FALSE(fx->isPlaying());
  fx->loop = true;
  fx->play();
  for (int i = 0; i < 40; ++i) engine.tick(1.f / 60.f);
  EXPECT_TRUE(fx->isPlaying());
  fx->stop(true);
  EXPECT_FALSE(fx->isPlaying());
  EXPECT_TRUE(fx->cleared());
  // Two calls of play() give two; passing the duration while looping adds nothing.
  EXPECT_EQ(fx->playCount(), 2u);
}

TEST(EngineTest, ElementMovedOutOfADestroyedParentIsStillDestroyed) {
  Engine engine;
  Element* a = engine.createRoot("a");
  Element* child = a->createChild("child");
  Element* b = engine.createRoot("b");
  Ref<Element> ref(child);
  engine.destroy(a);
  // The destroy is still waiting for the next tick here. Moving the child away in between must not
  // save it, nor leave an entry for it under b.
  child->setParent(b);
  engine.tick(0.016f);
  EXPECT_FALSE(ref);
  EXPECT_EQ(b->childCount(), 0u);
}

TEST(EngineTest, TeardownWithEverythingInFlight) {
  struct Busy : ComponentOf<Busy> {
    int* destroyed = nullptr;
    void start() override {
      // Leaves two things outstanding per component: a routine waiting 100 s inside a nested one,
      // and a call due in 10 s. The single short tick below finishes neither.
      startRoutine(loop());
      invoke([] {}, 10.f);
    }
    void onDestroy() override {
      ++*destroyed;
      engine().createRoot("made during teardown");  // must not leak or crash
    }
    Routine inner() { co_await wait(100.f); }
    Routine loop() {
      while (true) co_await inner();
    }
  };
  // The counter and the reference outlive the engine's block, because onDestroy() still writes to
  // the counter during teardown and the reference is read afterwards.
  int destroyed = 0;
  Ref<Element> survivor;
  {
    Engine engine;
    engine.scenes().registerScene(0, "S", [&](Engine& e) {
      Element* canvas = e.createRoot("Canvas");
      canvas->add<Canvas>();
      Element* grid = canvas->createChild("grid");
      grid->add<GridLayoutGroup>();
      for (int i = 0; i < 5; ++i) grid->createChild("cell")->add<Busy>()->destroyed = &destroyed;
      survivor = canvas;
    });
    engine.scenes().loadNow(0);
    engine.tick(0.016f);
    engine.dontDestroyOnLoad(survivor.get());
    engine.destroy(survivor->find("grid")->child(0));  // pending at teardown
    // One per cell: an awaited inner() is not counted apart from its loop(), and the cell whose
    // destroy is pending still has its routine.
    EXPECT_EQ(engine.routines().runningCount(), 5u);
  }
  EXPECT_EQ(destroyed, 5);
  EXPECT_FALSE(survivor);
}

TEST(EngineTest, InstantiateInsideASceneBuildWaitsForTheBuild) {
  struct Marker : ComponentOf<Marker> {
    Ref<Element> target;
    bool awokeWithTarget = false;
    void awake() override { awokeWithTarget = bool(target); }
  };
  Engine engine;
  Marker* copy = nullptr;
  engine.scenes().registerScene(3, "Build", [&](Engine& e) {
    Element* tmpl = e.createRoot("tmpl");
    Element* child = tmpl->createChild("child");
    auto* m = tmpl->add<Marker>();
    // The copy is taken while m->target is still empty. Its awake() has to wait for the builder to
    // return; otherwise the assignment to copy->target would come too late and awokeWithTarget
    // would stay false.
    copy = e.instantiate(*m, nullptr);
    EXPECT_FALSE(copy->awoken());
    m->target = child;  // set after the copy: the copy keeps its own (empty) value
    copy->target = copy->element().find("child");
  });
  engine.scenes().loadNow(3);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->awoken());
  EXPECT_TRUE(copy->awokeWithTarget);
  EXPECT_EQ(copy->element().name(), "tmpl(Clone)");
}

TEST(EngineTest, NestedTickIsRefused) {
  Engine engine;
  struct Reenter : ComponentOf<Reenter> {
    void update(float dt) override { engine().tick(dt); }
  };
  engine.createRoot("r")->add<Reenter>();
  log::Capture capture;
  engine.tick(0.016f);
  // The inner tick() returns without counting a frame, so only the outer one shows.
  EXPECT_EQ(engine.frameCount(), 1);
  EXPECT_TRUE(capture.contains("inside a frame"));
}

TEST(EngineTest, QuitAndUrlRequestsGoToTheBackend) {
  Engine engine;
  std::string opened;
  engine.setUrlOpener([&](std::string_view url) { opened = url; });
  engine.openURL("market://details?id=x");
  EXPECT_EQ(opened, "market://details?id=x");
  EXPECT_FALSE(engine.quitRequested());
  engine.quit();
  EXPECT_TRUE(engine.quitRequested());
}

TEST(DataDirTest, DefaultFollowsXdgAndTheLogGoesThere) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  // Copied at once, because setenv() may overwrite the storage that getenv() points to. After
  // this, oldXdg only tells an unset variable from an empty one.
  const std::string saved = oldXdg ? oldXdg : "";
  // The process id keeps test processes that run at the same time out of each other's directory.
  const auto tmp = std::filesystem::temp_directory_path() / ("quill-datadir-" + std::to_string(::getpid()));
  ::setenv("XDG_DATA_HOME", tmp.c_str(), 1);
  EXPECT_EQ(defaultDataDir(), tmp / "quillmere");
  ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
  EXPECT_NE(defaultDataDir(), std::filesystem::path("relative/ignored") / "quillmere");
  // Restored before the last line calls defaultDataDir() again, which would otherwise follow the
  // test's value.
  if (oldXdg) ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else ::unsetenv("XDG_DATA_HOME");

  setDataDir(tmp / "sub");
  ASSERT_TRUE(startFileLog("test.log"));
  log::error("written to the data directory");
  log::closeFile();
  std::ifstream in(tmp / "sub" / "test.log");
  std::string content((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(content.find("written to the data directory"), std::string::npos);
  std::filesystem::remove_all(tmp);
  // The setting belongs to the whole process, and the directory it named has just been deleted.
  setDataDir(defaultDataDir());
}

}  // namespace
}  // namespace quill
