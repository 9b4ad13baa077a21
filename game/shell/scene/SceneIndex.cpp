#include "game/shell/scene/SceneIndex.h"

namespace quill::game::scene {

namespace {
bool isRuntimeCopy(const std::string& name) {
  constexpr std::string_view suffix = "(Clone)";
  return name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}
}  // namespace

SceneIndex::SceneIndex(Element& root) { add(root, root.name()); }

void SceneIndex::add(Element& e, const std::string& path) {
  if (isRuntimeCopy(e.name())) return;
  Entry& entry = byName_[e.name()];
  if (!entry.element && entry.paths.empty()) entry.element = &e;
  else entry.element = nullptr;  // held twice
  entry.paths.push_back(path);
  for (const auto& child : e.children()) add(*child, path + "/" + child->name());
}

Element* SceneIndex::find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.element;
}

std::string SceneIndex::problem(std::string_view name) const {
  auto it = byName_.find(name);
  if (it == byName_.end()) return std::string(name) + ": no element of that name";
  if (it->second.element) return {};
  std::string out = std::string(name) + ": held by " + std::to_string(it->second.paths.size()) + " elements (";
  for (std::size_t i = 0; i < it->second.paths.size(); ++i) out += (i ? ", " : "") + it->second.paths[i];
  return out + ")";
}

void Binder::check(std::string_view scene) const {
  if (problems_.empty()) return;
  std::string message = "the scene \"" + std::string(scene) + "\" lacks what the game needs:";
  for (const auto& p : problems_) message += "\n  " + p;
  throw SceneError(message);
}

}  // namespace quill::game::scene
