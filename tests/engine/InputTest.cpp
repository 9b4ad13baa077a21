#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace quill {
namespace {

class Pad : public ComponentOf<Pad>, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
 public:
  std::vector<std::string> events;
  std::vector<Vec2> local;
  bool destroyOnUp = false;
  Vec2 canvasAtDown;
  void onPointerDown(const PointerEvent& e) override {
    events.push_back("down");
    canvasAtDown = e.canvasPosition;
    local.push_back(element().screenToLocal(e.screenPosition));
  }
  void onDrag(const PointerEvent& e) override {
    events.push_back("drag");
    local.push_back(element().screenToLocal(e.screenPosition));
  }
  void onPointerUp(const PointerEvent&) override {
    events.push_back("up");
    if (destroyOnUp) engine().destroy(&element());
  }
};

// A 1080 x 2340 screen with a canvas; boxes are placed by their centre in canvas units
// from the bottom-left corner (which equals screen pixels here).
struct InputFixture : ::testing::Test {
  Engine engine;
  Element* canvas;
  InputFixture() {
    engine.setScreenSize(1080, 2340);
    canvas = engine.createRoot("Canvas");
    canvas->add<Canvas>();
  }
  Element* box(Element* parent, const char* name, Vec2 centre, Vec2 size) {
    Element* e = parent->createChild(name);
    e->setAnchors({0, 0}, {0, 0});
    e->setAnchoredPosition(centre);
    e->setSizeDelta(size);
    e->add<Image>();
    return e;
  }
  Element* panel(const char* name) {
    Element* p = canvas->createChild(name);
    p->setAnchors({0, 0}, {1, 1});
    p->setSizeDelta({0, 0});
    return p;
  }
  void clicksOn(Element* e) {
    e->get<Button>()->onClick.addListener([e, counter = &clickCounts] { ++(*counter)[e->name()]; });
  }
  std::map<std::string, int> clickCounts;
  void tap(Vec2 p) {
    engine.input().pointerDown(p.x, p.y);
    engine.input().pointerUp(p.x, p.y);
    engine.tick(0.016f);
  }
};

TEST_F(InputFixture, TopmostRaycastTargetGetsDownDragAndUp) {
  Element* back = box(canvas, "back", {540, 1170}, {1080, 2340});
  auto* backPad = back->add<Pad>();
  Element* wheel = box(canvas, "wheel", {540, 600}, {400, 400});
  auto* pad = wheel->add<Pad>();
  Element* letter = box(wheel, "letter", {200, 200}, {100, 100});  // centre of the wheel; no handler
  letter->add<TextLabel>()->setText("A");

  engine.input().pointerDown(540, 600);
  engine.input().pointerMove(1000, 2000);  // drags leave the rectangle: still the wheel's
  engine.input().pointerUp(1000, 2000);
  EXPECT_TRUE(pad->events.empty()) << "queued until the frame";
  engine.tick(0.016f);
  EXPECT_EQ(pad->events, (std::vector<std::string>{"down", "drag", "up"}));
  EXPECT_TRUE(backPad->events.empty());
  ASSERT_EQ(pad->local.size(), 2u);
  EXPECT_NEAR(pad->local[0].x, 0, 1e-3);  // wheel pivot at its centre
  EXPECT_NEAR(pad->local[1].x, 460, 1e-3);
  EXPECT_NEAR(pad->local[1].y, 1400, 1e-3);
  EXPECT_NEAR(pad->canvasAtDown.x, 0, 1e-3);
  EXPECT_NEAR(pad->canvasAtDown.y, 600 - 1170, 1e-3);

  tap({100, 100});
  EXPECT_EQ(backPad->events, (std::vector<std::string>{"down", "up"}));

  // Alpha zero still catches; raycastTarget off lets the touch through.
  wheel->get<Image>()->setAlpha(0);
  letter->get<Image>()->setRaycastTarget(false);
  letter->get<TextLabel>()->setRaycastTarget(false);
  tap({540, 600});
  EXPECT_EQ(pad->events.size(), 5u);
  wheel->get<Image>()->setRaycastTarget(false);
  tap({540, 600});
  EXPECT_EQ(pad->events.size(), 5u);
  EXPECT_EQ(backPad->events.size(), 4u);
  // Inactive elements are not hit.
  back->setActive(false);
  EXPECT_EQ(engine.input().raycast({100, 100}), nullptr);
}

TEST_F(InputFixture, ButtonsClickThroughNestedCanvasGroups) {
  Element* plain = box(canvas, "plain", {200, 200}, {100, 100});
  plain->add<Button>();
  clicksOn(plain);

  // A pass-through overlay above the plain button: its buttons cannot be hit.
  Element* overlay = panel("overlay");
  overlay->add<CanvasGroup>()->setBlocksRaycasts(false);
  Element* inner = overlay->createChild("inner");
  inner->setAnchors({0, 0}, {1, 1});
  inner->setSizeDelta({});
  inner->add<CanvasGroup>();  // a blocking group below does not bring hits back
  Element* ghost = box(inner, "ghost", {200, 200}, {100, 100});
  ghost->add<Button>();
  clicksOn(ghost);

  // A frozen panel: hit, but its buttons do not click, and they shield what lies below.
  Element* frozen = panel("frozen");
  frozen->add<CanvasGroup>()->setInteractable(false);
  Element* nested = frozen->createChild("nested");
  nested->setAnchors({0, 0}, {1, 1});
  nested->setSizeDelta({});
  nested->add<CanvasGroup>();
  Element* locked = box(nested, "locked", {800, 800}, {100, 100});
  locked->add<Button>();
  clicksOn(locked);
  Element* under = box(canvas, "under", {800, 800}, {100, 100});
  under->setAsFirstSibling();
  under->add<Button>();
  clicksOn(under);

  tap({200, 200});
  EXPECT_EQ(clickCounts["plain"], 1);
  EXPECT_EQ(clickCounts["ghost"], 0);
  tap({800, 800});
  EXPECT_EQ(clickCounts["locked"], 0);
  EXPECT_EQ(clickCounts["under"], 0);

  frozen->get<CanvasGroup>()->setInteractable(true);
  tap({800, 800});
  EXPECT_EQ(clickCounts["locked"], 1);
  locked->get<Button>()->setInteractable(false);
  tap({800, 800});
  EXPECT_EQ(clickCounts["locked"], 1);

  overlay->get<CanvasGroup>()->setBlocksRaycasts(true);
  tap({200, 200});
  EXPECT_EQ(clickCounts["ghost"], 1);
  EXPECT_EQ(clickCounts["plain"], 1);
}

TEST_F(InputFixture, ClickNeedsDownAndUpOnTheSameButton) {
  Element* a = box(canvas, "a", {200, 200}, {100, 100});
  a->add<Button>();
  clicksOn(a);
  Element* b = box(canvas, "b", {600, 200}, {100, 100});
  b->add<Button>();
  clicksOn(b);
  engine.input().pointerDown(200, 200);
  engine.input().pointerUp(600, 200);
  engine.tick(0.016f);
  EXPECT_EQ(clickCounts["a"] + clickCounts["b"], 0);
  // A label child of the button catches the touch and bubbles to the button.
  Element* text = box(a, "text", {50, 50}, {80, 40});
  text->add<TextLabel>();
  tap({200, 200});
  EXPECT_EQ(clickCounts["a"], 1);
}

TEST_F(InputFixture, HandlersMayDestroyTheirElementOrTheButtonOwner) {
  Element* pe = box(canvas, "pad", {500, 500}, {200, 200});
  auto* pad = pe->add<Pad>();
  pad->destroyOnUp = true;
  Ref<Element> ref(pe);
  tap({500, 500});
  EXPECT_FALSE(ref);

  Element* panelEl = box(canvas, "panel", {500, 1500}, {600, 600});
  Element* close = box(panelEl, "close", {300, 300}, {100, 100});
  close->add<Button>()->onClick.addListener([&] { engine.destroy(panelEl); });
  close->get<Button>()->onClick.addListener([&] { ++clickCounts["second"]; });
  Ref<Element> panelRef(panelEl);
  tap({500, 1500});
  EXPECT_FALSE(panelRef);
  EXPECT_EQ(clickCounts["second"], 1) << "listeners of one click all run";

  // A press whose target dies before the up: the up goes nowhere.
  Element* gone = box(canvas, "gone", {100, 2000}, {100, 100});
  auto* gonePad = gone->add<Pad>();
  engine.input().pointerDown(100, 2000);
  engine.tick(0.016f);
  EXPECT_EQ(gonePad->events.size(), 1u);
  engine.destroy(gone);
  engine.tick(0.016f);
  engine.input().pointerMove(110, 2000);
  engine.input().pointerUp(110, 2000);
  engine.tick(0.016f);
  EXPECT_FALSE(engine.input().isPressed());
}

TEST_F(InputFixture, PointersAreTrackedById) {
  Element* left = box(canvas, "left", {200, 200}, {200, 200});
  auto* lp = left->add<Pad>();
  Element* right = box(canvas, "right", {800, 200}, {200, 200});
  auto* rp = right->add<Pad>();
  engine.input().pointerDown(200, 200, 0);
  engine.input().pointerDown(800, 200, 1);
  engine.input().pointerMove(210, 200, 0);
  engine.input().pointerUp(800, 200, 1);
  engine.tick(0.016f);
  EXPECT_EQ(lp->events, (std::vector<std::string>{"down", "drag"}));
  EXPECT_EQ(rp->events, (std::vector<std::string>{"down", "up"}));
  EXPECT_TRUE(engine.input().isPressed(0));
  EXPECT_FALSE(engine.input().isPressed(1));
}

// A wheel-like handler: keeps a selection from down to up, drops it on a cancel.
class Selector : public ComponentOf<Selector>, public IPointerDownHandler, public IDragHandler,
                 public IPointerUpHandler, public IPointerCancelHandler {
 public:
  std::vector<std::string> events;
  int selection = 0;
  void onPointerDown(const PointerEvent& e) override {
    events.push_back("down" + std::to_string(e.pointerId));
    selection = 1;
  }
  void onDrag(const PointerEvent& e) override {
    events.push_back("drag" + std::to_string(e.pointerId));
    ++selection;
  }
  void onPointerUp(const PointerEvent& e) override {
    events.push_back("up" + std::to_string(e.pointerId));
    selection = 0;
  }
  void onPointerCancel(const PointerEvent& e) override {
    events.push_back("cancel" + std::to_string(e.pointerId) + (enabled() ? "" : "-disabled"));
    selection = 0;
  }
  void onDisable() override { events.push_back("disable"); }
};

TEST_F(InputFixture, APressEndsWithACancelWhenItsHandlerGoesAway) {
  using Events = std::vector<std::string>;
  struct Case {
    const char* name;
    std::function<void(Engine&, Element* wheel, Element* page)> interrupt;
    Events heard;  // by the wheel, right after the interruption
  };
  const Case cases[] = {
      {"component disabled", [](Engine&, Element* w, Element*) { w->get<Selector>()->setEnabled(false); },
       {"cancel0-disabled", "disable"}},
      {"element deactivated", [](Engine&, Element* w, Element*) { w->setActive(false); }, {"cancel0", "disable"}},
      {"page deactivated", [](Engine&, Element*, Element* page) { page->setActive(false); }, {"cancel0", "disable"}},
      {"element destroyed", [](Engine& e, Element* w, Element*) { e.destroy(w); }, {"cancel0"}},
      {"page destroyed", [](Engine& e, Element*, Element* page) { e.destroy(page); }, {"cancel0"}},
      {"component destroyed", [](Engine& e, Element* w, Element*) { e.destroy(w->get<Selector>()); }, {"cancel0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Element* page = panel("page");
    Element* wheel = box(page, "wheel", {540, 600}, {400, 400});
    auto* selector = wheel->add<Selector>();
    Ref<Selector> alive(selector);
    Ref<Element> pageAlive(page);
    engine.input().pointerDown(540, 600);
    engine.input().pointerMove(560, 600);
    engine.tick(0.016f);
    ASSERT_EQ(selector->selection, 2);
    selector->events.clear();
    c.interrupt(engine, wheel, page);
    EXPECT_EQ(selector->events, c.heard);
    EXPECT_EQ(selector->selection, 0);
    // The rest of that press reaches nobody, even once the handler is back.
    if (!selector->destroyPending() && !wheel->destroyPending()) {
      page->setActive(true);
      wheel->setActive(true);
      selector->setEnabled(true);
    }
    selector->events.clear();
    engine.input().pointerMove(580, 600);
    engine.input().pointerUp(580, 600);
    engine.tick(0.016f);
    if (alive) {
      EXPECT_EQ(selector->events, Events{});
    }
    EXPECT_FALSE(engine.input().isPressed());
    engine.destroy(pageAlive.get());
    engine.tick(0.016f);
  }
}

TEST_F(InputFixture, EachPointerHoldsItsOwnHandlerAndAPressWithoutUpIsCancelled) {
  auto* wheel = box(canvas, "wheel", {540, 600}, {400, 400})->add<Selector>();
  auto* other = box(canvas, "other", {540, 1600}, {400, 400})->add<Selector>();
  engine.input().pointerDown(540, 600, 0);
  engine.input().pointerDown(560, 620, 1);  // a second finger on the held wheel goes nowhere
  engine.input().pointerDown(540, 1600, 2);
  engine.input().pointerMove(600, 600, 1);
  engine.input().pointerMove(580, 600, 0);
  engine.input().pointerUp(600, 600, 1);
  engine.input().pointerUp(580, 600, 0);
  engine.input().pointerMove(540, 1650, 2);
  engine.tick(0.016f);
  EXPECT_EQ(wheel->events, (std::vector<std::string>{"down0", "drag0", "up0"}));
  EXPECT_EQ(other->events, (std::vector<std::string>{"down2", "drag2"}));
  // The backend lost pointer 2's up: its next down first ends the old press.
  other->events.clear();
  engine.input().pointerDown(540, 1600, 2);
  engine.tick(0.016f);
  EXPECT_EQ(other->events, (std::vector<std::string>{"cancel2", "down2"}));
  // Once a press is over, another pointer may take the handler.
  engine.input().pointerUp(540, 1600, 2);
  engine.input().pointerDown(540, 1600, 3);
  engine.tick(0.016f);
  EXPECT_EQ(other->events.back(), "down3");
}

TEST_F(InputFixture, HigherSortingOrderCanvasIsHitFirst) {
  Element* top = engine.createRoot("Top");
  top->add<Canvas>()->setSortingOrder(5);
  Element* low = box(canvas, "low", {300, 300}, {100, 100});
  Element* high = box(top, "high", {300, 300}, {100, 100});
  EXPECT_EQ(engine.input().raycast({300, 300}), high);
  top->get<Canvas>()->setSortingOrder(-1);
  EXPECT_EQ(engine.input().raycast({300, 300}), low);
}

// A group that ignores its parents' groups takes hits again under a pass-through page, as
// its alpha and interactable already do; a pass-through group of its own still hides it.
TEST_F(InputFixture, IgnoreParentGroupsRestoresHitsUnderAPassThroughPage) {
  Element* page = panel("page");
  page->add<CanvasGroup>()->setBlocksRaycasts(false);
  Element* pageButton = box(page, "pageButton", {200, 200}, {100, 100});
  pageButton->add<Button>();
  clicksOn(pageButton);
  Element* popup = page->createChild("popup");
  popup->setAnchors({0, 0}, {1, 1});
  popup->setSizeDelta({});
  auto* popupGroup = popup->add<CanvasGroup>();
  popupGroup->setIgnoreParentGroups(true);
  Element* ok = box(popup, "ok", {540, 600}, {200, 100});
  ok->add<Button>();
  clicksOn(ok);

  tap({540, 600});
  tap({200, 200});
  EXPECT_EQ(clickCounts["ok"], 1);
  EXPECT_EQ(clickCounts["pageButton"], 0);
  EXPECT_EQ(engine.input().raycast({540, 600}), ok);

  popupGroup->setBlocksRaycasts(false);
  EXPECT_EQ(engine.input().raycast({540, 600}), nullptr);
  popupGroup->setBlocksRaycasts(true);
  popupGroup->setIgnoreParentGroups(false);
  EXPECT_EQ(engine.input().raycast({540, 600}), nullptr);
}

}  // namespace
}  // namespace quill

namespace quill {
namespace {

// Keys and typed text reach the frame after they were queued, in order, one code point a
// text event, and only that frame.
TEST(KeyInput, AFramesKeysAndTypedCharactersComeInOrderForThatFrameOnly) {
  Engine engine;
  std::vector<std::string> seen;
  auto record = [&] {
    for (const KeyEvent& e : engine.input().keyEvents())
      seen.push_back(e.kind == KeyEvent::Kind::Text ? "text " + std::to_string(static_cast<std::uint32_t>(e.character))
                                                    : "key " + std::to_string(static_cast<int>(e.key)) + (e.repeat ? " held" : ""));
  };
  engine.addPhaseHook(Phase::Update, [&](float) { record(); });
  engine.input().typeText("aş");
  engine.input().keyDown(Key::Backspace, true);
  engine.input().typeText("\xFF" "İ");  // a stray byte that is not UTF-8 is dropped
  engine.input().keyDown(Key::Enter);
  EXPECT_TRUE(engine.input().hasQueued());
  EXPECT_EQ(engine.nextWakeTime(), engine.time());  // queued keys need the next frame
  engine.tick(0.016f);
  EXPECT_EQ(seen, (std::vector<std::string>{"text 97", "text 351", "key 1 held", "text 304", "key 0"}));
  seen.clear();
  engine.tick(0.016f);
  EXPECT_TRUE(seen.empty());
}

}  // namespace
}  // namespace quill
