#pragma once
// Canvas: marks the root of a UI tree and maps the screen onto it. The canvas is
// referenceHeight units high (2340) and as wide as the screen's aspect makes it; the root
// element is scaled by scaleFactor = screen height / referenceHeight and centred on the
// screen, so world space is screen pixels (origin bottom-left, y up).
#include "engine/Component.h"
#include "engine/Math.h"

namespace quill {

class Element;

class Canvas : public ComponentOf<Canvas> {
 public:
  static constexpr float kReferenceHeight = 2340;

  Canvas() = default;
  Canvas(const Canvas& o) : ComponentOf(o), sortingOrder_(o.sortingOrder_), referenceHeight_(o.referenceHeight_) {}
  ~Canvas() override;

  // Later (higher) sorting orders draw on top and are hit first.
  int sortingOrder() const { return sortingOrder_; }
  void setSortingOrder(int order);
  float referenceHeight() const { return referenceHeight_; }
  void setReferenceHeight(float h);

  float scaleFactor() const;
  // Canvas size in canvas units (width follows the screen's aspect).
  Vec2 canvasSize() const;
  // A screen point to canvas units, origin at the canvas centre.
  Vec2 screenToCanvas(Vec2 screen) const;
  Vec2 canvasToScreen(Vec2 canvas) const;
  // A canvas point (origin at the canvas centre) in an element's local frame.
  Vec2 canvasToLocal(Vec2 canvas, const Element& element) const;
  // Places the root element for the current screen (the layout pass does this every frame).
  void fitToScreen();
  bool isRootCanvas() const;

  void awake() override;
  void onDestroy() override;

 protected:
  bool receivesFrameHooks() const override { return false; }

 private:
  int sortingOrder_ = 0;
  float referenceHeight_ = kReferenceHeight;
  bool registered_ = false;
};

}  // namespace quill
