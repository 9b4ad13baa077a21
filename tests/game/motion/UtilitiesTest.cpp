#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Canvas.h"
#include "game/motion/SingletonComponent.h"
#include "game/motion/Utilities.h"

namespace quill::motion {
namespace {

TEST(Utilities, EasingAndSwap) {
  EXPECT_FLOAT_EQ(Utilities::EaseIn(0.5f), 0.125f);
  EXPECT_FLOAT_EQ(Utilities::EaseOut(0.5f), 0.875f);
  EXPECT_FLOAT_EQ(Utilities::EaseIn(1.f), 1.f);
  EXPECT_FLOAT_EQ(Utilities::EaseOut(0.f), 0.f);
  float a = 1.f, b = 2.f;
  Utilities::SwapValue(a, b);
  EXPECT_EQ(a, 2.f);
  EXPECT_EQ(b, 1.f);
  Color c1{1, 0, 0, 1}, c2{0, 0, 1, 0.5f};
  Utilities::SwapValue(c1, c2);
  EXPECT_EQ(c1, (Color{0, 0, 1, 0.5f}));
}

TEST(Utilities, GetCanvasWalksUpFromTheElementItself) {
  Engine engine;
  Element* root = engine.createRoot("root");
  auto* canvas = root->add<Canvas>();
  Element* leaf = root->createChild("a")->createChild("b");
  EXPECT_EQ(Utilities::GetCanvas(*leaf), canvas);
  EXPECT_EQ(Utilities::GetCanvas(*root), canvas);
  Element* inner = root->createChild("inner");
  auto* innerCanvas = inner->add<Canvas>();
  EXPECT_EQ(Utilities::GetCanvas(*inner), innerCanvas);
  EXPECT_EQ(Utilities::GetCanvas(*engine.createRoot("loose")), nullptr);
}

class Page : public ComponentOf<Page, SingletonComponent<Page>> {};
// Replaces the creation hook, as the game's controllers do: found by lookup instead.
class Service : public ComponentOf<Service, SingletonComponent<Service>> {
 public:
  void awake() override {}
};

class Missing : public ComponentOf<Missing, SingletonComponent<Missing>> {};

class SingletonTest : public ::testing::Test {
 protected:
  SingletonTest() { log::setStderr(false); }
  Engine engine;
};

TEST_F(SingletonTest, CreationRegistersAndASecondInstanceIsRefused) {
  log::Capture capture;
  Page* first = engine.createRoot("page")->add<Page>();
  EXPECT_TRUE(Page::Exists());
  EXPECT_EQ(Page::Instance(), first);
  Page* second = engine.createRoot("page2")->add<Page>();
  EXPECT_TRUE(capture.contains("[SingletonComponent] Instance already set for type Page"));
  EXPECT_FALSE(second->SetInstance());
  EXPECT_TRUE(first->SetInstance());
  EXPECT_EQ(Page::Instance(), first);
}

TEST_F(SingletonTest, InstanceLooksUpOnceAndAgainAfterDestruction) {
  log::Capture capture;
  EXPECT_FALSE(Service::Exists());
  Element* a = engine.createRoot("a");
  Service* first = a->add<Service>();
  EXPECT_FALSE(Service::Exists());  // the hook was replaced: nothing registered
  EXPECT_EQ(Service::Instance(), first);
  EXPECT_TRUE(Service::Exists());
  // A lookup now would skip the inactive first one; the remembered one is returned instead.
  Service* second = engine.createRoot("b")->add<Service>();
  a->setActive(false);
  EXPECT_EQ(Service::Instance(), first);
  engine.destroy(a);
  engine.flushDestroyed();
  EXPECT_FALSE(Service::Exists());
  EXPECT_EQ(Service::Instance(), second);
  EXPECT_TRUE(capture.entries().empty());
}

TEST_F(SingletonTest, NoInstanceWarnsWithTheTypeName) {
  log::Capture capture;
  EXPECT_EQ(Missing::Instance(), nullptr);
  ASSERT_EQ(capture.entries().size(), 1u);
  EXPECT_EQ(capture.entries()[0].level, log::Level::Warning);
  EXPECT_EQ(capture.entries()[0].text, "[SingletonComponent] Returning null instance for component of type Missing.");
}

}  // namespace
}  // namespace quill::motion
