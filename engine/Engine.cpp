/*
 * Runs the frame and the operations that span the tree. tick() goes through fixed phases, from
 * input, updates and routines to layout, destruction and scene changes, and runs each phase's
 * hooks after the engine's own work in it. What a frame, or the time between frames, asks for is
 * gathered in flags and wake times, from which nextWakeTime() tells when the next frame is due.
 * instantiate() copies a subtree inside a build scope and redirects references through a
 * CloneContext. Scenes own the roots; drawRoots_ is a sorted cache, emptied when a root list
 * changes.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <limits>

#include "engine/Contain.h"
#include "engine/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextMeasurer.h"

namespace quill {

thread_local CloneContext* CloneContext::current_ = nullptr;

namespace {
constexpr double kNever = std::numeric_limits<double>::infinity();
Engine* g_current = nullptr;
std::vector<Engine*> g_live;  // so the current pointer falls back to an engine still alive
}

Engine::Engine()
    : scenes_(std::make_unique<SceneManager>(*this)), input_(*this),
      textMeasurer_(std::make_unique<EstimateTextMeasurer>()), wakeAt_(kNever), wakeAtInFrame_(kNever) {
  for (auto& list : hooks_) list.reserve(4);
  g_current = this;
  g_live.push_back(this);
}

Engine::~Engine() {
  routines_.stopAll();
  scenes_->destroyAll();
  scenes_.reset();  // before the registries its components unregister from
  // Stops routines that were started while the scenes were being torn down.
  routines_.stopAll();
  for (auto& list : hooks_) list.clear();
  wakeSources_.clear();
  services_.clear();
  while (!serviceOrder_.empty()) serviceOrder_.pop_back();  // newest first
  std::erase(g_live, this);
  // Falls back to the most recently created engine still alive, or to null.
  if (g_current == this) g_current = g_live.empty() ? nullptr : g_live.back();
}

Engine* Engine::current() { return g_current; }
void Engine::makeCurrent() { g_current = this; }

// ---------------------------------------------------------------- frame

void Engine::tick(float dt) {
  if (inFrame_) {
    log::error("Engine::tick called from inside a frame; ignored");
    return;
  }
  if (!(dt > 0)) dt = 0;  // also catches NaN
  // After a long stall the clock advances by this maximum only, so time_ can fall behind real
  // time.
  if (dt > maxDeltaTime_) dt = maxDeltaTime_;
  // Callbacks are contained one by one; this is for the engine's own failures (out of
  // memory): the frame still ends, so the next tick is not refused.
  struct FrameEnd {
    Engine& engine;
    ~FrameEnd() {
      engine.phase_ = Phase::EndOfFrame;
      engine.inFrame_ = false;
    }
  } frameEnd{*this};
  inFrame_ = true;
  ++frameCount_;
  deltaTime_ = dt;
  time_ += double(dt);
  // Comes before input is delivered, so routines started by a handler or an update get this
  // frame's number and time.
  routines_.setFrame(frameCount_, time_);
  pictureVersionAtFrameStart_ = pictureVersion_;
  // Sampled before delivery; a frame that had input asks for another one at its end.
  const bool hadInput = input_.hasQueued();

  phase_ = Phase::Input;
  input_.deliver();
  runHooks(Phase::Input, dt);

  phase_ = Phase::Update;
  runUpdates(dt);
  runHooks(Phase::Update, dt);

  phase_ = Phase::Routines;
  routines_.step(dt);
  runHooks(Phase::Routines, dt);

  phase_ = Phase::Tweens;
  runHooks(Phase::Tweens, dt);

  phase_ = Phase::Animators;
  runLateUpdates(dt);
  runHooks(Phase::Animators, dt);

  phase_ = Phase::Layout;
  runLayout();
  runHooks(Phase::Layout, dt);

  phase_ = Phase::EndOfFrame;
  flushDestroyed();
  scenes_->applyPending();
  runHooks(Phase::EndOfFrame, dt);
  compactFrameList();

  // What this frame asks of the next one (requests made since the last frame ended count).
  pictureChangedInFrame_ = pictureVersion_ != pictureVersionAtFrameStart_;
  frameRequestedInFrame_ = frameRequested_ || hadInput;
  frameRequested_ = false;
  // Moving the requests into the in-frame copies leaves the originals free to collect what is
  // asked before the next tick; nextWakeTime() reads both.
  wakeAtInFrame_ = wakeAt_;
  wakeAt_ = kNever;
}

Engine::HookId Engine::addWakeSource(std::function<double()> source) {
  // Wake sources and phase hooks draw from one counter, so an id of one kind does not match an
  // entry of the other.
  const HookId id = nextHook_++;
  wakeSources_.push_back({id, std::move(source)});
  return id;
}

void Engine::removeWakeSource(HookId id) {
  std::erase_if(wakeSources_, [id](const WakeSource& s) { return s.id == id; });
}

double Engine::nextWakeTime() const {
  const double now = time_;
  // Work already waiting makes the next frame due at once, and the wake sources are not even
  // asked.
  if (pictureChangedInFrame_ || frameRequestedInFrame_ || frameRequested_ || startsPending_ || input_.hasQueued() ||
      pictureVersion_ != pictureVersionAtFrameStart_ || !pendingElements_.empty() || !pendingComponents_.empty() ||
      scenes_->pendingLoad())
    return now;
  double due = std::min({wakeAtInFrame_, wakeAt_, routines_.nextDue()});
  for (const WakeSource& source : wakeSources_) {
    // A source that throws leaves this at infinity and so has no say; a NaN result also fails the
    // comparison below.
    double at = kNever;
    contain([&] { at = source.fn(); }, "a wake source");
    if (at < due) due = at;
  }
  // A wake time already past becomes the present: due 4 at time 5 returns 5.
  return due < now ? now : due;
}

Engine::HookId Engine::addPhaseHook(Phase phase, std::function<void(float)> hook) {
  const HookId id = nextHook_++;
  hooks_[std::size_t(phase)].push_back({id, std::move(hook), false});
  return id;
}

void Engine::removePhaseHook(HookId id) {
  for (auto& list : hooks_)
    for (auto& h : list)
      if (h.id == id) {
        // Only marked, because erasing here would shift the entries under a runHooks() loop in
        // progress. A marked hook not yet reached in this pass is skipped.
        h.removed = true;
        hooksNeedCompact_ = true;
      }
}

void Engine::runHooks(Phase phase, float dt) {
  auto& list = hooks_[std::size_t(phase)];
  // Hooks added while running start next frame; index access survives reallocation.
  const std::size_t count = list.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (list[i].removed) continue;
    contain([&] { list[i].fn(dt); }, [phase] { return fmt::format("a hook of phase {}", int(phase)); });
  }
  // Marked hooks are erased after the last phase's loop, when the indexes are no longer in use.
  if (hooksNeedCompact_ && phase == Phase::EndOfFrame) {
    hooksNeedCompact_ = false;
    for (auto& l : hooks_) std::erase_if(l, [](const Hook& h) { return h.removed; });
  }
}

// ---------------------------------------------------------------- screen and application

void Engine::setScreenSize(float width, float height) {
  // Widths and heights of 1 or less, and NaN, become 1, so the screen has no zero or negative
  // side.
  const Vec2 screen{width > 1 ? width : 1, height > 1 ? height : 1};
  if (screen != screen_) pictureChanged();
  screen_ = screen;
  for (Canvas* c : canvases_) c->fitToScreen();
}

void Engine::setTextMeasurer(std::unique_ptr<TextMeasurer> measurer) {
  textMeasurer_ = measurer ? std::move(measurer) : std::make_unique<EstimateTextMeasurer>();
  // Text may measure differently now, so the registered layout components are marked for the next
  // pass.
  for (LayoutComponent* c : layoutComponents_) c->element().markLayoutDirty();
}

void Engine::openURL(std::string_view url) {
  if (urlOpener_) urlOpener_(url);
  else log::info("openURL without a backend: {}", url);
}

// ---------------------------------------------------------------- tree

Element* Engine::createRoot(std::string name) {
  Scene& scene = scenes_->target();
  auto root = std::unique_ptr<Element>(new Element(*this, std::move(name)));
  Element* raw = root.get();
  raw->scene_ = &scene;
  scene.roots_.push_back(std::move(root));
  drawRoots_.clear();
  return raw;
}

void Engine::dontDestroyOnLoad(Element* element) {
  if (!element) return;
  // Any element of the tree may be passed, but its whole root moves. Only ownership changes:
  // transforms and activity stay as they are, and no hooks run.
  Element* root = element->root();
  Scene* from = root->scene_;
  Scene& to = scenes_->persistent();
  if (!from || from == &to) return;
  auto it = std::find_if(from->roots_.begin(), from->roots_.end(), [&](const auto& p) { return p.get() == root; });
  if (it == from->roots_.end()) return;
  auto owned = std::move(*it);
  from->roots_.erase(it);
  root->scene_ = &to;
  to.roots_.push_back(std::move(owned));
  drawRoots_.clear();
}

Element* Engine::find(std::string_view path) {
  const auto slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  Element* found = nullptr;
  forEachRoot([&](Element& root) {
    if (root.name() != first) return true;
    // A root with the right name but without the rest of the path does not end the search; the
    // next root of that name is tried.
    found = slash == std::string_view::npos ? &root : root.find(path.substr(slash + 1));
    return found == nullptr;
  });
  return found;
}

void Engine::forEachRoot(const std::function<bool(Element&)>& fn) {
  for (Scene* s : {&scenes_->active(), &scenes_->persistent()}) {
    // Indexing with the size read afresh lets fn append roots during the walk; those added to this
    // scene are visited too.
    for (std::size_t i = 0; i < s->roots_.size(); ++i) {
      Element& r = *s->roots_[i];
      if (r.destroyPending()) continue;
      if (!fn(r)) return;
    }
  }
}

const std::vector<Element*>& Engine::rootsInDrawOrder() {
  // An empty cache means it must be rebuilt, so code that changes a root list has to clear it.
  if (!drawRoots_.empty()) return drawRoots_;
  for (Scene* s : {&scenes_->active(), &scenes_->persistent()})
    for (auto& r : s->roots_) drawRoots_.push_back(r.get());
  // Roots without a Canvas count as order 0. Stability keeps equal orders in list order, with the
  // active scene's roots before the persistent ones.
  std::stable_sort(drawRoots_.begin(), drawRoots_.end(), [](Element* a, Element* b) {
    const Canvas* ca = a->get<Canvas>();
    const Canvas* cb = b->get<Canvas>();
    return (ca ? ca->sortingOrder() : 0) < (cb ? cb->sortingOrder() : 0);
  });
  return drawRoots_;
}

std::size_t Engine::componentIndex(const Element& e, const Component* c) {
  // The component must belong to e: 0 is returned both for the first one and for one not found.
  for (std::size_t i = 0; i < e.components().size(); ++i)
    if (e.components()[i].get() == c) return i;
  return 0;
}

Element* Engine::instantiate(const Element& original, Element* parent, bool worldPositionStays) {
  CloneContext ctx;
  Element* copyRoot = nullptr;
  // Scopes can nest, so this is a count and not a flag.
  ++buildDepth_;
  {
    CloneContext::Scope scope(ctx);
    // Recursive copy: element values, then components, then children.
    std::function<Element*(const Element&, Element*, std::string)> copyTree =
        [&](const Element& src, Element* into, std::string name) -> Element* {
      // Snapshot first: the copy may be going under the original itself.
      std::vector<const Element*> kids;
      // Without the list, a copy placed under its own original would turn up among the children
      // still to be copied, and the recursion would not end.
      kids.reserve(src.children_.size());
      for (const auto& ch : src.children_) kids.push_back(ch.get());
      Element* dst = into ? into->createChild(std::move(name)) : createRoot(std::move(name));
      ctx.map(&src, dst);
      dst->anchorMin_ = src.anchorMin_;
      dst->anchorMax_ = src.anchorMax_;
      dst->pivot_ = src.pivot_;
      dst->anchoredPosition_ = src.anchoredPosition_;
      dst->sizeDelta_ = src.sizeDelta_;
      dst->localZ_ = src.localZ_;
      dst->localScale_ = src.localScale_;
      dst->localEuler_ = src.localEuler_;
      dst->activeSelf_ = src.activeSelf_;
      // Settled before the components are attached, so they join an element whose activity is
      // already that of the copy.
      dst->activeInHierarchy_ = src.activeSelf_ && (into ? into->activeInHierarchy_ : true);
      if (into && into->destroyPending()) dst->destroyPending_ = true;
      for (const auto& c : src.components_) {
        std::unique_ptr<Component> clone = c->clone();
        ctx.map(c.get(), clone.get());
        dst->attach(std::move(clone));
      }
      // Descendants keep their names, so name paths below the copied root still work; only the top
      // gets the suffix.
      for (const Element* ch : kids) copyTree(*ch, dst, ch->name_);
      return dst;
    };
    copyRoot = copyTree(original, parent, original.name_ + "(Clone)");
    // A reference may point to an element or component copied later than its holder, so patching
    // waits until the whole tree is mapped.
    ctx.patchAll();
  }
  if (worldPositionStays) {
    copyRoot->setLocalEulerAngles(
        {original.localEulerAngles().x, original.localEulerAngles().y,
         original.worldRotation() - (parent ? parent->worldRotation() : 0.f)});
    const Vec2 ws = original.lossyScale();
    const Vec2 ps = parent ? parent->lossyScale() : Vec2{1, 1};
    // An original of world scale 3 under a parent of scale 2 gets a local 1.5; a zero parent scale
    // keeps the world value.
    copyRoot->setLocalScale({ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, original.localScale().z});
    copyRoot->setPosition(original.position());
  }
  // Only the outermost scope ends the build, by which time references are patched and the
  // transform is in place.
  if (--buildDepth_ == 0) endBuild();
  return copyRoot;
}

}  // namespace quill
