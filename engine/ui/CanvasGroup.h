#pragma once
// CanvasGroup: opacity multiplied into the subtree, and switches for hit testing and
// interaction of the subtree.
#include "engine/Component.h"
#include "engine/Math.h"

namespace quill {

class CanvasGroup : public ComponentOf<CanvasGroup> {
 public:
  float alpha() const { return alpha_; }
  void setAlpha(float a) {  // NaN: 0
    if (clamp01(a) == alpha_) return;
    alpha_ = clamp01(a);
    if (attached()) element().changed();
  }
  // Off: nothing in the subtree can be hit (touches pass through to what lies beneath).
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void setBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
  // Off: buttons in the subtree do not click.
  bool interactable() const { return interactable_; }
  void setInteractable(bool on) { interactable_ = on; }
  // Stops the walk up: groups above this one do not apply to the subtree.
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void setIgnoreParentGroups(bool on) {
    if (on == ignoreParentGroups_) return;
    ignoreParentGroups_ = on;
    if (attached()) element().changed();
  }

 protected:
  bool receivesFrameHooks() const override { return false; }

 private:
  float alpha_ = 1;
  bool blocksRaycasts_ = true;
  bool interactable_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace quill
