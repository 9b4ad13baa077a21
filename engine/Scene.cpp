#include "engine/Scene.h"

#include "engine/Contain.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace quill {

Scene::~Scene() = default;

SceneManager::SceneManager(Engine& engine)
    : engine_(engine), active_(std::make_unique<Scene>("", -1)),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {}

SceneManager::~SceneManager() = default;

void SceneManager::registerScene(int buildIndex, std::string name, SceneBuilder builder) {
  for (auto& e : entries_)
    if (e.index == buildIndex) {
      e.name = std::move(name);
      e.builder = std::move(builder);
      return;
    }
  entries_.push_back({buildIndex, std::move(name), std::move(builder)});
}

bool SceneManager::hasScene(int buildIndex) const { return entry(buildIndex) != nullptr; }

const SceneManager::Entry* SceneManager::entry(int index) const {
  for (const auto& e : entries_)
    if (e.index == index) return &e;
  return nullptr;
}

void SceneManager::load(int buildIndex) {
  if (!entry(buildIndex)) {
    log::error("load scene: no scene with index {}", buildIndex);
    return;
  }
  pending_ = buildIndex;
}

void SceneManager::load(std::string_view name) {
  for (const auto& e : entries_)
    if (e.name == name) {
      pending_ = e.index;
      return;
    }
  log::error("load scene: no scene named '{}'", name);
}

void SceneManager::loadNow(int buildIndex) {
  const Entry* e = entry(buildIndex);
  if (!e) {
    log::error("load scene: no scene with index {}", buildIndex);
    return;
  }
  if (engine_.inFrame()) {
    log::warning("loadNow inside a frame; switching at the end of the frame");
    pending_ = buildIndex;
    return;
  }
  pending_.reset();
  switchTo(*e);
}

void SceneManager::applyPending() {
  if (!pending_) return;
  const int index = *pending_;
  pending_.reset();
  if (const Entry* e = entry(index)) switchTo(*e);
}

void SceneManager::switchTo(const Entry& entry) {
  // Copy what the builder needs: a builder may register scenes and move the table.
  const std::string name = entry.name;
  const int index = entry.index;
  const SceneBuilder builder = entry.builder;

  // Roots that destruction hooks make while the old scene closes go into it (it is still
  // the active one) and are closed with it: no element outlives its scene without its hooks.
  close(*active_);
  auto next = std::make_unique<Scene>(name, index);
  // Left over after too many rounds: they live on in the new scene rather than be freed
  // behind the engine's back.
  for (auto& root : active_->roots_) {
    root->scene_ = next.get();
    next->roots_.push_back(std::move(root));
  }
  active_ = std::move(next);
  engine_.drawRoots_.clear();

  building_ = active_.get();
  {
    Engine::BuildScope scope(engine_);
    if (builder) contain([&] { builder(engine_); }, [&] { return fmt::format("the builder of scene '{}'", name); });
    building_ = nullptr;
  }
  log::debug("scene '{}' ({}) loaded", name, index);
}

bool SceneManager::close(Scene& scene) {
  constexpr int kRounds = 16;
  for (int round = 0; round < kRounds && !scene.roots_.empty(); ++round) {
    for (std::size_t i = 0; i < scene.roots_.size(); ++i) engine_.destroy(scene.roots_[i].get());
    engine_.flushDestroyed();
  }
  if (scene.roots_.empty()) return true;
  log::error("scene '{}': its destruction hooks keep making roots; {} left after {} rounds", scene.name(),
             scene.roots_.size(), kRounds);
  return false;
}

void SceneManager::destroyAll() {
  for (Scene* s : {active_.get(), persistent_.get()}) {
    building_ = s;
    close(*s);
  }
  building_ = nullptr;
}

}  // namespace quill
