/*
 * Builds a small UI scene in code and gives tests access to what it records. TestGame sets the
 * screen size, registers build as scene 1 and loads it at once; the handlers then react as pointer
 * events arrive. Events carry screen pixels, while the logs and the wheel's reach use canvas
 * units, so positions are scaled by kUnitsPerPixel on the way in. The wheel gathers letter indices
 * from the down through the drags and turns them into a word on the up.
 */
#include "tests/app/script/TestScene.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace quill::script::testing {

namespace {

// 2340 / 1170 = 2 canvas units for each screen pixel, so a touch at pixel (270, 350) is canvas
// point (540, 700), the middle of the wheel.
constexpr float kUnitsPerPixel = 2340.0f / kScreenHeight;

Element* box(Element* parent, std::string name, Vec2 centre, Vec2 size) {
  Element* e = parent->createChild(std::move(name));
  e->setRect({0, 0}, {0.5f, 0.5f}, centre, size);  // placed from the parent's bottom-left corner
  e->add<Image>();
  return e;
}

// Stretched over the whole parent, with a zero size delta so that there is no margin. It takes no
// raycasts, so a touch on the text reaches the box behind it.
TextLabel* label(Element* parent, std::string name, std::string text) {
  Element* e = parent->createChild(std::move(name));
  e->setAnchors({0, 0}, {1, 1});
  e->setSizeDelta({0, 0});
  auto* l = e->add<TextLabel>();
  l->setText(std::move(text));
  l->setRaycastTarget(false);
  return l;
}

// The back key closes the open panel, else quits.
class BackKey : public ComponentOf<BackKey> {
 public:
  Ref<Element> panel;
  void update(float) override {
    if (!engine().input().backKeyDown()) return;
    if (panel->activeSelf()) panel->setActive(false);
    else engine().quit();
  }
};

class ShowLater : public ComponentOf<ShowLater> {
 public:
  Ref<Element> target;
  float delay = 2;
  void start() override {
    // The capture is a copy of the Ref, tested when the delay runs out because the target may have
    // been destroyed by then.
    invoke([t = target] { if (t) t->setActive(true); }, delay);
  }
};

void build(Engine& engine) {
  Element* canvas = engine.createRoot("Canvas");
  canvas->add<Canvas>();
  canvas->add<AppEventLog>();

  Element* pad = canvas->createChild("pad");
  pad->setAnchors({0, 0}, {1, 1});
  pad->setSizeDelta({0, 0});
  pad->add<Image>();
  pad->add<PointerLog>();

  Element* settings = box(canvas, "settingsPanel", {540, 1300}, {800, 900});
  settings->setActive(false);
  label(settings, "title", "<color=#ff0000>Settings</color>");
  Element* close = box(settings, "closeButton", {400, 250}, {300, 120});
  label(close, "label", "Close");
  close->add<Button>()->onClick.addListener([s = Ref<Element>(settings)] { s->setActive(false); });

  Element* open = box(canvas, "openButton", {200, 2100}, {300, 120});
  label(open, "label", "Open");
  open->add<Button>()->onClick.addListener([s = Ref<Element>(settings)] { s->setActive(!s->activeSelf()); });

  Element* slow = box(canvas, "slowPanel", {900, 250}, {200, 200});
  slow->setActive(false);
  auto* later = canvas->add<ShowLater>();
  later->target = slow;

  Element* faded = box(canvas, "fadedPanel", {900, 2100}, {100, 100});
  faded->add<CanvasGroup>()->setAlpha(0);
  box(faded, "fadedChild", {50, 50}, {20, 20});
  box(canvas, "squashed", {900, 1900}, {100, 100})->setLocalScale({1, 0, 1});
  label(canvas, "statusLabel", "Ready");

  // A template and a copy of it made at run time.
  Element* badge = box(canvas, "badge", {1000, 2250}, {80, 80});
  label(badge, "badgeText", "1");
  // The search runs on the copy, so the template's label keeps its "1".
  engine.instantiate(*badge, canvas)->find("badgeText")->get<TextLabel>()->setText("copy");

  Element* wheelBox = box(canvas, "letterWheel", {540, 700}, {600, 600});
  auto* wheel = wheelBox->add<FakeWheel>();
  wheelBox->add<PointerLog>();
  const std::pair<const char*, Vec2> letters[] = {{"R", {300, 500}}, {"A", {127, 200}}, {"F", {473, 200}}};
  for (const auto& [text, at] : letters) {
    Element* letter = wheelBox->createChild(std::string("letter") + text);
    // The letters lie about 200 units from the wheel's centre (300, 300): A is offset by (-173,
    // -100), which gives 199.8. Neighbours are some 346 apart, more than twice the default reach
    // of 70, so one finger position picks at most one letter.
    letter->setRect({0, 0}, {0.5f, 0.5f}, at, {100, 100});
    label(letter, "text", text);
    wheel->letters.push_back({text, letter});
  }
  wheel->wordLabel = label(canvas, "wordLabel", "");

  canvas->add<BackKey>()->panel = settings;
}

}  // namespace

void PointerLog::record(char kind, const PointerEvent& e) {
  events.push_back({kind, engine().frameCount(), e.screenPosition * kUnitsPerPixel});
}

void FakeWheel::onPointerDown(const PointerEvent& e) {
  selected_.clear();
  pick(e.screenPosition);
}

void FakeWheel::pick(Vec2 screen) {
  const Vec2 finger = screen * kUnitsPerPixel;
  for (std::size_t i = 0; i < letters.size(); ++i) {
    const Vec2 centre = letters[i].element->localToWorld(letters[i].element->rect().center()) * kUnitsPerPixel;
    const bool taken = std::find(selected_.begin(), selected_.end(), i) != selected_.end();
    // A letter counts once per press and keeps its first place in the word; dragging back over it
    // neither repeats nor removes it.
    if (!taken && Vec2::distance(centre, finger) <= reach) selected_.push_back(i);
  }
}

void FakeWheel::onPointerUp(const PointerEvent&) {
  std::string word;
  for (std::size_t i : selected_) word += letters[i].text;
  // A lift with nothing selected still records an empty word, so words gains one entry for each
  // up.
  words.push_back(word);
  wordLabel->setText(word);
  selected_.clear();
}

ProbeResult<std::vector<Vec2>> TestProbe::wheelPath(std::string_view word) {
  FakeWheel* wheel = engine_.findFirst<FakeWheel>();
  if (!wheel) return ProbeResult<std::vector<Vec2>>::none("no wheel is shown");
  std::vector<WheelLetter> letters;
  // These centres stay in screen pixels, unlike those in pick, which are scaled to canvas units.
  for (const auto& l : wheel->letters) letters.push_back({l.text, l.element->localToWorld(l.element->rect().center())});
  return spellFromLetters(letters, word);
}

TestGame::TestGame() {
  engine.setScreenSize(kScreenWidth, kScreenHeight);
  engine.scenes().registerScene(1, "Test", build);
  engine.scenes().loadNow(1);
}

PointerLog& TestGame::pointerLog(std::string_view name) { return *engine.find(name)->get<PointerLog>(); }
FakeWheel& TestGame::wheel() { return *engine.findFirst<FakeWheel>(true); }
AppEventLog& TestGame::appEvents() { return *engine.findFirst<AppEventLog>(true); }

}  // namespace quill::script::testing
