/*
 * Drives an Engine frame by frame through tick and checks which component hooks fire, in what
 * order, and when elements, components and callbacks stop being reachable. Probe components append
 * their hooks to a vector reached through the global g_log, which the fixture points at its own
 * member for the length of one test. Tests that use this log act, compare it, clear it and act
 * again, so an assertion covers only what happened since the last clear. Other tests use small
 * local components, phase hooks or engine queries and record into their own variables.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace quill {
namespace {

// Null unless a LifecycleFixture is alive. It is a single pointer, so two fixtures alive at once
// would share whichever log was set last.
std::vector<std::string>* g_log = nullptr;

// Writes every hook it receives to the shared log as "<tag>.<hook>".
class Probe : public ComponentOf<Probe> {
 public:
  explicit Probe(std::string t = "p") : tag(std::move(t)) {}
  std::string tag;
  int updates = 0;
  bool startedBeforeFirstUpdate = false;
  // The tag is read at the moment of the call, so changing it after construction changes the later
  // entries; the BuildScope test depends on this.
  void note(const char* what) {
    if (g_log) g_log->push_back(tag + "." + what);
  }
  void awake() override { note("awake"); }
  void onEnable() override { note("enable"); }
  void onDisable() override { note("disable"); }
  void start() override { note("start"); }
  void update(float) override {
    // The post-increment makes the test true on the first update only, so the flag keeps what
    // started() returned at that moment.
    if (updates++ == 0) startedBeforeFirstUpdate = started();
    note("update");
  }
  void lateUpdate(float) override { note("late"); }
  void onDestroy() override { note("destroy"); }
  void onApplicationPause(bool p) override { note(p ? "pause" : "resume"); }
};

// Member order matters: log is declared before engine, so it is destroyed after it. The destructor
// body runs before either member goes, so any hook fired while the engine is torn down finds g_log
// null and records nothing.
struct LifecycleFixture : ::testing::Test {
  std::vector<std::string> log;
  Engine engine;
  LifecycleFixture() { g_log = &log; }
  ~LifecycleFixture() override { g_log = nullptr; }
};

TEST_F(LifecycleFixture, CreatedAndEnabledAtOnceStartJustBeforeFirstUpdate) {
  Element* e = engine.createRoot("e");
  auto* p = e->add<Probe>();
  EXPECT_EQ(log, (std::vector<std::string>{"p.awake", "p.enable"}));
  log.clear();
  engine.tick(0.016f);
  EXPECT_EQ(log, (std::vector<std::string>{"p.start", "p.update", "p.late"}));
  EXPECT_TRUE(p->startedBeforeFirstUpdate);
  log.clear();
  // The second frame shows that start is not repeated.
  engine.tick(0.016f);
  EXPECT_EQ(log, (std::vector<std::string>{"p.update", "p.late"}));
}

TEST_F(LifecycleFixture, InactiveElementsDelayCreationUntilActivated) {
  Element* e = engine.createRoot("e");
  e->setActive(false);
  auto* p = e->add<Probe>();
  engine.tick(0.016f);
  EXPECT_TRUE(log.empty());
  e->setActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"p.awake", "p.enable"}));
  log.clear();
  p->setEnabled(false);
  engine.tick(0.016f);
  EXPECT_EQ(log, (std::vector<std::string>{"p.disable"}));
  log.clear();
  e->setActive(false);  // already disabled: nothing more
  p->setEnabled(true);  // element inactive: no enable yet
  EXPECT_TRUE(log.empty());
  // Awake ran at the first activation, so this one logs enable alone.
  e->setActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"p.enable"}));
}

TEST_F(LifecycleFixture, ChildActivityFollowsParents) {
  Element* a = engine.createRoot("a");
  Element* b = a->createChild("b");
  Element* c = b->createChild("c");
  c->add<Probe>("c");
  a->setActive(false);
  EXPECT_FALSE(c->activeInHierarchy());
  EXPECT_TRUE(c->activeSelf());
  // Logs nothing, because c is already inactive through a, but c's own flag now holds it back when
  // a returns. The four entries therefore come from the add (awake, enable), from a going off, and
  // from c coming back on.
  c->setActive(false);
  a->setActive(true);
  EXPECT_FALSE(c->activeInHierarchy());
  c->setActive(true);
  EXPECT_TRUE(c->activeInHierarchy());
  EXPECT_EQ(log, (std::vector<std::string>{"c.awake", "c.enable", "c.disable", "c.enable"}));
}

// Moves its own element when it is enabled or disabled (a popup bringing itself to the front,
// a page handing a child to another parent on the way out).
class Mover : public ComponentOf<Mover> {
 public:
  enum class Move { None, ToFront, ToBack, ToRoot };
  Move onEnableMove = Move::None, onDisableMove = Move::None;
  void onEnable() override { apply(onEnableMove); }
  void onDisable() override { apply(onDisableMove); }
  // Each move other than None changes a sibling list from inside a hook, while the parent may
  // still be passing the activity change to its children.
  void apply(Move m) {
    switch (m) {
      case Move::None: break;
      case Move::ToFront: element().setAsLastSibling(); break;
      case Move::ToBack: element().setAsFirstSibling(); break;
      case Move::ToRoot: element().setParent(nullptr); break;
    }
  }
};

// Only b, the second of four children, moves. A plain index walk would fail here: if b goes last
// while index 1 is visited, a b c d becomes a c d b, so index 2 is d, c is skipped and b comes up
// twice.
TEST_F(LifecycleFixture, ActivationReachesEveryChildWhateverTheHooksDoToTheOrder) {
  using Move = Mover::Move;
  struct Case {
    const char* name;
    Move onEnable, onDisable;
  };
  for (const Case& c : {Case{"front on enable", Move::ToFront, Move::None},
                        Case{"back on enable", Move::ToBack, Move::None},
                        Case{"front on disable", Move::None, Move::ToFront},
                        Case{"out to a root on disable", Move::None, Move::ToRoot}}) {
    SCOPED_TRACE(c.name);
    Element* page = engine.createRoot("page");
    page->setActive(false);
    std::vector<Element*> kids;
    for (const char* name : {"a", "b", "c", "d"}) {
      Element* kid = page->createChild(name);
      kid->add<Probe>(name);
      kids.push_back(kid);
    }
    auto* mover = kids[1]->add<Mover>();
    mover->onEnableMove = c.onEnable;
    mover->onDisableMove = c.onDisable;
    log.clear();
    page->setActive(true);
    for (Element* kid : kids) {
      EXPECT_TRUE(kid->activeInHierarchy()) << kid->name();
      // Exactly one entry rules out both a skipped child and one visited twice.
      EXPECT_EQ(std::count(log.begin(), log.end(), kid->name() + ".enable"), 1) << kid->name();
      EXPECT_TRUE(kid->get<Probe>()->isActiveAndEnabled()) << kid->name();
    }
    log.clear();
    page->setActive(false);
    for (Element* kid : kids) {
      const bool stillAChild = kid->parent() == page;
      // A child moved out to a root no longer depends on the page, so it ends up active although
      // it logged a disable on the way.
      EXPECT_EQ(kid->activeInHierarchy(), !stillAChild) << kid->name();
      EXPECT_EQ(std::count(log.begin(), log.end(), kid->name() + ".disable"), stillAChild ? 1 : kid == kids[1] ? 1 : 0)
          << kid->name();
    }
    engine.destroy(page);
    // Destroying the page does not cover a child that has left it, so that one is destroyed
    // separately. The kid pointers can still be read here because destruction waits for the tick
    // below.
    for (Element* kid : kids)
      if (kid->parent() != page) engine.destroy(kid);
    engine.tick(0.016f);
  }
}

TEST_F(LifecycleFixture, BuildScopeDefersCreationUntilFieldsAreSet) {
  Probe* p = nullptr;
  {
    // Awake and enable are held back until the scope closes, so they see the tag set inside it.
    Engine::BuildScope scope(engine);
    p = engine.createRoot("e")->add<Probe>();
    EXPECT_TRUE(log.empty());
    p->tag = "configured";
  }
  EXPECT_EQ(log, (std::vector<std::string>{"configured.awake", "configured.enable"}));
}

TEST_F(LifecycleFixture, DestructionIsDeferredToTheEndOfTheFrame) {
  Element* root = engine.createRoot("root");
  Element* child = root->createChild("child");
  auto* p = child->add<Probe>();
  Ref<Element> childRef(child);
  Ref<Probe> probeRef(p);
  std::weak_ptr<void> token = p->token();
  // Gets start and the first update out of the way, so the log compared below holds only the
  // effects of the destroy.
  engine.tick(0.016f);
  log.clear();

  engine.destroy(root);
  EXPECT_TRUE(childRef) << "still there until the end of the frame";
  EXPECT_TRUE(child->destroyPending());
  engine.tick(0.016f);
  // No update for a pending element; disable then destroy at the end of the frame.
  EXPECT_EQ(log, (std::vector<std::string>{"p.disable", "p.destroy"}));
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(probeRef);
  EXPECT_TRUE(token.expired());
  EXPECT_TRUE(engine.scenes().active().roots().empty());
}

TEST_F(LifecycleFixture, DestroyFromInsideUpdateOfAnotherComponentIsSafe) {
  // The first component destroys the element of the second and itself while updating.
  struct Killer : ComponentOf<Killer> {
    Element* victim = nullptr;
    void update(float) override {
      // The requests overlap on purpose: the last names a component whose element is already
      // pending. The victim is marked before its own turn in the same tick, so b logs no start,
      // update or late.
      engine().destroy(victim);
      engine().destroy(&element());
      engine().destroy(this);
    }
  };
  Element* a = engine.createRoot("a");
  Element* b = engine.createRoot("b");
  a->add<Killer>()->victim = b;
  b->add<Probe>("b");
  engine.tick(0.016f);
  EXPECT_EQ(log, (std::vector<std::string>{"b.awake", "b.enable", "b.disable", "b.destroy"}));
  EXPECT_TRUE(engine.scenes().active().roots().empty());
}

TEST_F(LifecycleFixture, CallbacksBoundToDestroyedObjectsDoNothing) {
  Element* e = engine.createRoot("e");
  auto* p = e->add<Probe>();
  int invoked = 0, hooked = 0;
  // Even a zero delay does not run the callback inside invoke, which leaves time to remove the
  // component first.
  p->invoke([&] { ++invoked; }, 0.f);
  // A tween-like driver that only knows the liveness token.
  std::weak_ptr<void> token = e->token();
  Ref<Probe> ref(p);
  engine.addPhaseHook(Phase::Tweens, [&, token](float) {
    if (!token.expired()) ++hooked;
    if (ref) ref->tag = "still here";
  });
  e->remove(p);  // the component goes; its delayed call with it
  engine.tick(0.016f);
  EXPECT_EQ(invoked, 0);
  EXPECT_EQ(hooked, 1);
  engine.destroy(e);
  engine.tick(0.016f);
  engine.tick(0.016f);
  EXPECT_EQ(hooked, 2) << "the frame of the destroy still sees it, later frames do not";
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleFixture, ComponentRemovalKeepsTheElement) {
  Element* e = engine.createRoot("e");
  auto* img = e->add<Image>();
  auto* p = e->add<Probe>();
  e->remove(p);
  EXPECT_EQ(e->get<Probe>(), p) << "listed until the end of the frame";
  engine.tick(0.016f);
  EXPECT_EQ(e->get<Probe>(), nullptr);
  EXPECT_EQ(e->get<Image>(), img);
  // The query names the base type Graphic, and the Image is found through it.
  EXPECT_EQ(e->getAll<Graphic>().size(), 1u);
}

TEST_F(LifecycleFixture, ApplicationPauseReachesActiveComponents) {
  Element* a = engine.createRoot("a");
  a->add<Probe>("a");
  Element* b = engine.createRoot("b");
  b->add<Probe>("b");
  b->setActive(false);
  log.clear();
  engine.input().applicationPause(true);
  engine.input().applicationPause(false);
  EXPECT_TRUE(log.empty()) << "queued until the input phase";
  engine.tick(0.016f);
  // The same tick goes on to log start and update for a, so only a minimum size is required; the
  // assertion also guards the two index reads. The pause arrives even before a has started.
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[0], "a.pause");
  EXPECT_EQ(log[1], "a.resume");
}

TEST_F(LifecycleFixture, BackKeyIsReadableForOneFrame) {
  struct BackReader : ComponentOf<BackReader> {
    int seen = 0;
    void update(float) override { seen += engine().input().backKeyDown() ? 1 : 0; }
  };
  auto* r = engine.createRoot("r")->add<BackReader>();
  engine.input().pressBack();
  engine.tick(0.016f);
  engine.tick(0.016f);
  EXPECT_EQ(r->seen, 1);
}

TEST_F(LifecycleFixture, PhaseHooksRunInFrameOrder) {
  std::vector<std::string> order;
  struct Stamp : ComponentOf<Stamp> {
    // A local class cannot use the test's automatic variables, so the vector is passed in by
    // pointer.
    std::vector<std::string>* order = nullptr;
    void update(float) override { order->push_back("update"); }
    void lateUpdate(float) override { order->push_back("late"); }
  };
  engine.createRoot("r")->add<Stamp>()->order = &order;
  // Registered out of frame order, so the result must come from the phase and not from
  // registration. Within one phase registration does decide: "extra" joins Tweens later and runs
  // right after that phase's first hook.
  for (Phase ph : {Phase::EndOfFrame, Phase::Layout, Phase::Animators, Phase::Tweens, Phase::Routines, Phase::Update,
                   Phase::Input})
    engine.addPhaseHook(ph, [&order, ph](float) { order.push_back("hook" + std::to_string(int(ph))); });
  const auto id = engine.addPhaseHook(Phase::Tweens, [&order](float) { order.push_back("extra"); });
  engine.tick(0.016f);
  EXPECT_EQ(order, (std::vector<std::string>{"hook0", "update", "hook1", "hook2", "hook3", "extra", "late", "hook4",
                                             "hook5", "hook6"}));
  engine.removePhaseHook(id);
  order.clear();
  engine.tick(0.016f);
  EXPECT_EQ(std::count(order.begin(), order.end(), "extra"), 0);
}

TEST_F(LifecycleFixture, TimeAndFrameCount) {
  engine.tick(0.25f);
  engine.tick(-1.f);  // counts as zero
  engine.tick(0.5f);
  // The negative tick adds no time but still counts as a frame: 0.25 + 0 + 0.5 = 0.75 over 3
  // frames.
  EXPECT_EQ(engine.frameCount(), 3);
  EXPECT_DOUBLE_EQ(engine.time(), 0.75);
  EXPECT_FLOAT_EQ(engine.deltaTime(), 0.5f);
}

// The engine parameter is what lets service<Counter>() construct it on first request.
struct Counter {
  explicit Counter(Engine&) {}
  int value = 0;
};

TEST_F(LifecycleFixture, ServicesAreCreatedOncePerEngine) {
  engine.service<Counter>().value = 5;
  EXPECT_EQ(engine.service<Counter>().value, 5);
  Engine other;
  // findService only looks and never creates, so this check has to come before the first service
  // call on other.
  EXPECT_EQ(other.findService<Counter>(), nullptr);
  EXPECT_EQ(other.service<Counter>().value, 0);
  auto replacement = std::make_unique<Counter>(other);
  replacement->value = 3;
  // Takes the place of the instance that the service call above created.
  other.setService(std::move(replacement));
  EXPECT_EQ(other.service<Counter>().value, 3);
}

TEST_F(LifecycleFixture, FindFirstSkipsInactiveAndDestroyed) {
  Element* a = engine.createRoot("a");
  auto* pa = a->add<Probe>();
  Element* b = engine.createRoot("b");
  auto* pb = b->add<Probe>();
  EXPECT_EQ(engine.findFirst<Probe>(), pa);
  a->setActive(false);
  EXPECT_EQ(engine.findFirst<Probe>(), pb);
  EXPECT_EQ(engine.findFirst<Probe>(true), pa);
  // No tick follows, so b's probe still exists, yet a pending element is already left out of the
  // searches. Passing true brings back the inactive a but not b, hence the single result below.
  engine.destroy(b);
  EXPECT_EQ(engine.findFirst<Probe>(), nullptr);
  EXPECT_EQ(engine.findAll<Probe>(true).size(), 1u);
}

}  // namespace
}  // namespace quill
