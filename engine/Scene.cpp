#include "engine/Scene.h"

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

  for (auto& root : active_->roots_) engine_.destroy(root.get());
  engine_.flushDestroyed();
  active_ = std::make_unique<Scene>(name, index);
  engine_.drawRoots_.clear();

  building_ = active_.get();
  {
    Engine::BuildScope scope(engine_);
    if (builder) builder(engine_);
    building_ = nullptr;
  }
  log::debug("scene '{}' ({}) loaded", name, index);
}

void SceneManager::destroyAll() {
  for (Scene* s : {active_.get(), persistent_.get()})
    for (auto& root : s->roots_) engine_.destroy(root.get());
  engine_.flushDestroyed();
}

}  // namespace quill
