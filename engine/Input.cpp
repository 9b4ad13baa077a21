#include "engine/Input.h"

#include <utf8.h>

#include "engine/Contain.h"
#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace quill {

void Input::pointerDown(float x, float y, int pointerId) { queue_.push_back({Kind::Down, pointerId, x, y, false}); }
void Input::pointerMove(float x, float y, int pointerId) { queue_.push_back({Kind::Move, pointerId, x, y, false}); }
void Input::pointerUp(float x, float y, int pointerId) { queue_.push_back({Kind::Up, pointerId, x, y, false}); }
void Input::pressBack() { queue_.push_back({Kind::Back, 0, 0, 0, false}); }
void Input::keyDown(Key key, bool repeat) { keyQueue_.push_back({KeyEvent::Kind::Key, key, repeat, 0}); }

void Input::typeText(std::string_view utf8) {
  auto at = utf8.begin();
  while (at != utf8.end()) {
    std::uint32_t c = 0;
    if (utf8::internal::validate_next(at, utf8.end(), c) == utf8::internal::UTF8_OK) {
      keyQueue_.push_back({KeyEvent::Kind::Text, Key::Enter, false, static_cast<char32_t>(c)});
    } else {
      ++at;  // not UTF-8: skipped byte by byte
    }
  }
}

void Input::applicationPause(bool paused) { queue_.push_back({Kind::Pause, 0, 0, 0, paused}); }
void Input::applicationFocus(bool focused) { queue_.push_back({Kind::Focus, 0, 0, 0, focused}); }

Input::Pointer& Input::pointer(int id) {
  for (auto& p : pointers_)
    if (p.id == id) return p;
  pointers_.push_back({});
  pointers_.back().id = id;
  return pointers_.back();
}

const Input::Pointer* Input::findPointer(int id) const {
  for (const auto& p : pointers_)
    if (p.id == id) return &p;
  return nullptr;
}

bool Input::isPressed(int pointerId) const {
  const Pointer* p = findPointer(pointerId);
  return p && p->pressed;
}

bool Input::anyPressed() const {
  for (const auto& p : pointers_)
    if (p.pressed) return true;
  return false;
}

Vec2 Input::pointerPosition(int pointerId) const {
  const Pointer* p = findPointer(pointerId);
  return p ? p->position : Vec2{};
}

void Input::deliver() {
  backDown_ = false;
  keys_.clear();
  keys_.swap(keyQueue_);  // keys queued during the frame wait for the next one
  if (queue_.empty()) return;
  delivering_.swap(queue_);  // events queued by handlers wait for the next frame
  for (const Event& ev : delivering_) {
    switch (ev.kind) {
      case Kind::Down: down(pointer(ev.pointerId), {ev.x, ev.y}); break;
      case Kind::Move: move(pointer(ev.pointerId), {ev.x, ev.y}); break;
      case Kind::Up: up(pointer(ev.pointerId), {ev.x, ev.y}); break;
      case Kind::Back: backDown_ = true; break;
      case Kind::Pause: engine_.broadcastApplicationEvent(true, ev.flag); break;
      case Kind::Focus: engine_.broadcastApplicationEvent(false, ev.flag); break;
    }
  }
  delivering_.clear();
}

// ---------------------------------------------------------------- hit testing

namespace {

// `passThrough`: a group above (up to one that ignores its parent groups) blocks no
// raycasts. The subtree is still walked for groups that ignore their parents.
Element* hitTest(Element& e, Vec2 p, bool passThrough) {
  if (!e.activeSelf() || e.destroyPending()) return nullptr;
  if (const CanvasGroup* g = e.canvasGroup(); g && g->enabled())
    passThrough = (passThrough && !g->ignoreParentGroups()) || !g->blocksRaycasts();
  const auto& kids = e.children();
  for (std::size_t i = kids.size(); i-- > 0;)
    if (Element* h = hitTest(*kids[i], p, passThrough)) return h;
  if (passThrough) return nullptr;
  for (const auto& c : e.components()) {
    auto* g = dynamic_cast<const Graphic*>(c.get());
    if (g && g->enabled() && g->raycastTarget() && e.containsWorldPoint(p)) return &e;
  }
  return nullptr;
}

// The element that handles H for a hit: the hit itself or its nearest ancestor with an
// active, enabled component implementing H.
template <typename H>
Element* handlerFor(Element* hit) {
  for (Element* e = hit; e; e = e->parent()) {
    if (!e->activeInHierarchy() || e->destroyPending()) continue;
    for (const auto& c : e->components())
      if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return e;
  }
  return nullptr;
}

// Calls every active, enabled H on the element; tolerates handlers destroying things. An
// exception from a handler is logged and ends that handler's call only.
template <typename H, typename Fn>
void sendTo(Element* e, Fn&& fn) {
  if (!e) return;
  std::vector<std::pair<H*, std::weak_ptr<void>>> targets;
  for (const auto& c : e->components())
    if (auto* h = dynamic_cast<H*>(c.get()); h && c->isActiveAndEnabled()) targets.push_back({h, c->token()});
  for (auto& target : targets) {
    H* h = target.first;
    if (!target.second.expired())
      contain([&] { fn(*h); }, [e] { return fmt::format("a pointer handler on '{}'", e->name()); });
  }
}

bool isPointerHandler(const Component& c) {
  return dynamic_cast<const IPointerDownHandler*>(&c) || dynamic_cast<const IDragHandler*>(&c) ||
         dynamic_cast<const IPointerUpHandler*>(&c) || dynamic_cast<const IPointerClickHandler*>(&c) ||
         dynamic_cast<const IPointerCancelHandler*>(&c);
}

}  // namespace

Element* Input::raycast(Vec2 screen) const {
  const auto& roots = engine_.rootsInDrawOrder();
  for (std::size_t i = roots.size(); i-- > 0;)
    if (Element* h = hitTest(*roots[i], screen, false)) return h;
  return nullptr;
}

PointerEvent Input::makeEvent(const Pointer& p, Vec2 at, Vec2 delta, Element* hit) const {
  PointerEvent ev;
  ev.pointerId = p.id;
  ev.screenPosition = at;
  ev.worldPosition = Vec3{at.x, at.y, 0};
  ev.delta = delta;
  ev.pressElement = p.pressElement.get();
  ev.hitElement = hit;
  ev.canvasPosition = at;
  if (Element* target = ev.pressElement ? ev.pressElement : hit)
    if (const Canvas* canvas = target->root()->get<Canvas>()) ev.canvasPosition = canvas->screenToCanvas(at);
  return ev;
}

bool Input::Pointer::holds(const Element* e) const {
  return e && (pressElement == e || dragTarget == e || upTarget == e || clickTarget == e || cancelTarget == e);
}

bool Input::Pointer::holdsAny() const {
  return pressElement || dragTarget || upTarget || clickTarget || cancelTarget;
}

void Input::Pointer::release() {
  pressElement.reset();
  dragTarget.reset();
  upTarget.reset();
  clickTarget.reset();
  cancelTarget.reset();
}

bool Input::heldByAnother(const Element* e, const Pointer& p) const {
  for (const auto& q : pointers_)
    if (q.id != p.id && q.pressed && q.holds(e)) return true;
  return false;
}

void Input::down(Pointer& p, Vec2 at) {
  if (p.pressed && p.holdsAny()) cancel(p);  // the up of the last press never came
  Element* hit = raycast(at);
  p.pressed = true;
  p.position = at;
  // A handler another pointer holds is not shared: this press does not reach it.
  auto free = [&](Element* e) { return heldByAnother(e, p) ? nullptr : e; };
  Element* downTarget = free(handlerFor<IPointerDownHandler>(hit));
  Element* clickTarget = free(handlerFor<IPointerClickHandler>(hit));
  p.pressElement = downTarget ? downTarget : clickTarget;
  p.dragTarget = free(handlerFor<IDragHandler>(hit));
  p.upTarget = free(handlerFor<IPointerUpHandler>(hit));
  p.clickTarget = clickTarget;
  p.cancelTarget = free(handlerFor<IPointerCancelHandler>(hit));
  const PointerEvent ev = makeEvent(p, at, {}, hit);
  sendTo<IPointerDownHandler>(downTarget, [&](IPointerDownHandler& h) { h.onPointerDown(ev); });
}

void Input::move(Pointer& p, Vec2 at) {
  const Vec2 delta = at - p.position;
  p.position = at;
  if (!p.pressed) return;
  Element* target = p.dragTarget.get();
  if (!target) return;
  const PointerEvent ev = makeEvent(p, at, delta, nullptr);
  sendTo<IDragHandler>(target, [&](IDragHandler& h) { h.onDrag(ev); });
}

void Input::up(Pointer& p, Vec2 at) {
  if (!p.pressed) return;
  const Vec2 delta = at - p.position;
  p.position = at;
  p.pressed = false;
  Element* hit = raycast(at);
  const PointerEvent ev = makeEvent(p, at, delta, hit);
  // Take the targets first: handlers may destroy them or start a new press.
  Element* upTarget = p.upTarget.get();
  Element* pressedClick = p.clickTarget.get();
  Ref<Element> clickRef = p.clickTarget;
  p.release();
  sendTo<IPointerUpHandler>(upTarget, [&](IPointerUpHandler& h) { h.onPointerUp(ev); });
  if (pressedClick && clickRef.get() && handlerFor<IPointerClickHandler>(raycast(at)) == pressedClick)
    sendTo<IPointerClickHandler>(clickRef.get(), [&](IPointerClickHandler& h) { h.onPointerClick(ev); });
}

void Input::cancel(Pointer& p) {
  Element* target = p.cancelTarget.get();
  const PointerEvent ev = makeEvent(p, p.position, {}, nullptr);
  p.release();  // first: the handler may disable more, or press again
  if (!target) return;
  // Every cancel handler that has not had its disabling hook yet: the one going away included.
  std::vector<std::pair<IPointerCancelHandler*, std::weak_ptr<void>>> handlers;
  for (const auto& c : target->components())
    if (auto* h = dynamic_cast<IPointerCancelHandler*>(c.get()); h && c->awoken() && c->enableCalled_)
      handlers.push_back({h, c->token()});
  for (auto& handler : handlers) {
    IPointerCancelHandler* h = handler.first;
    if (!handler.second.expired())
      contain([&] { h->onPointerCancel(ev); },
              [target] { return fmt::format("a pointer cancel handler on '{}'", target->name()); });
  }
}

void Input::cancelPressesHeldBy(const Component& handler) {
  bool anyHeld = false;
  for (const auto& p : pointers_) anyHeld = anyHeld || (p.pressed && p.holdsAny());
  if (!anyHeld || !isPointerHandler(handler)) return;
  const Element* e = &handler.element();
  for (auto& p : pointers_)
    if (p.pressed && p.holds(e)) cancel(p);
}

void Input::cancelPressesWithin(const Element& subtree) {
  auto inside = [&](const Ref<Element>& r) {
    const Element* e = r.get();
    return e && (e == &subtree || e->isChildOf(subtree));
  };
  for (auto& p : pointers_)
    if (p.pressed && (inside(p.pressElement) || inside(p.dragTarget) || inside(p.upTarget) ||
                      inside(p.clickTarget) || inside(p.cancelTarget)))
      cancel(p);
}

}  // namespace quill
