/*
 * Fires onClick for pointer clicks and direct click() calls alike, once the button and the canvas
 * groups above it allow it.
 */
#include "engine/ui/Button.h"

#include "engine/Element.h"
#include "engine/ui/CanvasGroup.h"

namespace quill {

bool Button::isInteractable() const {
  if (!interactable_ || !isActiveAndEnabled()) return false;
  for (const Element* e = &element(); e; e = e->parent()) {
    const CanvasGroup* g = e->canvasGroup();
    // A disabled group is skipped entirely, its ignoreParentGroups() included.
    if (!g || !g->enabled()) continue;
    if (!g->interactable()) return false;
    if (g->ignoreParentGroups()) break;
  }
  return true;
}

void Button::click() {
  if (isInteractable()) onClick.invoke();
}

void Button::onPointerClick(const PointerEvent&) { click(); }

}  // namespace quill
