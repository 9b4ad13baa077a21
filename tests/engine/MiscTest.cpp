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
#include "engine/ui/ParticleEffect.h"

namespace quill {
namespace {

TEST(TraversalTest, VisitsActiveElementsInDrawOrderWithAlpha) {
  Engine engine;
  Element* top = engine.createRoot("top");
  top->add<Canvas>()->setSortingOrder(1);
  Element* bottom = engine.createRoot("bottom");
  bottom->add<Canvas>();
  Element* a = bottom->createChild("a");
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
  for (int i = 0; i < 40; ++i) engine.tick(1.f / 60.f);
  EXPECT_FALSE(fx->isPlaying());
  fx->loop = true;
  fx->play();
  for (int i = 0; i < 40; ++i) engine.tick(1.f / 60.f);
  EXPECT_TRUE(fx->isPlaying());
  fx->stop(true);
  EXPECT_FALSE(fx->isPlaying());
  EXPECT_TRUE(fx->cleared());
  EXPECT_EQ(fx->playCount(), 2u);
}

TEST(EngineTest, ElementMovedOutOfADestroyedParentIsStillDestroyed) {
  Engine engine;
  Element* a = engine.createRoot("a");
  Element* child = a->createChild("child");
  Element* b = engine.createRoot("b");
  Ref<Element> ref(child);
  engine.destroy(a);
  child->setParent(b);
  engine.tick(0.016f);
  EXPECT_FALSE(ref);
  EXPECT_EQ(b->childCount(), 0u);
}

TEST(EngineTest, NestedTickIsRefused) {
  Engine engine;
  struct Reenter : ComponentOf<Reenter> {
    void update(float dt) override { engine().tick(dt); }
  };
  engine.createRoot("r")->add<Reenter>();
  log::Capture capture;
  engine.tick(0.016f);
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
  const std::string saved = oldXdg ? oldXdg : "";
  const auto tmp = std::filesystem::temp_directory_path() / ("quill-datadir-" + std::to_string(::getpid()));
  ::setenv("XDG_DATA_HOME", tmp.c_str(), 1);
  EXPECT_EQ(defaultDataDir(), tmp / "quillmere");
  ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
  EXPECT_NE(defaultDataDir(), std::filesystem::path("relative/ignored") / "quillmere");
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
  setDataDir(defaultDataDir());
}

}  // namespace
}  // namespace quill
