#include "game/shell/SceneHelpers.h"

namespace quill::game {

TextLabel* firstLabelIn(Element& e) {
  for (const auto& child : e.children()) {
    if (auto* l = child->get<TextLabel>()) return l;
    if (TextLabel* deeper = firstLabelIn(*child)) return deeper;
  }
  return nullptr;
}

namespace {
// Vertical edges of the rectangle as offsets from its anchors.
struct Edges {
  float bottom, top;
};
Edges edges(const Element& e) {
  const float size = e.sizeDelta().y, pivot = e.pivot().y, pos = e.anchoredPosition().y;
  return {pos - size * pivot, pos + size * (1 - pivot)};
}
void setEdges(Element& e, Edges v) {
  const float size = v.top - v.bottom;
  e.setSizeDelta({e.sizeDelta().x, size});
  e.setAnchoredPosition({e.anchoredPosition().x, v.bottom + size * e.pivot().y});
}
}  // namespace

void setTopOffset(Element& e, float top) {
  Edges v = edges(e);
  v.top = top;
  setEdges(e, v);
}

void setBottomOffset(Element& e, float bottom) {
  Edges v = edges(e);
  v.bottom = bottom;
  setEdges(e, v);
}

}  // namespace quill::game
