#pragma once
// Small helpers for the page's elements: show and hide, label texts, positions.
#include <string>
#include <string_view>

#include "engine/Element.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

namespace quill::game {

inline Element* elementOf(Element* e) { return e; }
template <typename T>
Element* elementOf(T* c) {
  return c ? &c->element() : nullptr;
}
template <typename T>
Element* elementOf(const Ref<T>& r) {
  return elementOf(r.get());
}

// Makes the element active or inactive (nothing for a missing one).
template <typename T>
void setShown(const T& target, bool shown) {
  if (Element* e = elementOf(target)) e->setActive(shown);
}
// Active in the hierarchy: what the page means by "shown".
template <typename T>
bool isShown(const T& target) {
  Element* e = elementOf(target);
  return e && e->activeInHierarchy();
}
template <typename T>
void setScale(const T& target, float s) {
  if (Element* e = elementOf(target)) e->setLocalScale({s, s, 1});
}

// The distance of the rectangle's top (bottom) edge from its anchors, as a stretched
// rectangle's editor shows it; the other edge stays where it is.
void setTopOffset(Element& e, float top);
void setBottomOffset(Element& e, float bottom);

inline void setText(const Ref<TextLabel>& label, std::string text) {
  if (label) label->setText(std::move(text));
}
// The first text label among the element's children (depth first), as a button's label.
TextLabel* firstLabelIn(Element& e);
template <typename T>
void setButtonText(const T& target, std::string text) {
  if (Element* e = elementOf(target))
    if (TextLabel* l = firstLabelIn(*e)) l->setText(std::move(text));
}
template <typename T>
void setInteractable(const Ref<T>& button, bool on) {
  if (button) button->setInteractable(on);
}

// A click on `button` runs `action(owner)` while the owner lives (a panel wires its own
// buttons to itself through the page that owns it).
template <typename Owner, typename Action>
void onClick(const Ref<Button>& button, Ref<Owner> owner, Action action) {
  if (button) button->onClick.addListener([owner, action] {
      if (owner) action(*owner);
    });
}

}  // namespace quill::game
