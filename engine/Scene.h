#pragma once
// Scenes: trees built from a registered builder (index + name). Loading replaces the active
// scene at the end of the frame; roots marked dontDestroyOnLoad live in a persistent scene.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quill {

class Element;
class Engine;

class Scene {
 public:
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }  // -1 for the start-up and persistent scenes
  const std::vector<std::unique_ptr<Element>>& roots() const { return roots_; }

 private:
  friend class Engine;
  friend class Element;
  friend class SceneManager;
  std::string name_;
  int buildIndex_;
  std::vector<std::unique_ptr<Element>> roots_;
};

// Builds a scene's tree: create roots with engine.createRoot() (they go into the scene being
// built). Components added while building are created and enabled after the builder returns,
// so the builder can set their fields first, as a stored layout would.
using SceneBuilder = std::function<void(Engine&)>;

class SceneManager {
 public:
  explicit SceneManager(Engine& engine);
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  void registerScene(int buildIndex, std::string name, SceneBuilder builder);
  bool hasScene(int buildIndex) const;
  // Requests a switch; carried out at the end of the frame. Unknown scenes log an error.
  void load(int buildIndex);
  void load(std::string_view name);
  // Switches at once; only outside a frame (start-up, tests).
  void loadNow(int buildIndex);

  Scene& active() { return *active_; }
  const std::string& activeName() const { return active_->name(); }
  int activeIndex() const { return active_->buildIndex(); }
  Scene& persistent() { return *persistent_; }
  // The scene being built, or the active one: where new roots go.
  Scene& target() { return building_ ? *building_ : *active_; }
  std::optional<int> pendingLoad() const { return pending_; }

  // Called by the engine at the end of the frame.
  void applyPending();
  // Called by the engine's destructor: destroys every scene's tree.
  void destroyAll();

 private:
  struct Entry {
    int index;
    std::string name;
    SceneBuilder builder;
  };
  const Entry* entry(int index) const;
  void switchTo(const Entry& entry);
  // Destroys every root, again for roots its destruction hooks make (bounded); true when empty.
  bool close(Scene& scene);

  Engine& engine_;
  std::vector<Entry> entries_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  Scene* building_ = nullptr;
  std::optional<int> pending_;
};

}  // namespace quill
