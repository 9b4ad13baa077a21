#pragma once
// Engine: owns the scenes, the frame loop, routines, input and the services that other
// layers (tweens, audio, backend) hang on it. Headless and deterministic: the caller
// drives frames with tick(dt). Several engines may coexist (tests); Engine::current() is
// a convenience pointer to the most recently constructed (or made-current) one.
//
// One frame, tick(dt):
//   1. Input       queued pointer/back/pause/focus events are delivered
//   2. Update      Start (first time only) then update(dt) of every active, enabled component
//   3. Routines    routines whose wait is over resume; due delayed calls run
//   4. Tweens      phase hooks (the tween manager registers here)
//   5. Animators   lateUpdate(dt) of components, then hooks
//   6. Layout      canvases follow the screen; size fitters, then layout groups, when dirty
//   7. EndOfFrame  deferred destruction, then a requested scene switch
// Phase hooks run after the phase's built-in work, in registration order.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/Clock.h"
#include "engine/Element.h"
#include "engine/Input.h"
#include "engine/RoutineScheduler.h"
#include "engine/Scene.h"

namespace quill {

class TextMeasurer;
class LayoutComponent;
class Canvas;

enum class Phase { Input = 0, Update, Routines, Tweens, Animators, Layout, EndOfFrame };
inline constexpr int kPhaseCount = 7;

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* current();
  void makeCurrent();

  // --- frame loop ---
  // Runs one frame with time step dt seconds (negative counts as 0; steps above
  // maximumDeltaTime are clamped).
  void tick(float dt);
  float deltaTime() const { return deltaTime_; }
  // Play time since start: the sum of all time steps (including the current frame's).
  double time() const { return time_; }
  std::int64_t frameCount() const { return frameCount_; }
  bool inFrame() const { return inFrame_; }
  Phase phase() const { return phase_; }
  void setMaximumDeltaTime(float seconds) { maxDeltaTime_ = seconds; }
  // The wall clock (dates), injectable through setWallClock().
  WallClock& clock() const { return wallClock(); }

  // --- screen and application ---
  void setScreenSize(float width, float height);
  Vec2 screenSize() const { return screen_; }
  void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  int targetFrameRate() const { return targetFrameRate_; }
  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // Opens a URL through the backend's opener (logged and ignored without one).
  void openURL(std::string_view url);
  void setUrlOpener(std::function<void(std::string_view)> opener) { urlOpener_ = std::move(opener); }

  // --- tree ---
  // A new root element in the scene being built, else the active scene.
  Element* createRoot(std::string name);
  // Destruction is carried out at the end of the current frame (of the next one when
  // called between frames; flushDestroyed() does it at once). Until then the object stays
  // valid and Refs to it still read; it gets no more updates, routines or input.
  void destroy(Element* element);
  void destroy(Component* component);
  // Destroys every child of the element (the element stays).
  void destroyChildren(Element& element);
  // Carries out pending destructions now; between frames only (inside a frame it waits for
  // the end of the frame).
  void flushDestroyed();
  // Copies the template's whole subtree with its components under `parent` (null: a root in
  // the active scene). Refs inside the copy that pointed into the template now point into
  // the copy. The copy's root is named "<name>(Clone)". Components are created and enabled
  // at once (when active). worldPositionStays keeps the template's world position.
  Element* instantiate(const Element& original, Element* parent, bool worldPositionStays = false);
  // Copies the element of a component and returns the copy's matching component.
  template <typename T>
  T* instantiate(const T& original, Element* parent, bool worldPositionStays = false) {
    const Element& src = original.element();
    Element* copy = instantiate(src, parent, worldPositionStays);
    return static_cast<T*>(copy->components()[componentIndex(src, &original)].get());
  }
  // Keeps a root (or the root of the element) across scene switches.
  void dontDestroyOnLoad(Element* element);

  // First live component of type T across the loaded scenes (active ones unless asked).
  template <typename T>
  T* findFirst(bool includeInactive = false) {
    T* found = nullptr;
    forEachRoot([&](Element& root) {
      if (!found) found = findIn<T>(root, includeInactive);
      return found == nullptr;
    });
    return found;
  }
  template <typename T>
  std::vector<T*> findAll(bool includeInactive = false) {
    std::vector<T*> out;
    forEachRoot([&](Element& root) {
      auto part = root.getAllInChildren<T>(includeInactive);
      for (T* t : part)
        if (!t->destroyPending()) out.push_back(t);
      return true;
    });
    return out;
  }
  // An element by path from a root ("Canvas/GamePage/Board"), active scene first; null if none.
  Element* find(std::string_view path);
  // Roots of the active scene, then of the persistent scene; stops when fn returns false.
  void forEachRoot(const std::function<bool(Element&)>& fn);
  // Roots in draw order (canvas sorting order, then scene order; later draws on top).
  const std::vector<Element*>& rootsInDrawOrder();

  // --- subsystems ---
  SceneManager& scenes() { return *scenes_; }  // not during the engine's destruction
  RoutineScheduler& routines() { return routines_; }
  Input& input() { return input_; }

  // --- services: one object per type, owned by the engine, destroyed after the tree ---
  // service<T>() makes T(Engine&) (or T()) on first use; setService installs or replaces one.
  template <typename T>
  T& service() {
    if (T* t = findService<T>()) return *t;
    std::unique_ptr<T> owned;
    if constexpr (std::is_constructible_v<T, Engine&>) owned = std::make_unique<T>(*this);
    else owned = std::make_unique<T>();
    T& ref = *owned;
    setService<T>(std::move(owned));
    return ref;
  }
  template <typename T>
  T* findService() const {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
  }
  template <typename T>
  void setService(std::unique_ptr<T> service) {
    std::shared_ptr<void> holder(service.release(), [](void* p) { delete static_cast<T*>(p); });
    auto& slot = services_[std::type_index(typeid(T))];
    if (slot) std::erase(serviceOrder_, slot);  // a replaced service goes now
    slot = holder;
    serviceOrder_.push_back(std::move(holder));
  }

  using HookId = std::uint64_t;

  // --- drawing only what changed, sleeping while nothing is due ---
  // Bumped by every change that shows on screen: a shown element's rectangle, transform,
  // activity, order or components, a graphic's look, a canvas group's alpha, the screen
  // size, a running particle effect. A backend draws a frame only when it moved since it
  // last drew. Changes to inactive subtrees do not count; activating them does.
  std::uint64_t pictureVersion() const { return pictureVersion_; }
  void pictureChanged() { ++pictureVersion_; }
  // Asks for the next frame at the display rate (an animation driven from update or
  // lateUpdate, a fade). A request holds until the end of the frame after it: code that
  // runs every frame asks again every frame.
  void requestFrame() { frameRequested_ = true; }
  // Something is due at play time `at` (a delayed sound); held as requestFrame is.
  void wakeAt(double at) {
    if (at < wakeAt_) wakeAt_ = at;
  }
  // A source of due times asked between frames (the tween manager): returns the play time
  // at which it next has work, time() for the very next frame, +infinity for none.
  HookId addWakeSource(std::function<double()> source);
  void removeWakeSource(HookId id);
  // When the frame loop next has work, in play time: time() when the very next frame is
  // needed (the picture changed in the last frame, a component waits for its start, a
  // routine waits a frame or a condition, input is queued, something asked for a frame),
  // the earliest routine wait, delayed call or wake source otherwise, +infinity when only
  // the clock runs. Components that poll in update() see frames at the backend's idle pace
  // while nothing is due.
  double nextWakeTime() const;

  // --- phase hooks ---
  HookId addPhaseHook(Phase phase, std::function<void(float dt)> hook);
  void removePhaseHook(HookId id);

  // --- layout ---
  void setTextMeasurer(std::unique_ptr<TextMeasurer> measurer);
  TextMeasurer& textMeasurer() { return *textMeasurer_; }
  // Runs the layout pass now (for code that needs sizes within the same frame).
  void rebuildLayout();
  // Runs the layout components on `element` and below, dirty or not.
  void rebuildLayout(Element& element);

  // --- building (used by scene loads; tests may use it for setup) ---
  // While a scope lives, components added are created and enabled only when it ends.
  class BuildScope {
   public:
    explicit BuildScope(Engine& engine);
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    Engine& engine_;
  };

  // Counters for tests and benchmarks.
  std::size_t frameComponentCount() const { return frameList_.size(); }
  std::size_t pendingDestroyCount() const { return pendingElements_.size() + pendingComponents_.size(); }

 private:
  friend class Element;
  friend class Component;
  friend class SceneManager;
  friend class Input;
  friend class Canvas;
  friend class LayoutComponent;

  template <typename T>
  static T* findIn(Element& e, bool includeInactive) {
    if (!includeInactive && !e.activeInHierarchy()) return nullptr;
    if (!e.destroyPending())
      for (const auto& c : e.components())
        if (auto* t = dynamic_cast<T*>(c.get()))
          if (!t->destroyPending()) return t;
    for (const auto& ch : e.children())
      if (T* t = findIn<T>(*ch, includeInactive)) return t;
    return nullptr;
  }
  static std::size_t componentIndex(const Element& e, const Component* c);

  // lifecycle (Lifecycle.cpp)
  void componentAttached(Component& c);
  void activate(Element& e);      // became active in hierarchy
  void deactivate(Element& e);    // became inactive in hierarchy
  void awaken(Component& c);
  void enableComponent(Component& c);
  void disableComponent(Component& c);
  void markDestroyPending(Element& e);
  void destroyNow(Element& e);
  void destroyComponentNow(Component& c);
  void releaseComponent(Component& c);
  void runUpdates(float dt);
  void runLateUpdates(float dt);
  void broadcastApplicationEvent(bool pause, bool value);
  void endBuild();

  void runHooks(Phase phase, float dt);
  void runLayout();
  void compactFrameList();

  float deltaTime_ = 0;
  double time_ = 0;
  std::int64_t frameCount_ = 0;
  bool inFrame_ = false;
  Phase phase_ = Phase::EndOfFrame;
  float maxDeltaTime_ = 1e9f;
  Vec2 screen_{1080, 2340};
  int targetFrameRate_ = -1;
  bool quitRequested_ = false;
  std::function<void(std::string_view)> urlOpener_;

  std::unique_ptr<SceneManager> scenes_;
  RoutineScheduler routines_;
  Input input_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
  std::vector<std::shared_ptr<void>> serviceOrder_;
  struct Hook {
    HookId id;
    std::function<void(float)> fn;
    bool removed;
  };
  std::array<std::vector<Hook>, kPhaseCount> hooks_;
  HookId nextHook_ = 1;
  bool hooksNeedCompact_ = false;

  std::vector<Component*> frameList_;     // components with per-frame hooks, in creation order
  bool frameListHoles_ = false;
  std::vector<Element*> pendingElements_;
  std::vector<Component*> pendingComponents_;
  int buildDepth_ = 0;
  std::vector<std::pair<Component*, std::weak_ptr<void>>> pendingAwake_;
  std::uint64_t hierarchyVersion_ = 0;  // bumped by re-parenting (layout order)
  std::uint64_t layoutSortedVersion_ = ~std::uint64_t{0};

  std::vector<LayoutComponent*> layoutComponents_;
  std::vector<std::pair<int, LayoutComponent*>> layoutOrder_;  // sort key, component
  std::vector<Canvas*> canvases_;
  bool layoutListChanged_ = true;
  std::unique_ptr<TextMeasurer> textMeasurer_;
  std::vector<Element*> drawRoots_;
  bool destroying_ = false;

  std::uint64_t pictureVersion_ = 1;
  std::uint64_t pictureVersionAtFrameStart_ = 0;
  bool pictureChangedInFrame_ = true;  // the first frame is always needed
  bool frameRequested_ = false;
  bool frameRequestedInFrame_ = false;
  bool startsPending_ = false;
  double wakeAt_;
  double wakeAtInFrame_;
  struct WakeSource {
    HookId id;
    std::function<double()> fn;
  };
  std::vector<WakeSource> wakeSources_;
};

}  // namespace quill
