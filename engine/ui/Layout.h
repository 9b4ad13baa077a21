#pragma once
// Automatic layout: layout groups place (and optionally size) their active children,
// content-size fitters size their element to its preferred size. They run in the layout
// phase when something they depend on changed (children added, removed, activated or
// re-ordered, a setter called, a label's text changed, the rectangle resized), and so do
// the groups above a changed element whose content size follows it. The pass runs twice,
// widths first, then heights (which may depend on widths: wrapped text); within each,
// fitters deepest first, then groups top-down. Laid-out children get top-left anchors.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/Alignment.h"

namespace quill {

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
  bool operator==(const Padding&) const = default;
};

// Base of the components the layout pass runs.
class LayoutComponent : public Component {
 public:
  LayoutComponent() = default;
  LayoutComponent(const LayoutComponent& o) : Component(o) {}
  ~LayoutComponent() override;
  // 0: sizing (fitters), 1: placing children (groups).
  virtual int layoutPass() const = 0;
  // Lays out both axes (what the layout pass does, one axis at a time).
  virtual void applyLayout();
  // Lays out one axis: widths and x positions, or heights and y positions. The default
  // runs applyLayout() for the horizontal axis, for components that do both at once.
  virtual void applyLayoutAxis(Axis axis);
  // Whether the pass should run this component now (its element is marked dirty, or
  // what it depends on changed since it last ran).
  virtual bool needsLayout() const;

  void awake() override;
  void onEnable() override { setDirty(); }
  void onDisable() override { setDirty(); }
  void onDestroy() override;

 protected:
  bool receivesFrameHooks() const override { return false; }
  void setDirty();
  // Called by the pass after the component has laid out both axes.
  virtual void remember() {}

 private:
  friend class Engine;
  bool registered_ = false;
  bool scheduled_ = false;  // runs in this frame's pass
  bool ran_ = false;        // ran in this frame's pass
};

// Overrides the sizes an element reports to layout.
class LayoutElement : public ComponentOf<LayoutElement> {
 public:
  bool ignoreLayout = false;  // groups skip this child
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;  // -1: not set
  float flexibleWidth = -1, flexibleHeight = -1;

 protected:
  bool receivesFrameHooks() const override { return false; }
};

// Preferred size an element reports to layout: a LayoutElement's values, else its layout
// group's content size, else its text label's measured size, else 0.
float preferredSize(const Element& e, Axis axis);
float flexibleSize(const Element& e, Axis axis);
// Children a group lays out: active and not marked ignoreLayout.
bool takesPartInLayout(const Element& child);

class LayoutGroup : public LayoutComponent {
 public:
  LayoutGroup() = default;
  LayoutGroup(const LayoutGroup& o) = default;
  int layoutPass() const override { return 1; }
  bool needsLayout() const override;

  Padding padding() const { return padding_; }
  void setPadding(Padding p) { padding_ = p; setDirty(); }
  Alignment childAlignment() const { return childAlignment_; }
  void setChildAlignment(Alignment a) { childAlignment_ = a; setDirty(); }
  // Size of the content along an axis (padding included).
  virtual float contentSize(Axis axis) const = 0;

 protected:
  void remember() override;  // notes the rectangle size and child count laid out
  // Places a child along an axis: top-left anchors, position from the top-left corner.
  static void placeChild(Element& child, Axis axis, float pos, float size, bool setSize);

 private:
  Padding padding_;
  Alignment childAlignment_ = Alignment::UpperLeft;
  Vec2 lastSize_{-1, -1};
  std::size_t lastChildren_ = 0;
};

// A row (or column) of children.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing() const { return spacing_; }
  void setSpacing(float s) { spacing_ = s; setDirty(); }
  bool childControlWidth() const { return controlWidth_; }
  bool childControlHeight() const { return controlHeight_; }
  void setChildControlSize(bool width, bool height) { controlWidth_ = width; controlHeight_ = height; setDirty(); }
  bool childForceExpandWidth() const { return expandWidth_; }
  bool childForceExpandHeight() const { return expandHeight_; }
  void setChildForceExpand(bool width, bool height) { expandWidth_ = width; expandHeight_ = height; setDirty(); }
  bool reverseArrangement() const { return reverse_; }
  void setReverseArrangement(bool r) { reverse_ = r; setDirty(); }

  float contentSize(Axis axis) const override;
  void applyLayoutAxis(Axis axis) override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
  HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;

 private:
  void layoutAxis(Axis axis);
  float childSize(const Element& child, Axis axis) const;
  bool vertical_;
  float spacing_ = 0;
  bool controlWidth_ = false, controlHeight_ = false;
  bool expandWidth_ = false, expandHeight_ = false;
  bool reverse_ = false;
};

class HorizontalLayoutGroup : public ComponentOf<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
 public:
  HorizontalLayoutGroup() : ComponentOf(false) {}
  HorizontalLayoutGroup(const HorizontalLayoutGroup&) = default;
};
class VerticalLayoutGroup : public ComponentOf<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
 public:
  VerticalLayoutGroup() : ComponentOf(true) {}
  VerticalLayoutGroup(const VerticalLayoutGroup&) = default;
};

class GridLayoutGroup : public ComponentOf<GridLayoutGroup, LayoutGroup> {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class StartAxis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vec2 cellSize() const { return cellSize_; }
  void setCellSize(Vec2 s) { cellSize_ = s; setDirty(); }
  Vec2 spacing() const { return spacing_; }
  void setSpacing(Vec2 s) { spacing_ = s; setDirty(); }
  Corner startCorner() const { return startCorner_; }
  void setStartCorner(Corner c) { startCorner_ = c; setDirty(); }
  StartAxis startAxis() const { return startAxis_; }
  void setStartAxis(StartAxis a) { startAxis_ = a; setDirty(); }
  Constraint constraint() const { return constraint_; }
  int constraintCount() const { return constraintCount_; }
  void setConstraint(Constraint c, int count = 2) { constraint_ = c; constraintCount_ = count < 1 ? 1 : count; setDirty(); }

  // Columns and rows used for n children at the current size.
  std::pair<int, int> gridShape(int n) const;
  // Flexible grids: the preferred width is that of a square-ish grid (it cannot follow
  // the width it sets); the preferred height holds the rows the current width makes.
  float contentSize(Axis axis) const override;
  void applyLayoutAxis(Axis axis) override;

 private:
  Vec2 cellSize_{100, 100};
  Vec2 spacing_{0, 0};
  Corner startCorner_ = Corner::UpperLeft;
  StartAxis startAxis_ = StartAxis::Horizontal;
  Constraint constraint_ = Constraint::Flexible;
  int constraintCount_ = 2;
};

class ContentSizeFitter : public ComponentOf<ContentSizeFitter, LayoutComponent> {
 public:
  enum class Fit { Unconstrained, MinSize, PreferredSize };
  Fit horizontalFit() const { return horizontal_; }
  Fit verticalFit() const { return vertical_; }
  void setHorizontalFit(Fit f) { horizontal_ = f; setDirty(); }
  void setVerticalFit(Fit f) { vertical_ = f; setDirty(); }

  int layoutPass() const override { return 0; }
  void applyLayoutAxis(Axis axis) override;
  // Also when the rectangle's size on an axis it leaves alone changed (a wrapped label
  // whose width the parent stretched needs a new height).
  bool needsLayout() const override;

 protected:
  void remember() override;

 private:
  Fit horizontal_ = Fit::Unconstrained;
  Fit vertical_ = Fit::Unconstrained;
  Vec2 lastSize_{-1, -1};
};

}  // namespace quill
