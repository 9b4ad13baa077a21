// Component lifecycle: creation, enabling, per-frame lists and deferred destruction.
#include <algorithm>

#include "engine/Contain.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/CanvasGroup.h"

namespace quill {

namespace {
// Runs a hook of `c`; an exception is logged with the hook's and the element's name.
template <typename Fn>
void hook(const Component& c, const char* what, Fn&& fn) {
  contain(std::forward<Fn>(fn), [&] { return fmt::format("{} of a component on '{}'", what, c.name()); });
}
}  // namespace

Engine& Component::engine() const { return element_->engine(); }
const std::string& Component::name() const { return element_->name(); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!element_ || !awoken_ || destroyPending()) return;
  if (enabled && element_->activeInHierarchy()) engine().enableComponent(*this);
  else if (!enabled) engine().disableComponent(*this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && element_ && element_->activeInHierarchy() && !destroyPending();
}

RoutineHandle Component::startRoutine(Routine routine) {
  if (!element_ || !element_->activeInHierarchy() || destroyPending() || element_->destroyPending()) {
    log::error("startRoutine on '{}': the element is inactive or being destroyed", element_ ? element_->name() : "?");
    return {};
  }
  return engine().routines().start(std::move(routine), this);
}

void Component::stopRoutine(RoutineHandle handle) { engine().routines().stop(handle); }
void Component::stopAllRoutines() { engine().routines().stopOwnedBy(this); }

void Component::invoke(std::function<void()> fn, float delay) {
  if (destroyPending()) return;
  engine().routines().invoke(std::move(fn), delay, this);
}
void Component::cancelInvokes() { engine().routines().cancelInvokes(this); }

// ---------------------------------------------------------------- creation and activity

void Engine::componentAttached(Component& c) {
  if (c.receivesFrameHooks()) {
    c.frameSlot_ = frameList_.size();
    frameList_.push_back(&c);
    startsPending_ = true;  // its start and first update come in the next frame
  }
  Element& e = c.element();
  if (e.destroyPending()) {
    c.destroyPending_ = true;
    return;
  }
  if (buildDepth_ > 0) {
    c.deferred_ = true;
    pendingAwake_.push_back({&c, c.token()});
    return;
  }
  if (e.activeInHierarchy()) {
    awaken(c);
    if (c.enabled_ && e.activeInHierarchy() && !c.destroyPending()) enableComponent(c);
  }
}

void Engine::awaken(Component& c) {
  if (c.awoken_) return;
  c.awoken_ = true;
  hook(c, "awake", [&] { c.awake(); });
}

void Engine::enableComponent(Component& c) {
  if (c.enableCalled_) return;
  c.enableCalled_ = true;
  if (c.frameSlot_ != Component::kNoSlot && !c.started_) startsPending_ = true;
  c.element().changed();
  hook(c, "onEnable", [&] { c.onEnable(); });
}

void Engine::disableComponent(Component& c) {
  if (!c.enableCalled_) return;
  input_.cancelPressesHeldBy(c);  // before its own hook: a wheel drops its selection first
  if (!c.enableCalled_) return;   // the cancel handler disabled it already
  c.enableCalled_ = false;
  c.element().changed();
  hook(c, "onDisable", [&] { c.onDisable(); });
}

namespace {
// The children as they are before the hooks run: a hook may reorder them, re-parent one or
// add one (those it moves in or adds follow their new parent on their own).
std::vector<std::pair<Element*, std::weak_ptr<void>>> childrenOf(const Element& e) {
  std::vector<std::pair<Element*, std::weak_ptr<void>>> kids;
  kids.reserve(e.childCount());
  for (const auto& ch : e.children()) kids.emplace_back(ch.get(), ch->token());
  return kids;
}
}  // namespace

void Engine::activate(Element& e) {
  // Callbacks may add components or children, or deactivate the element again.
  for (std::size_t i = 0; i < e.components_.size() && e.activeInHierarchy_; ++i) {
    Component& c = *e.components_[i];
    if (c.deferred_ || c.destroyPending()) continue;
    awaken(c);
    if (c.enabled_ && e.activeInHierarchy_) enableComponent(c);
  }
  if (e.children_.empty()) return;
  for (auto& [child, token] : childrenOf(e)) {
    if (!e.activeInHierarchy_) break;
    if (!token.expired() && child->parent_ == &e) child->updateActiveInHierarchy(true);
  }
}

void Engine::deactivate(Element& e) {
  for (std::size_t i = 0; i < e.components_.size() && !e.activeInHierarchy_; ++i) {
    Component& c = *e.components_[i];
    routines_.stopOwnedBy(&c);  // routines stop on deactivation; delayed calls do not
    disableComponent(c);
  }
  if (e.children_.empty()) return;
  for (auto& [child, token] : childrenOf(e)) {
    if (e.activeInHierarchy_) break;
    if (!token.expired() && child->parent_ == &e) child->updateActiveInHierarchy(false);
  }
}

Engine::BuildScope::BuildScope(Engine& engine) : engine_(engine) { ++engine_.buildDepth_; }

Engine::BuildScope::~BuildScope() {
  if (--engine_.buildDepth_ == 0) engine_.endBuild();
}

void Engine::endBuild() {
  // Creation hooks may build more; take the list and loop until it stays empty.
  while (!pendingAwake_.empty()) {
    std::vector<std::pair<Component*, std::weak_ptr<void>>> batch;
    batch.swap(pendingAwake_);
    for (auto& [c, token] : batch) {
      if (token.expired()) continue;
      c->deferred_ = false;
      if (c->destroyPending() || !c->element().activeInHierarchy()) continue;
      awaken(*c);
      if (c->enabled_ && c->element().activeInHierarchy() && !c->destroyPending()) enableComponent(*c);
    }
  }
}

// ---------------------------------------------------------------- per-frame hooks

void Engine::runUpdates(float dt) {
  startsPending_ = false;
  const std::size_t count = frameList_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = frameList_[i];
    if (!c || !c->enabled_ || !c->awoken_ || c->destroyPending_ || !c->element_->activeInHierarchy_ ||
        c->element_->destroyPending_)
      continue;
    if (!c->started_) {
      c->started_ = true;
      hook(*c, "start", [c] { c->start(); });
      c = frameList_[i];  // start() may have destroyed or disabled it
      if (!c || !c->isActiveAndEnabled() || c->element_->destroyPending_) continue;
    }
    hook(*c, "update", [c, dt] { c->update(dt); });
  }
}

void Engine::runLateUpdates(float dt) {
  const std::size_t count = frameList_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = frameList_[i];
    // Components made after the update phase get their first run (and late update) next frame.
    if (!c || !c->started_ || !c->enabled_ || c->destroyPending_ || !c->element_->activeInHierarchy_ ||
        c->element_->destroyPending_)
      continue;
    hook(*c, "lateUpdate", [c, dt] { c->lateUpdate(dt); });
  }
}

void Engine::broadcastApplicationEvent(bool pause, bool value) {
  const std::size_t count = frameList_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = frameList_[i];
    if (!c || !c->awoken_ || !c->isActiveAndEnabled() || c->element_->destroyPending_) continue;
    if (pause) hook(*c, "onApplicationPause", [c, value] { c->onApplicationPause(value); });
    else hook(*c, "onApplicationFocus", [c, value] { c->onApplicationFocus(value); });
  }
}

void Engine::compactFrameList() {
  if (!frameListHoles_) return;
  frameListHoles_ = false;
  std::erase(frameList_, nullptr);
  for (std::size_t i = 0; i < frameList_.size(); ++i) frameList_[i]->frameSlot_ = i;
}

// ---------------------------------------------------------------- destruction

void Engine::destroy(Element* element) {
  if (!element || element->destroyPending()) return;
  input_.cancelPressesWithin(*element);  // from now on the subtree gets no input
  if (element->destroyPending()) return;  // a cancel handler destroyed it
  element->changed();  // no longer drawn
  markDestroyPending(*element);
  if (element->parent_) element->parent_->markLayoutDirty();  // the layout pass already leaves it out
  pendingElements_.push_back(element);
}

void Engine::destroyChildren(Element& element) {
  for (std::size_t i = 0; i < element.children_.size(); ++i) destroy(element.children_[i].get());
}

void Engine::destroy(Component* component) {
  if (!component || component->destroyPending()) return;
  if (component->enableCalled_) input_.cancelPressesHeldBy(*component);
  if (component->destroyPending()) return;
  component->destroyPending_ = true;
  component->element_->changed();
  // A component of an element being destroyed goes with its element.
  if (component->element_->destroyPending()) return;
  pendingComponents_.push_back(component);
}

void Engine::markDestroyPending(Element& e) {
  e.destroyPending_ = true;
  for (auto& c : e.components_) c->destroyPending_ = true;
  for (auto& ch : e.children_) markDestroyPending(*ch);
}

void Engine::flushDestroyed() {
  if (destroying_) return;  // a destruction hook asked again; the running loop picks it up
  if (inFrame_ && phase_ != Phase::EndOfFrame) return;  // mid-frame: the end of the frame does it
  destroying_ = true;
  while (!pendingElements_.empty() || !pendingComponents_.empty()) {
    std::vector<Component*> components;
    components.swap(pendingComponents_);
    for (Component* c : components)
      if (!c->element_->destroyPending()) destroyComponentNow(*c);

    std::vector<Element*> elements;
    elements.swap(pendingElements_);
    // Only the topmost pending elements: their subtrees go with them. Decide before any is freed.
    std::erase_if(elements, [](Element* e) { return e->parent_ && e->parent_->destroyPending(); });
    for (Element* e : elements) destroyNow(*e);
  }
  compactFrameList();
  destroying_ = false;
}

namespace {
template <typename Fn>
void forSubtree(Element& e, const Fn& fn) {
  fn(e);
  for (std::size_t i = 0; i < e.children().size(); ++i) forSubtree(*e.children()[i], fn);
}
}  // namespace

void Engine::releaseComponent(Component& c) {
  routines_.stopOwnedBy(&c);
  routines_.cancelInvokes(&c);
  if (c.frameSlot_ != Component::kNoSlot) {
    frameList_[c.frameSlot_] = nullptr;
    c.frameSlot_ = Component::kNoSlot;
    frameListHoles_ = true;
  }
}

void Engine::destroyNow(Element& top) {
  // Hooks first, while the whole subtree is still in place.
  forSubtree(top, [&](Element& e) {
    for (std::size_t i = 0; i < e.components_.size(); ++i) {
      Component& c = *e.components_[i];
      c.destroyPending_ = true;
      disableComponent(c);
      releaseComponent(c);
    }
  });
  forSubtree(top, [&](Element& e) {
    for (std::size_t i = 0; i < e.components_.size(); ++i) {
      Component& c = *e.components_[i];
      if (c.awoken_) {
        c.awoken_ = false;
        hook(c, "onDestroy", [&c] { c.onDestroy(); });
      }
      releaseComponent(c);  // a hook may have started something on it again
    }
  });
  forSubtree(top, [&](Element& e) {
    for (auto& c : e.components_) c->expire();
    e.expire();
  });

  std::unique_ptr<Element> owned;
  if (top.parent_) {
    auto& siblings = top.parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &top; });
    if (it != siblings.end()) {
      owned = std::move(*it);
      siblings.erase(it);
    }
    top.parent_->markLayoutDirty();
  } else if (top.scene_) {
    auto& roots = top.scene_->roots_;
    auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& p) { return p.get() == &top; });
    if (it != roots.end()) {
      owned = std::move(*it);
      roots.erase(it);
    }
    drawRoots_.clear();
  }
  owned.reset();
}

void Engine::destroyComponentNow(Component& c) {
  disableComponent(c);
  releaseComponent(c);
  if (c.awoken_) {
    c.awoken_ = false;
    hook(c, "onDestroy", [&c] { c.onDestroy(); });
  }
  releaseComponent(c);
  c.expire();
  Element& e = *c.element_;
  auto& list = e.components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
  if (it != list.end()) {
    std::unique_ptr<Component> owned = std::move(*it);
    list.erase(it);
  }
  if (e.canvasGroup_ == static_cast<const void*>(&c)) {
    e.canvasGroup_ = nullptr;
    for (auto& other : list)
      if (auto* g = dynamic_cast<CanvasGroup*>(other.get())) {
        e.canvasGroup_ = g;
        break;
      }
  }
}

}  // namespace quill
