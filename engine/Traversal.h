#pragma once
// Draw-order traversal for renderers: every active element, parents before children,
// siblings in order, roots by canvas sorting order; with its world transform and the
// opacity of the canvas groups above it (its own included).
#include "engine/Engine.h"
#include "engine/ui/CanvasGroup.h"

namespace quill {

namespace detail {
template <typename Fn>
void visitDrawOrder(Element& e, const Affine2& parentWorld, float parentAlpha, Fn& fn) {
  if (!e.activeSelf() || e.destroyPending()) return;
  const Affine2 world = parentWorld * e.localMatrix();
  float alpha = parentAlpha;
  if (const CanvasGroup* g = e.canvasGroup(); g && g->enabled())
    alpha = (g->ignoreParentGroups() ? 1.f : alpha) * g->alpha();
  fn(e, world, alpha);
  const auto& kids = e.children();
  for (std::size_t i = 0; i < kids.size(); ++i) visitDrawOrder(*kids[i], world, alpha, fn);
}
}  // namespace detail

// fn(Element&, const Affine2& world, float alpha). fn must not change the tree.
template <typename Fn>
void visitDrawOrder(Engine& engine, Fn&& fn) {
  for (Element* root : engine.rootsInDrawOrder()) detail::visitDrawOrder(*root, Affine2{}, 1.f, fn);
}

}  // namespace quill
