/*
 * Keeps each canvas in the engine's list and converts between screen and canvas units, where the
 * height is fixed at referenceHeight_ and the width follows the screen's shape. Changes to the
 * list or the sorting order clear the engine's drawRoots_. A root canvas is also fitted over the
 * screen, while a nested one keeps its own layout.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/Engine.h"

namespace quill {

// Freed without its destruction hook (the engine going away): still leave the registry.
Canvas::~Canvas() {
  if (registered_ && attached()) {
    std::erase(engine().canvases_, this);
    engine().drawRoots_.clear();
  }
}

void Canvas::awake() {
  if (!registered_) {
    engine().canvases_.push_back(this);
    registered_ = true;
  }
  engine().drawRoots_.clear();
  fitToScreen();
}

void Canvas::onDestroy() {
  if (registered_) {
    std::erase(engine().canvases_, this);
    registered_ = false;
  }
  engine().drawRoots_.clear();
}

void Canvas::setSortingOrder(int order) {
  if (order == sortingOrder_) return;
  sortingOrder_ = order;
  if (awoken()) engine().drawRoots_.clear();
  if (attached()) element().changed();
}

void Canvas::setReferenceHeight(float h) {
  // Zero, negative or NaN falls back to the default, since scaleFactor() divides by this height.
  referenceHeight_ = h > 0 ? h : kReferenceHeight;
  if (awoken()) fitToScreen();
}

bool Canvas::isRootCanvas() const { return element().parent() == nullptr; }

float Canvas::scaleFactor() const { return engine().screenSize().y / referenceHeight_; }

Vec2 Canvas::canvasSize() const {
  const Vec2 screen = engine().screenSize();
  return {screen.x / scaleFactor(), referenceHeight_};
}

Vec2 Canvas::screenToCanvas(Vec2 screen) const {
  const Vec2 size = engine().screenSize();
  // Canvas coordinates start at the screen's centre: at 1920 by 1080 with a reference height of
  // 540 the scale is 2, and (1920, 1080) becomes (480, 270).
  return (screen - size / 2) / scaleFactor();
}

Vec2 Canvas::canvasToScreen(Vec2 canvas) const { return canvas * scaleFactor() + engine().screenSize() / 2; }

Vec2 Canvas::canvasToLocal(Vec2 canvas, const Element& e) const { return e.screenToLocal(canvasToScreen(canvas)); }

void Canvas::fitToScreen() {
  if (!isRootCanvas()) return;
  Element& e = element();
  const float s = scaleFactor();
  const Vec2 screen = engine().screenSize();
  if (e.anchorMin() != Vec2{0.5f, 0.5f} || e.anchorMax() != Vec2{0.5f, 0.5f}) e.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  if (e.pivot() != Vec2{0.5f, 0.5f}) e.setPivot({0.5f, 0.5f});
  e.setSizeDelta(canvasSize());
  e.setAnchoredPosition(screen / 2);
  e.setLocalScale({s, s, 1});
  e.setLocalEulerAngles({});
}

}  // namespace quill
