#pragma once
// Component: behaviour attached to an element. The engine calls the hooks below; a
// component overrides the ones it needs. Every concrete component must be copyable by
// instantiate(): derive through ComponentOf<Self, Base> (or write clone() yourself).
//
//   class Blinker : public ComponentOf<Blinker> {
//    public:
//     Ref<Image> lamp;                        // remapped when the subtree is copied
//     void start() override { startRoutine(blink()); }
//     Routine blink() { while (true) { co_await wait(0.5f); ... } }
//   };
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace quill {

class Element;
class Engine;

class Component : public Object {
 public:
  Component() = default;
  // A copy keeps the enabled flag and nothing of the original's lifecycle or owner.
  Component(const Component& o) : Object(o), enabled_(o.enabled_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  // A fresh copy of the same dynamic type (see ComponentOf).
  virtual std::unique_ptr<Component> clone() const = 0;

  Element& element() const { return *element_; }
  Engine& engine() const;
  const std::string& name() const;

  // The enabled switch (Behaviour.enabled). Hooks run only while enabled and active in the hierarchy.
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  // The creation hook has run (and the destruction hook has not).
  bool awoken() const { return awoken_; }
  bool started() const { return started_; }

  // --- lifecycle hooks (all optional) ---
  // Created: once, when the component first exists on an element that is active in the
  // hierarchy (at once when added or copied; for scene builders after the builder returns).
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  // First run: just before the component's first update.
  virtual void start() {}
  virtual void update(float /*dt*/) {}
  // Runs in the animators phase, after tweens.
  virtual void lateUpdate(float /*dt*/) {}
  virtual void onApplicationPause(bool /*paused*/) {}
  virtual void onApplicationFocus(bool /*focused*/) {}
  // When the destruction is carried out (end of frame), after onDisable.
  virtual void onDestroy() {}

  // --- routines and delayed calls owned by this component ---
  // Runs `routine` at once up to its first wait. Fails (logs, returns an empty handle)
  // when the element is inactive in the hierarchy. Routines stop when the component is
  // destroyed or its element is deactivated; disabling the component does not stop them.
  RoutineHandle startRoutine(Routine routine);
  void stopRoutine(RoutineHandle handle);
  void stopAllRoutines();
  // Calls `fn` in the first routine phase at which `delay` seconds have passed (never in
  // the calling frame). Delayed calls survive deactivation; they die with the component.
  void invoke(std::function<void()> fn, float delay);
  void cancelInvokes();

  // Shortcuts to the owning element.
  template <typename T> T* get() const;
  template <typename T, typename... Args> T* add(Args&&... args);

 protected:
  // Built-in passive components (images, labels, layout settings) skip the per-frame lists.
  virtual bool receivesFrameHooks() const { return true; }
  bool attached() const { return element_ != nullptr; }

 private:
  friend class Element;
  friend class Engine;
  friend class Input;
  Element* element_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // onEnable ran without a matching onDisable
  bool deferred_ = false;  // waiting for the end of a build scope
  std::size_t frameSlot_ = kNoSlot;
  static constexpr std::size_t kNoSlot = ~std::size_t{0};
};

// CRTP helper that writes clone() as a copy of Derived.
template <typename Derived, typename Base = Component>
class ComponentOf : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace quill

// Component::get/add are defined with Element; keep them usable from this header alone.
#include "engine/Element.h"  // IWYU pragma: export
