#pragma once
// Button: click events for the element's graphic. Clicks need the button to be interactable
// and every CanvasGroup above it (up to one with ignoreParentGroups) to be interactable.
// A non-interactable button still catches touches (they do not reach what lies beneath).
#include "engine/Event.h"
#include "engine/Input.h"
#include "engine/Component.h"

namespace quill {

class Button : public ComponentOf<Button>, public IPointerClickHandler {
 public:
  Event<> onClick;

  bool interactable() const { return interactable_; }
  void setInteractable(bool on) { interactable_ = on; }
  // interactable, active and enabled, and allowed by the canvas groups above.
  bool isInteractable() const;
  // Fires the click as the input system does (tests, keyboard shortcuts).
  void click();

  void onPointerClick(const PointerEvent& event) override;

 protected:
  bool receivesFrameHooks() const override { return false; }

 private:
  bool interactable_ = true;
};

}  // namespace quill
