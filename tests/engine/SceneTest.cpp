/*
 * Checks how elements are copied from templates and how scenes replace one another. The copy tests
 * follow references, listeners, activity and positions from a template into its copy. The scene
 * tests register builders, ask for a load and let a tick carry out the switch, then look at which
 * roots are left and which hooks ran. Several components create new roots from their own
 * destruction hooks, to show that these are destroyed properly too and that closing a scene still
 * ends.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextLabel.h"

namespace quill {
namespace {

// A template-style component: references into its own subtree and outside it.
class Tile : public ComponentOf<Tile> {
 public:
  Ref<TextLabel> label;      // inside the template
  Ref<Element> outside;      // elsewhere in the scene
  // Holds one reference into the template and one empty entry in the test, so remapping must reach
  // into a vector and leave nulls alone.
  std::vector<Ref<Image>> images;
  int value = 0;
  int awakeCount = 0;
  // Size of the label's text as seen by awake(), or -1 if the reference was empty, which records
  // whether the references were ready in time.
  int labelTextAtAwake = -1;
  void awake() override {
    ++awakeCount;
    labelTextAtAwake = label ? int(label->text().size()) : -1;
  }
};

TEST(InstantiateTest, CopiesSubtreeComponentsAndRemapsInnerRefs) {
  Engine engine;
  Element* scene = engine.createRoot("scene");
  Element* other = scene->createChild("other");
  Element* tmpl = scene->createChild("Tile");
  // Inactivity also holds back awake(): the copy's count stays 0 until the copy is activated.
  tmpl->setActive(false);  // templates sit inactive in the scene
  tmpl->setSizeDelta({90, 90});
  tmpl->setAnchoredPosition({5, 6});
  tmpl->setLocalScale({2, 2, 1});
  auto* bg = tmpl->add<Image>();
  bg->setColor({1, 0, 0, 1});
  bg->setSprite("tiles/bg");
  Element* labelEl = tmpl->createChild("Label");
  auto* label = labelEl->add<TextLabel>();
  // One letter but two bytes in UTF-8, hence the 2 expected for labelTextAtAwake.
  label->setText("Ş");
  Element* hidden = tmpl->createChild("Hidden");
  hidden->setActive(false);
  auto* tile = tmpl->add<Tile>();
  tile->label = label;
  tile->outside = other;
  tile->images = {bg, nullptr};
  tile->value = 7;
  auto* button = tmpl->add<Button>();
  int clicks = 0;
  button->onClick.addListener([&] { ++clicks; });

  Element* parent = scene->createChild("board");
  Element* copy = engine.instantiate(*tmpl, parent);
  EXPECT_EQ(copy->name(), "Tile(Clone)");
  EXPECT_EQ(copy->parent(), parent);
  EXPECT_FALSE(copy->activeSelf()) << "an inactive template gives an inactive copy";
  EXPECT_EQ(copy->get<Tile>()->awakeCount, 0);
  copy->setActive(true);

  auto* copiedTile = copy->get<Tile>();
  ASSERT_NE(copiedTile, nullptr);
  EXPECT_NE(copiedTile, tile);
  EXPECT_EQ(copiedTile->value, 7);
  EXPECT_EQ(copiedTile->awakeCount, 1);
  EXPECT_EQ(copiedTile->labelTextAtAwake, 2) << "refs are remapped before the creation hook";
  EXPECT_EQ(copiedTile->label.get(), copy->find("Label")->get<TextLabel>());
  EXPECT_EQ(copiedTile->outside.get(), other) << "refs outside the subtree stay";
  EXPECT_EQ(copiedTile->images[0].get(), copy->get<Image>());
  EXPECT_FALSE(copiedTile->images[1]);
  EXPECT_EQ(copy->get<Image>()->sprite(), "tiles/bg");
  EXPECT_EQ(copy->get<Image>()->color(), (Color{1, 0, 0, 1}));
  EXPECT_EQ(copy->find("Label")->get<TextLabel>()->text(), "Ş");
  EXPECT_FALSE(copy->find("Hidden")->activeSelf());
  EXPECT_EQ(copy->sizeDelta(), (Vec2{90, 90}));
  EXPECT_EQ(copy->anchoredPosition(), (Vec2{5, 6}));
  EXPECT_EQ(copy->localScale(), (Vec3{2, 2, 1}));
  EXPECT_EQ(copy->get<Button>()->onClick.listenerCount(), 0u) << "listeners are not copied";
  copy->get<Button>()->click();
  EXPECT_EQ(clicks, 0);

  // The copy and the template are independent.
  copiedTile->value = 9;
  EXPECT_EQ(tile->value, 7);
  // With the template gone, a reference that still pointed into it would be empty; the label must
  // be the copy's own.
  engine.destroy(tmpl);
  engine.tick(0.016f);
  EXPECT_EQ(copiedTile->label.get(), copy->find("Label")->get<TextLabel>());

  // Copying a component returns the copy's matching component.
  Tile* again = engine.instantiate(*copiedTile, parent);
  // 9 comes from the first copy, the source here, and not from the template's 7.
  EXPECT_EQ(again->value, 9);
  EXPECT_EQ(&again->element(), parent->child(1));
}

TEST(InstantiateTest, CopyUnderTheTemplateItselfAndWorldPositionStays) {
  Engine engine;
  Element* root = engine.createRoot("root");
  Element* t = root->createChild("t");
  t->setAnchoredPosition({40, 0});
  t->createChild("kid");
  Element* copy = engine.instantiate(*t, t);
  EXPECT_EQ(copy->parent(), t);
  // One child is the copied "kid". The new copy is itself placed under t, so copying children
  // while it is already attached would pick it up as well.
  EXPECT_EQ(copy->childCount(), 1u) << "the copy does not copy itself";

  Element* holder = root->createChild("holder");
  holder->setAnchoredPosition({100, 100});
  // The third argument keeps the world position: the copy stays where t is, although its new
  // parent is at (100, 100).
  Element* kept = engine.instantiate(*t, holder, true);
  EXPECT_EQ(kept->position(), t->position());
}

// Registers two scenes without building either. A builder runs again at each load of its scene,
// which homeBuilds makes visible.
struct SceneFixture : ::testing::Test {
  Engine engine;
  int homeBuilds = 0;
  SceneFixture() {
    engine.scenes().registerScene(0, "Splash", [](Engine& e) {
      Element* keep = e.createRoot("Keeper");
      keep->add<Image>();
      e.createRoot("SplashOnly");
    });
    engine.scenes().registerScene(1, "HomePage", [this](Engine& e) {
      ++homeBuilds;
      e.createRoot("Home");
    });
  }
};

TEST_F(SceneFixture, SwitchesAtTheEndOfTheFrameAndKeepsPersistentRoots) {
  engine.scenes().loadNow(0);
  EXPECT_EQ(engine.scenes().activeName(), "Splash");
  EXPECT_EQ(engine.scenes().active().roots().size(), 2u);
  // Roots are listed in the order the builder made them, so index 0 is "Keeper".
  Element* keeper = engine.scenes().active().roots()[0].get();
  Ref<Element> splashOnly(engine.scenes().active().roots()[1].get());
  // Moves the root from the active scene to the persistent one, which is why the same pointer is
  // still valid after the switch.
  engine.dontDestroyOnLoad(keeper);
  EXPECT_TRUE(keeper->dontDestroyOnLoad());

  engine.scenes().load("HomePage");
  EXPECT_EQ(engine.scenes().activeName(), "Splash") << "deferred";
  engine.tick(0.016f);
  EXPECT_EQ(engine.scenes().activeName(), "HomePage");
  EXPECT_EQ(engine.scenes().activeIndex(), 1);
  EXPECT_EQ(homeBuilds, 1);
  EXPECT_FALSE(splashOnly);
  ASSERT_EQ(engine.scenes().persistent().roots().size(), 1u);
  EXPECT_EQ(engine.scenes().persistent().roots()[0].get(), keeper);
  // The new scene has no Image, so this finds the keeper's: the search covers persistent roots
  // too.
  EXPECT_NE(engine.findFirst<Image>(), nullptr);

  engine.scenes().load(1);  // reload
  engine.tick(0.016f);
  EXPECT_EQ(homeBuilds, 2);
  // One root, not two: loading the scene that is already active destroys the old "Home" before the
  // new one remains alone.
  EXPECT_EQ(engine.scenes().active().roots().size(), 1u);
}

// Counts the hooks of the elements made while a scene closes.
struct HookCounts {
  int awake = 0, updates = 0, destroyed = 0;
};

// The hooks use counts without a null check, so it must be set before awake() runs.
class Toast : public ComponentOf<Toast> {
 public:
  HookCounts* counts = nullptr;
  void awake() override { ++counts->awake; }
  void update(float) override { ++counts->updates; }
  void onDestroy() override { ++counts->destroyed; }
};

// Makes a root (a toast, a flying effect) from a destruction hook, as game code does.
class Farewell : public ComponentOf<Farewell> {
 public:
  HookCounts* counts = nullptr;
  // Chooses which of the two destruction hooks makes the root; each makes it at a different point
  // of the teardown.
  bool inDisable = true;
  void onDisable() override {
    if (inDisable) spawn();
  }
  void onDestroy() override {
    if (!inDisable) spawn();
  }
  void spawn() {
    // Holds back awake() until the scope closes at the end of this method. Without it awake()
    // could run inside add(), before counts is set.
    Engine::BuildScope scope(engine());  // fields first, as a builder would
    Element* toast = engine().createRoot("Toast");
    toast->add<Canvas>();
    toast->add<Toast>()->counts = counts;
    toast->createChild("Row")->add<HorizontalLayoutGroup>();
  }
};

TEST_F(SceneFixture, RootsMadeByDestructionHooksDuringASwitchGoThroughTheWholeDestruction) {
  for (const bool inDisable : {true, false}) {
    SCOPED_TRACE(inDisable ? "onDisable" : "onDestroy");
    // Fresh for each round. The toast keeps a pointer to it, so it must be destroyed before the
    // round ends.
    HookCounts counts;
    engine.scenes().loadNow(0);
    auto* farewell = engine.createRoot("Leaving")->add<Farewell>();
    farewell->counts = &counts;
    farewell->inDisable = inDisable;
    engine.scenes().load("HomePage");
    engine.tick(0.016f);
    for (int i = 0; i < 5; ++i) engine.tick(0.016f);
    EXPECT_EQ(counts.awake, 1);
    // A toast that woke up must also get its onDestroy(); freeing it silently would leave this at
    // 0 against 1.
    EXPECT_EQ(counts.destroyed, counts.awake) << "made during the switch, freed without its destruction";
    // The toast comes and goes within the switch, so no frame ever updates it.
    EXPECT_EQ(counts.updates, 0);
    ASSERT_EQ(engine.scenes().active().roots().size(), 1u);
    EXPECT_EQ(engine.scenes().active().roots()[0]->name(), "Home");
    EXPECT_EQ(engine.findFirst<Canvas>(), nullptr);
  }
}

// Every copy that goes makes another one: closing a scene must still end.
class Hydra : public ComponentOf<Hydra> {
 public:
  int* made = nullptr;
  // Each destroyed head leaves one successor and adds one to the count, so without a limit the
  // destruction would go on forever.
  void onDestroy() override {
    Engine::BuildScope scope(engine());
    engine().createRoot("Head")->add<Hydra>()->made = made;
    ++*made;
  }
};

TEST_F(SceneFixture, ClosingASceneWhoseHooksNeverStopMakingRootsEnds) {
  // Declared outside the engine's block because the teardown still adds to it.
  int made = 0;
  {
    Engine local;
    local.scenes().registerScene(0, "A", [&made](Engine& e) { e.createRoot("Head")->add<Hydra>()->made = &made; });
    local.scenes().registerScene(1, "B", [](Engine& e) { e.createRoot("B"); });
    local.scenes().loadNow(0);
    log::Capture capture;
    local.scenes().load(1);
    local.tick(0.016f);
    // The original and 15 successors are destroyed, each making one head. The sixteenth is left
    // over and joins "B" in the new scene, hence the two roots below.
    EXPECT_EQ(made, 16);
    EXPECT_TRUE(capture.contains("keep making roots"));
    ASSERT_EQ(local.scenes().active().roots().size(), 2u) << "the last one moved into the new scene";
    local.tick(0.016f);
  }
  // Destroying the engine starts again from the leftover head and stops after 16 more: 16 + 16 =
  // 32.
  EXPECT_EQ(made, 32) << "the teardown closes as a switch does";
}

TEST_F(SceneFixture, UnknownScenesAreReported) {
  log::Capture capture;
  engine.scenes().load(7);
  engine.scenes().load("Nowhere");
  EXPECT_TRUE(capture.contains("7"));
  EXPECT_TRUE(capture.contains("Nowhere"));
  // A load that names no registered scene is dropped, not kept for the end of the frame.
  EXPECT_FALSE(engine.scenes().pendingLoad());
}

TEST_F(SceneFixture, TargetFrameRateIsStored) {
  EXPECT_EQ(engine.targetFrameRate(), -1);
  engine.setTargetFrameRate(60);
  EXPECT_EQ(engine.targetFrameRate(), 60);
}

}  // namespace
}  // namespace quill
