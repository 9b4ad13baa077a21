// Layout groups and size fitters (the 2-D canvas auto-layout rules, simplified: no child
// scale, no min/max sizes beyond LayoutElement's min).
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TextMeasurer.h"

namespace quill {

namespace {
float component(Vec2 v, Axis a) { return a == Axis::Horizontal ? v.x : v.y; }
// A root element has depth 0; runLayout() turns this depth into its sort key.
int depthOf(const Element& e) {
  int d = 0;
  for (const Element* p = e.parent(); p; p = p->parent()) ++d;
  return d;
}
// A disabled LayoutElement counts as absent, so neither its sizes nor its ignoreLayout apply.
const LayoutElement* layoutElementOf(const Element& e) {
  const auto* le = e.get<LayoutElement>();
  return le && le->enabled() ? le : nullptr;
}
}  // namespace

// Only the child's own active flag counts, not that of its ancestors. A child waiting to be
// destroyed is left out at once, so its siblings close the gap while it is still in the tree.
bool takesPartInLayout(const Element& child) {
  if (!child.activeSelf() || child.destroyPending()) return false;
  const LayoutElement* le = layoutElementOf(child);
  return !(le && le->ignoreLayout);
}

// The first source that has a value wins. A negative preferred size falls through to the group or
// label, and the minimum is then not applied here: childSize() and layoutAxis() take the larger of
// the two themselves.
float preferredSize(const Element& e, Axis axis) {
  if (const LayoutElement* le = layoutElementOf(e)) {
    const float pref = axis == Axis::Horizontal ? le->preferredWidth : le->preferredHeight;
    const float min = axis == Axis::Horizontal ? le->minWidth : le->minHeight;
    // With preferred 80 and min 100 this reports 100. An unset minimum of -1 never wins, since
    // pref is at least 0 here.
    if (pref >= 0) return std::max(pref, min);
  }
  if (const auto* g = e.get<LayoutGroup>(); g && g->enabled()) return g->contentSize(axis);
  if (const auto* t = e.get<TextLabel>(); t && t->enabled()) {
    TextMeasurer& m = e.engine().textMeasurer();
    if (axis == Axis::Horizontal) return m.preferredSize(*t, 0).x;
    // A wrapping label's height is measured at the width the element has now, so the width round
    // must already have set that width.
    return m.preferredSize(*t, t->wrap() ? e.rectSize().x : 0).y;
  }
  return 0;
}

// An unset value of -1 is reported as 0, so it cannot reduce the sum of weights in layoutAxis().
float flexibleSize(const Element& e, Axis axis) {
  if (const LayoutElement* le = layoutElementOf(e)) {
    const float f = axis == Axis::Horizontal ? le->flexibleWidth : le->flexibleHeight;
    return f > 0 ? f : 0;
  }
  return 0;
}

static float minSize(const Element& e, Axis axis) {
  if (const LayoutElement* le = layoutElementOf(e)) {
    const float m = axis == Axis::Horizontal ? le->minWidth : le->minHeight;
    return m > 0 ? m : 0;
  }
  return 0;
}

// ---------------------------------------------------------------- base

LayoutComponent::~LayoutComponent() {
  // Still registered means onDestroy() has not run. The lists hold raw pointers, so the component
  // must leave them before its memory goes.
  if (registered_ && attached()) {
    std::erase(engine().layoutComponents_, this);
    engine().layoutListChanged_ = true;  // the sorted order holds it too
  }
}

void LayoutComponent::awake() {
  // Keeps the component in the list at most once. The copy constructor does not copy registered_,
  // so a clone starts unregistered and adds itself here.
  if (!registered_) {
    engine().layoutComponents_.push_back(this);
    engine().layoutListChanged_ = true;
    registered_ = true;
  }
  setDirty();
}

void LayoutComponent::onDestroy() {
  if (registered_) {
    std::erase(engine().layoutComponents_, this);
    engine().layoutListChanged_ = true;
    // Tells the destructor that the removal is already done.
    registered_ = false;
  }
  setDirty();
}

void LayoutComponent::setDirty() {
  if (attached()) element().markLayoutDirty();
}

bool LayoutComponent::needsLayout() const { return element().layoutDirty(); }

// This default and the one of applyLayoutAxis() call each other, so a subclass must override at
// least one of them or the calls never end.
void LayoutComponent::applyLayout() {
  applyLayoutAxis(Axis::Horizontal);
  applyLayoutAxis(Axis::Vertical);
}

void LayoutComponent::applyLayoutAxis(Axis axis) {
  // applyLayout() has done both axes by the end of the width round, so the height round has
  // nothing left to do.
  if (axis == Axis::Horizontal) applyLayout();
}

// Besides the dirty mark, compares the rectangle and child count with those noted by remember().
// lastSize_ starts at -1, -1, which a laid-out rectangle does not normally have, so a new group
// runs.
bool LayoutGroup::needsLayout() const {
  if (element().layoutDirty()) return true;
  return element().rectSize() != lastSize_ || element().childCount() != lastChildren_;
}

void LayoutGroup::remember() {
  lastSize_ = element().rectSize();
  lastChildren_ = element().childCount();
}

// pos counts from the parent's left or top edge to the child's near edge. Without setSize, size is
// ignored and the child keeps its own. Example: pos 10, width 100 and pivot x 0.5 give x 60; pos
// 10, height 40 and pivot y 0.5 give y -30, negative because y points up from the top-left anchor.
void LayoutGroup::placeChild(Element& child, Axis axis, float pos, float size, bool setSize) {
  if (child.anchorMin() != Vec2{0, 1} || child.anchorMax() != Vec2{0, 1}) {
    // Collapse the anchors to the top-left corner, keeping the current size.
    const Vec2 current = child.rectSize();
    // The size is read before this call because sizeDelta is relative to the anchors: only with
    // both anchors on one point does it equal the size itself.
    child.setAnchors({0, 1}, {0, 1});
    child.setSizeDelta(current);
  }
  Vec2 sd = child.sizeDelta();
  Vec2 ap = child.anchoredPosition();
  if (axis == Axis::Horizontal) {
    if (setSize) sd.x = size;
    ap.x = pos + sd.x * child.pivot().x;
  } else {
    if (setSize) sd.y = size;
    ap.y = -pos - sd.y * (1 - child.pivot().y);
  }
  child.setSizeDelta(sd);
  child.setAnchoredPosition(ap);
}

// ---------------------------------------------------------------- row / column

float HorizontalOrVerticalLayoutGroup::childSize(const Element& child, Axis axis) const {
  const bool control = axis == Axis::Horizontal ? controlWidth_ : controlHeight_;
  // A child whose size is not controlled counts with the size it has; its minimum and preferred
  // sizes play no part.
  if (!control) return component(child.sizeDelta(), axis);
  return std::max(minSize(child, axis), preferredSize(child, axis));
}

// Adds up sizes and gaps along the group's own direction and takes the largest child across it. A
// row with children 100 and 50 wide, spacing 10 and padding 5 on both sides is 170 wide. Without
// children only the padding remains.
float HorizontalOrVerticalLayoutGroup::contentSize(Axis axis) const {
  const Padding p = padding();
  const float pad = axis == Axis::Horizontal ? p.left + p.right : p.top + p.bottom;
  // True for the width of a row and the height of a column, the axis along which children follow
  // one another.
  const bool main = (axis == Axis::Horizontal) != vertical_;
  float total = 0;
  int n = 0;
  for (const auto& ch : element().children()) {
    if (!takesPartInLayout(*ch)) continue;
    const float s = childSize(*ch, axis);
    total = main ? total + s : std::max(total, s);
    ++n;
  }
  if (main && n > 1) total += spacing_ * float(n - 1);
  return total + pad;
}

void HorizontalOrVerticalLayoutGroup::applyLayoutAxis(Axis axis) { layoutAxis(axis); }

// Across the group's direction each child is sized and aligned on its own. Along it, the minimum,
// preferred and flexible sizes of all children are summed first, then each child gets a slot from
// those sums and the slots are laid end to end.
void HorizontalOrVerticalLayoutGroup::layoutAxis(Axis axis) {
  const Padding p = padding();
  const bool horizontal = axis == Axis::Horizontal;
  const float padStart = horizontal ? p.left : p.top;
  const float pad = horizontal ? p.left + p.right : p.top + p.bottom;
  const float size = component(element().rectSize(), axis);
  const float available = size - pad;
  const float align = component(alignmentFraction(childAlignment()), axis);
  const bool control = horizontal ? controlWidth_ : controlHeight_;
  const bool expand = horizontal ? expandWidth_ : expandHeight_;
  const bool main = horizontal != vertical_;

  std::vector<Element*> kids;
  for (const auto& ch : element().children())
    if (takesPartInLayout(*ch)) kids.push_back(ch.get());
  // Reverses this local list only; the order in the element tree stays.
  if (reverse_) std::reverse(kids.begin(), kids.end());

  // An uncontrolled child has equal minimum and preferred sizes, so its slot cannot shrink below
  // its own size. Forced expansion gives every child a weight of at least 1, which can widen the
  // slot of an uncontrolled child while the child itself keeps its size.
  auto sizes = [&](const Element& ch, float& mn, float& pref, float& flex) {
    if (!control) {
      mn = pref = component(ch.sizeDelta(), axis);
      flex = 0;
    } else {
      mn = minSize(ch, axis);
      pref = std::max(mn, preferredSize(ch, axis));
      flex = flexibleSize(ch, axis);
    }
    if (expand) flex = std::max(flex, 1.f);
  };

  if (!main) {
    for (Element* ch : kids) {
      float mn, pref, flex;
      sizes(*ch, mn, pref, flex);
      // The upper bound is raised to at least mn because std::clamp needs ordered bounds. With min
      // 50 and preferred 120, 300 available gives 120, or 300 if flexible; 30 available gives 50,
      // which overflows.
      const float required = std::clamp(available, mn, flex > 0 ? std::max(available, mn) : std::max(pref, mn));
      const float start = padStart + (available - required) * align;
      if (control) {
        placeChild(*ch, axis, start, required, true);
      } else {
        // The slot may be larger than the child, so the child is aligned again inside it: a child
        // of 100 in a slot of 300 at fraction 0.5 moves by 100.
        const float offset = (required - component(ch->sizeDelta(), axis)) * align;
        placeChild(*ch, axis, start + offset, 0, false);
      }
    }
    return;
  }

  // The totals start with the padding so that they compare with the full size, not with available.
  float totalMin = pad, totalPref = pad, totalFlex = 0;
  for (std::size_t i = 0; i < kids.size(); ++i) {
    float mn, pref, flex;
    sizes(*kids[i], mn, pref, flex);
    totalMin += mn;
    totalPref += pref;
    totalFlex += flex;
  }
  if (kids.size() > 1) {
    totalMin += spacing_ * float(kids.size() - 1);
    totalPref += spacing_ * float(kids.size() - 1);
  }
  float pos = padStart;
  float flexMultiplier = 0;
  const float surplus = size - totalPref;
  if (surplus > 0) {
    // With no flexible child to take the surplus, the whole run of children shifts by the
    // alignment. Otherwise the surplus is shared by weight and the run fills the space.
    if (totalFlex == 0) pos = padStart + (available - (totalPref - pad)) * align;
    else flexMultiplier = surplus / totalFlex;
  }
  // Below the preferred total, children shrink towards their minimum by the same fraction: size
  // 200 between totals 100 and 300 gives 0.5. Below the minimum total it stays 0 and the children
  // overflow. Equal totals would divide by zero, and the fraction has no effect then.
  const float minMaxLerp = totalMin != totalPref ? clamp01((size - totalMin) / (totalPref - totalMin)) : 0;
  for (Element* ch : kids) {
    float mn, pref, flex;
    sizes(*ch, mn, pref, flex);
    // Two controlled children of preferred width 100 with weights 1 and 3 in a row of 400, without
    // padding or spacing, share a surplus of 200 at 50 per weight and become 150 and 250 wide.
    const float s = lerp(mn, pref, minMaxLerp) + flex * flexMultiplier;
    if (control) {
      placeChild(*ch, axis, pos, s, true);
    } else {
      const float offset = (s - component(ch->sizeDelta(), axis)) * align;
      placeChild(*ch, axis, pos + offset, 0, false);
    }
    pos += s + spacing_;
  }
}

// ---------------------------------------------------------------- grid

std::pair<int, int> GridLayoutGroup::gridShape(int n) const {
  const Padding p = padding();
  const Vec2 size = element().rectSize();
  int cols = 1, rows = 1;
  // n cells need only n - 1 gaps, so one spacing is added to the space before dividing: 320 with
  // cells of 100 and spacing 10 gives 330 / 110 = 3. The 0.001 keeps rounding from losing a cell
  // that just fits. A step of zero or less cannot be divided by and yields a huge count, which
  // applyLayoutAxis() limits to the children there are.
  auto fit = [](float space, float cell, float spacing) {
    return cell + spacing <= 0 ? 1 << 20 : std::max(1, int(std::floor((space + spacing + 0.001f) / (cell + spacing))));
  };
  switch (constraint_) {
    case Constraint::FixedColumnCount:
      cols = constraintCount_;
      // 7 children in 3 columns need 3 rows. The subtraction keeps an exact quotient from rounding
      // up, and max gives an empty grid one row. setConstraint() keeps the divisor at 1 or more.
      rows = std::max(1, int(std::ceil(float(n) / float(cols) - 0.001f)));
      break;
    case Constraint::FixedRowCount:
      rows = constraintCount_;
      cols = std::max(1, int(std::ceil(float(n) / float(rows) - 0.001f)));
      break;
    case Constraint::Flexible:
      cols = fit(size.x - p.left - p.right, cellSize_.x, spacing_.x);
      rows = fit(size.y - p.top - p.bottom, cellSize_.y, spacing_.y);
      break;
  }
  return {cols, rows};
}

float GridLayoutGroup::contentSize(Axis axis) const {
  int n = 0;
  for (const auto& ch : element().children()) n += takesPartInLayout(*ch) ? 1 : 0;
  const Padding p = padding();
  int cols, rows;
  if (constraint_ == Constraint::Flexible) {
    // 7 children prefer 3 columns whatever the current width is. The height uses the columns that
    // really fit, so it relies on the width round having finished.
    cols = axis == Axis::Horizontal ? std::max(1, int(std::ceil(std::sqrt(float(n))))) : gridShape(n).first;
    rows = std::max(1, int(std::ceil(float(n) / float(cols) - 0.001f)));
  } else {
    std::tie(cols, rows) = gridShape(n);
  }
  if (axis == Axis::Horizontal) return p.left + p.right + float(cols) * cellSize_.x + float(std::max(0, cols - 1)) * spacing_.x;
  return p.top + p.bottom + float(rows) * cellSize_.y + float(std::max(0, rows - 1)) * spacing_.y;
}

void GridLayoutGroup::applyLayoutAxis(Axis axis) {
  std::vector<Element*> kids;
  for (const auto& ch : element().children())
    if (takesPartInLayout(*ch)) kids.push_back(ch.get());
  const int n = int(kids.size());
  // The std::clamp calls below need an upper bound n of at least 1.
  if (n == 0) return;
  auto [cellsX, cellsY] = gridShape(n);
  int perMain, countX, countY;
  if (startAxis_ == StartAxis::Horizontal) {
    // perMain is how many children go in before the next line starts; countX and countY are the
    // extent of the block that gets aligned. 2 children in a grid with room for 5 columns align as
    // a block 2 wide.
    perMain = cellsX;
    countX = std::clamp(cellsX, 1, n);
    // A fixed row count keeps its rows in the block even if some stay empty: 5 children in 4 rows
    // make 2 columns and fill 3 rows, yet 4 rows are aligned.
    countY = constraint_ == Constraint::FixedRowCount
                 ? std::min(cellsY, n)
                 : std::clamp(cellsY, 1, int(std::ceil(float(n) / float(perMain))));
  } else {
    perMain = cellsY;
    countY = std::clamp(cellsY, 1, n);
    countX = constraint_ == Constraint::FixedColumnCount
                 ? std::min(cellsX, n)
                 : std::clamp(cellsX, 1, int(std::ceil(float(n) / float(perMain))));
  }
  const Padding p = padding();
  const Vec2 size = element().rectSize();
  const Vec2 align = alignmentFraction(childAlignment());
  const float requiredX = float(countX) * cellSize_.x + float(countX - 1) * spacing_.x;
  const float requiredY = float(countY) * cellSize_.y + float(countY - 1) * spacing_.y;
  const float startX = p.left + (size.x - p.left - p.right - requiredX) * align.x;
  const float startY = p.top + (size.y - p.top - p.bottom - requiredY) * align.y;
  const bool flipX = startCorner_ == Corner::UpperRight || startCorner_ == Corner::LowerRight;
  const bool flipY = startCorner_ == Corner::LowerLeft || startCorner_ == Corner::LowerRight;
  for (int i = 0; i < n; ++i) {
    int x, y;
    if (startAxis_ == StartAxis::Horizontal) {
      x = i % perMain;
      y = i / perMain;
    } else {
      x = i / perMain;
      y = i % perMain;
    }
    // Mirrors within the occupied block, so in a block 3 wide column 0 becomes 2 and the alignment
    // stays as computed.
    if (flipX) x = countX - 1 - x;
    if (flipY) y = countY - 1 - y;
    if (axis == Axis::Horizontal)
      placeChild(*kids[std::size_t(i)], Axis::Horizontal, startX + (cellSize_.x + spacing_.x) * float(x), cellSize_.x, true);
    else
      placeChild(*kids[std::size_t(i)], Axis::Vertical, startY + (cellSize_.y + spacing_.y) * float(y), cellSize_.y, true);
  }
}

// ---------------------------------------------------------------- fitter

void ContentSizeFitter::applyLayoutAxis(Axis axis) {
  Element& e = element();
  const Fit fit = axis == Axis::Horizontal ? horizontal_ : vertical_;
  if (fit == Fit::Unconstrained) return;
  const float size = fit == Fit::MinSize ? minSize(e, axis) : preferredSize(e, axis);
  e.setSizeWithCurrentAnchors(axis, size);
}

// A size change on a fitted axis is not a trigger, as that axis is the one the fitter writes.
bool ContentSizeFitter::needsLayout() const {
  if (element().layoutDirty()) return true;
  const Vec2 size = element().rectSize();
  return (horizontal_ == Fit::Unconstrained && size.x != lastSize_.x) ||
         (vertical_ == Fit::Unconstrained && size.y != lastSize_.y);
}

void ContentSizeFitter::remember() { lastSize_ = element().rectSize(); }

// ---------------------------------------------------------------- the pass

namespace {
bool hasLayoutGroup(const Element& e) {
  const auto* g = e.get<LayoutGroup>();
  return g && g->enabled();
}
}  // namespace

// Refreshes the run order, decides what must run, spreads that upwards, runs the two axis rounds,
// then clears the marks.
void Engine::runLayout() {
  // Comes first so that a changed screen size already shows in the rectangles that needsLayout()
  // compares.
  for (std::size_t i = 0; i < canvases_.size(); ++i) canvases_[i]->fitToScreen();
  // The sorted order is kept between frames. It depends on depths as well as on the list, so a
  // hierarchy change also rebuilds it.
  if (layoutListChanged_ || layoutSortedVersion_ != hierarchyVersion_) {
    layoutListChanged_ = false;
    layoutSortedVersion_ = hierarchyVersion_;
    layoutOrder_.clear();
    for (LayoutComponent* c : layoutComponents_) {
      const int depth = depthOf(c->element());
      // Fitters deepest first (sizes flow up), then groups top-down (positions flow down).
      const int key = c->layoutPass() == 0 ? -depth : (1 << 16) + depth;
      // A fitter at depth 4 gets -4 and runs before one at depth 2 with -2; groups start at 65536,
      // after the fitters.
      layoutOrder_.push_back({key, c});
    }
    std::stable_sort(layoutOrder_.begin(), layoutOrder_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
  }
  auto runnable = [](const LayoutComponent& c) { return c.isActiveAndEnabled() && !c.element().destroyPending(); };

  // What runs: whatever needs it, and the parents of those up through every layout group
  // (a group's content size follows its children, so the group above it must re-place).
  bool any = false;
  for (auto& [key, c] : layoutOrder_) {
    c->scheduled_ = runnable(*c) && c->needsLayout();
    c->ran_ = false;
    any = any || c->scheduled_;
  }
  if (!any) return;
  for (auto& [key, c] : layoutOrder_) {
    if (!c->scheduled_) continue;
    for (Element* up = c->element().parent(); up; up = up->parent()) {
      // The parent is marked before the test, so the first ancestor without an enabled group is
      // marked too and a fitter there runs. For a changed label in a row in a column in a plain
      // panel, row, column and panel are marked.
      up->layoutDirty_ = true;
      if (!hasLayoutGroup(*up)) break;
    }
  }
  // A second look is needed because the walk above marked elements after their components had been
  // asked.
  for (auto& [key, c] : layoutOrder_) c->scheduled_ = c->scheduled_ || (runnable(*c) && c->element().layoutDirty_);

  // Widths first, then heights: a height may follow from a width set in the first round
  // (a wrapped label in a group that controls its width), never the other way round.
  // A component also runs when something earlier in the same round dirtied or resized it.
  for (Axis axis : {Axis::Horizontal, Axis::Vertical}) {
    for (std::size_t i = 0; i < layoutOrder_.size(); ++i) {
      LayoutComponent* c = layoutOrder_[i].second;
      if (!runnable(*c) || !(c->scheduled_ || c->needsLayout())) continue;
      // A component pulled in during the width round thereby also runs in the height round.
      c->scheduled_ = true;
      c->ran_ = true;
      c->applyLayoutAxis(axis);
    }
  }
  for (auto& [key, c] : layoutOrder_) {
    // Also drops the marks on these elements that the pass's own writes caused, which would
    // otherwise start another pass next frame. remember() waits until here so that it notes the
    // final sizes.
    c->element().layoutDirty_ = false;
    if (c->ran_) c->remember();
    c->scheduled_ = c->ran_ = false;
  }
}

void Engine::rebuildLayout() { runLayout(); }

void Engine::rebuildLayout(Element& root) {
  // Marks only the elements at or below root, but the pass covers everything: groups above root
  // follow through the upward walk, and other components that need layout run as well.
  for (LayoutComponent* c : layoutComponents_) {
    Element& e = c->element();
    if (&e == &root || e.isChildOf(root)) e.layoutDirty_ = true;
  }
  runLayout();
}

}  // namespace quill
