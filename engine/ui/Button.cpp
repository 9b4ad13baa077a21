#include "engine/ui/Button.h"

#include "engine/Element.h"
#include "engine/ui/CanvasGroup.h"

namespace quill {

bool Button::isInteractable() const {
  if (!interactable_ || !isActiveAndEnabled()) return false;
  for (const Element* e = &element(); e; e = e->parent()) {
    bool stop = false;
    for (const auto& c : e->components())
      if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->enabled()) {
        if (!g->interactable()) return false;
        stop = stop || g->ignoreParentGroups();
      }
    if (stop) break;
  }
  return true;
}

void Button::click() {
  if (isInteractable()) onClick.invoke();
}

void Button::onPointerClick(const PointerEvent&) { click(); }

}  // namespace quill
