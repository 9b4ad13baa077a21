/*
 * Turns a name from a script into exactly one element, and tells whether an element can be seen
 * and which label it carries. findElement first gathers the candidates under the roots, by walking
 * whole trees for a plain name or descending name by name for a path, and only then judges by
 * their count. elementPath writes the full names used in its messages and in visibility's reasons.
 * The pointers handed back refer into the live tree, and nothing here changes that tree.
 */
#include "app/script/ElementQuery.h"

#include <fmt/format.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/ui/TextLabel.h"

namespace quill::script {

namespace {

constexpr std::string_view kCloneSuffix = "(Clone)";

bool isCopy(const Element& e) { return e.name().ends_with(kCloneSuffix); }

void collectNamed(Element& e, std::string_view name, std::vector<Element*>& out) {
  // A copy is dropped before its name is compared, so its whole subtree is skipped and a plain
  // name ending in "(Clone)" finds nothing. collectPath has no such test, so a path can lead
  // through copies.
  if (e.destroyPending() || isCopy(e)) return;
  if (e.name() == name) out.push_back(&e);
  for (const auto& child : e.children()) collectNamed(*child, name, out);
}

// `rest` is the path still to go below `e`; once it is used up, `e` is the match. Siblings with
// the same name are all followed, so "Canvas/Row/Icon" with two Rows holding an Icon gives two
// matches.
void collectPath(Element& e, std::string_view rest, std::vector<Element*>& out) {
  if (e.destroyPending()) return;
  if (rest.empty()) {
    out.push_back(&e);
    return;
  }
  const auto slash = rest.find('/');
  const std::string_view segment = rest.substr(0, slash);
  const std::string_view after = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
  for (const auto& child : e.children())
    if (child->name() == segment) collectPath(*child, after, out);
}

}  // namespace

Lookup findElement(Engine& engine, std::string_view name) {
  std::vector<Element*> found;
  const bool isPath = name.find('/') != std::string_view::npos;
  engine.forEachRoot([&](Element& root) {
    if (!isPath) {
      collectNamed(root, name, found);
    } else {
      const auto slash = name.find('/');
      if (root.name() == name.substr(0, slash)) collectPath(root, name.substr(slash + 1), found);
    }
    return true;
  });
  if (found.size() == 1) return {found.front(), 1, {}};
  if (found.empty()) return {nullptr, 0, fmt::format("no element {} \"{}\"", isPath ? "at the path" : "named", name)};
  std::string paths;
  // With six matches the message lists four paths and then "...", while `matches` still says 6.
  constexpr std::size_t kListed = 4;
  for (std::size_t i = 0; i < found.size() && i < kListed; ++i) paths += (i ? ", " : "") + elementPath(*found[i]);
  if (found.size() > kListed) paths += ", ...";
  return {nullptr, found.size(), fmt::format("\"{}\" names {} elements: {}", name, found.size(), paths)};
}

std::string elementPath(const Element& element) {
  std::vector<const Element*> chain;
  for (const Element* e = &element; e; e = e->parent()) chain.push_back(e);
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) path += (path.empty() ? "" : "/") + (*it)->name();
  return path;
}

Visibility visibility(const Element& element) {
  for (const Element* e = &element; e; e = e->parent())
    if (e->destroyPending()) return {false, fmt::format("{} is being destroyed", elementPath(*e))};
  if (!element.activeInHierarchy()) {
    // The topmost switched-off element is the one a fix would turn on first.
    const Element* off = nullptr;
    for (const Element* e = &element; e; e = e->parent())
      if (!e->activeSelf()) off = e;
    return {false, fmt::format("{} is inactive", off ? elementPath(*off) : elementPath(element))};
  }
  // Written as a negation so that a NaN alpha counts as hidden.
  if (const float alpha = element.effectiveAlpha(); !(alpha > kShownAlpha))
    return {false, fmt::format("its canvas-group alpha is {:.3f}", alpha)};
  for (const Element* e = &element; e; e = e->parent()) {
    const Vec3 s = e->localScale();
    if (s.x == 0 || s.y == 0) return {false, fmt::format("{} is scaled to zero", elementPath(*e))};
  }
  return {true, {}};
}

const TextLabel* labelOf(const Element& element) {
  if (const auto* own = element.get<TextLabel>()) return own;
  for (const auto& child : element.children()) {
    if (!child->activeSelf()) continue;
    if (const TextLabel* found = labelOf(*child)) return found;
  }
  return nullptr;
}

}  // namespace quill::script
