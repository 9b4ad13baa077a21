/*
 * Implements the scene tree node: moves between owners, activity, and the anchor-based rectangle
 * and transform math. Sizes, positions and matrices are not cached; queries walk up through
 * parent_ and derive them from the stored anchors, pivot, offsets and local values. Rectangle
 * setters mark the layout and report a picture change, while activation and newly attached
 * components are handed on to Engine. Whenever a scene's root list changes here, the engine's
 * draw-order cache is cleared with it.
 */
#include "engine/Element.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/ui/CanvasGroup.h"

namespace quill {

Element::Element(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

Element::~Element() = default;

void Element::setName(std::string name) {
  if (name == name_) return;
  name_ = std::move(name);
  changed();  // particle bursts are seeded by the name
}

void Element::changed() {
  if (activeInHierarchy_) engine_->pictureChanged();
}

// ---------------------------------------------------------------- hierarchy

Element* Element::find(std::string_view path) const {
  // An empty path yields this element itself. For "a/b" the loop finds "a", then looks for "b" in
  // it; a missing name makes at null and ends the walk. Only the first child of a given name is
  // followed, with no return to a later sibling of the same name.
  const Element* at = this;
  while (!path.empty() && at) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Element* next = nullptr;
    for (const auto& c : at->children_)
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Element*>(at);
}

Element* Element::root() {
  Element* e = this;
  while (e->parent_) e = e->parent_;
  return e;
}

Scene* Element::scene() const {
  // Only roots carry scene_, so the answer has to come from the top of the chain.
  const Element* e = this;
  while (e->parent_) e = e->parent_;
  return e->scene_;
}

bool Element::isChildOf(const Element& ancestor) const {
  for (const Element* e = parent_; e; e = e->parent_)
    if (e == &ancestor) return true;
  return false;
}

Element* Element::createChild(std::string name) {
  auto child = std::unique_ptr<Element>(new Element(*engine_, std::move(name)));
  Element* raw = child.get();
  raw->parent_ = this;
  raw->activeInHierarchy_ = activeInHierarchy_;
  // A child added under an element already marked for destruction takes the mark too, as its
  // parent will take it along.
  if (destroyPending()) raw->destroyPending_ = true;
  children_.push_back(std::move(child));
  markLayoutDirty();
  changed();
  return raw;
}

// Reads the world values, moves the owning pointer from one list to the other, then rewrites the
// local values and the activity. Asking for the current parent, for a move that would make a
// cycle, or for no parent on a root changes nothing.
void Element::setParent(Element* newParent, bool worldPositionStays) {
  if (newParent == parent_ && newParent) return;
  if (newParent && (newParent == this || newParent->isChildOf(*this))) return;  // would make a cycle
  if (!newParent && !parent_) return;

  // These are derived from the old ancestors, so they must be read before parent_ changes.
  const Vec3 worldPos = position();
  const float worldRot = worldRotation();
  const Vec2 worldScale = lossyScale();
  changed();  // where it was drawn

  // Take ownership out of the current holder.
  std::unique_ptr<Element> self;
  // Looked up while the old chain is intact; an element that becomes a root stays in this scene.
  Scene* homeScene = scene();
  if (parent_) {
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
    // The list holds the owning pointer, so erasing the entry without first moving it out would
    // delete this element in the middle of the call.
    self = std::move(*it);
    siblings.erase(it);
    parent_->markLayoutDirty();
  } else {
    auto& roots = scene_->roots_;
    auto it = std::find_if(roots.begin(), roots.end(), [this](const auto& p) { return p.get() == this; });
    self = std::move(*it);
    roots.erase(it);
    engine_->drawRoots_.clear();
  }

  if (newParent) {
    if (newParent->destroyPending() && !destroyPending()) engine_->markDestroyPending(*this);
    parent_ = newParent;
    scene_ = nullptr;
    newParent->children_.push_back(std::move(self));
  } else {
    parent_ = nullptr;
    scene_ = homeScene ? homeScene : &engine_->scenes().active();
    scene_->roots_.push_back(std::move(self));
    engine_->drawRoots_.clear();
  }
  markLayoutDirty();
  ++engine_->hierarchyVersion_;

  if (worldPositionStays) {
    const Vec2 parentScale = parent_ ? parent_->lossyScale() : Vec2{1, 1};
    // Divides the new parent's scale out: a world scale of 2 under a parent of scale 4 gives a
    // local 0.5. A parent scale of zero cannot be divided out, so the world value is stored as it
    // is.
    localScale_.x = parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x;
    localScale_.y = parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y;
    localEuler_.z = worldRot - (parent_ ? parent_->worldRotation() : 0.f);
    setPosition(worldPos);
  }

  // Moved out of a subtree that is being destroyed: it still goes, as was asked of its old parent.
  if (destroyPending() && !(parent_ && parent_->destroyPending())) {
    // The old parent's destruction no longer reaches this element, so it needs an entry of its
    // own; the search prevents a second one.
    auto& pending = engine_->pendingElements_;
    if (std::find(pending.begin(), pending.end(), this) == pending.end()) pending.push_back(this);
  }

  const bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
  // Compares with the activity held before the move, so going from one active parent to another
  // neither activates nor deactivates the element.
  updateActiveInHierarchy(parentActive);
  changed();  // where it is drawn now
}

int Element::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return int(i);
  return -1;
}

void Element::setSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  const int from = siblingIndex();
  if (from < 0) return;
  const int last = int(list.size()) - 1;
  // Out-of-range indexes are clamped, which lets setAsLastSibling pass a very large number.
  const int to = std::clamp(index, 0, last);
  if (to == from) return;
  auto self = std::move(list[std::size_t(from)]);
  list.erase(list.begin() + from);
  // The target index counts positions after the removal: moving a to 2 in [a, b, c] leaves [b, c],
  // then inserts at the end to give [b, c, a].
  list.insert(list.begin() + to, std::move(self));
  if (parent_) parent_->markLayoutDirty();
  else engine_->drawRoots_.clear();
  changed();
}

// ---------------------------------------------------------------- activity

void Element::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (parent_) parent_->markLayoutDirty();
  updateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void Element::updateActiveInHierarchy(bool parentActive) {
  const bool now = parentActive && activeSelf_;
  if (now == activeInHierarchy_) return;
  // Called directly because changed() stays silent while activeInHierarchy_ is still false, which
  // would miss an element that is just being shown.
  engine_->pictureChanged();
  // Stored before the engine is called, so whatever runs from there reads the new state.
  activeInHierarchy_ = now;
  if (now) engine_->activate(*this);
  else engine_->deactivate(*this);
}

// ---------------------------------------------------------------- rectangle

void Element::setAnchorMin(Vec2 v) {
  if (v == anchorMin_) return;
  anchorMin_ = v;
  markLayoutDirty();
  changed();
}
void Element::setAnchorMax(Vec2 v) {
  if (v == anchorMax_) return;
  anchorMax_ = v;
  markLayoutDirty();
  changed();
}
void Element::setAnchors(Vec2 min, Vec2 max) {
  if (min == anchorMin_ && max == anchorMax_) return;
  anchorMin_ = min;
  anchorMax_ = max;
  markLayoutDirty();
  changed();
}
void Element::setPivot(Vec2 v) {
  if (v == pivot_) return;
  pivot_ = v;
  markLayoutDirty();
  changed();
}
void Element::setSizeDelta(Vec2 v) {
  if (v == sizeDelta_) return;
  sizeDelta_ = v;
  markLayoutDirty();
  changed();
}

Vec2 Element::parentSize() const { return parent_ ? parent_->rectSize() : Vec2{}; }

Rect Element::parentRect() const { return parent_ ? parent_->rect() : Rect{}; }

Vec2 Element::rectSize() const {
  const Vec2 ps = parentSize();
  // With a parent width of 200, anchors at 0.25 and 0.75 and a sizeDelta of 10, the width is 200 *
  // 0.5 + 10 = 110. When the anchors coincide, or on a root, sizeDelta is the size itself.
  return {ps.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x, ps.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

Rect Element::rect() const {
  const Vec2 s = rectSize();
  // The origin is the pivot: a 100 by 40 rectangle with a centred pivot starts at (-50, -20).
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

void Element::setSizeWithCurrentAnchors(Axis axis, float size) {
  const Vec2 ps = parentSize();
  Vec2 sd = sizeDelta_;
  // Solves rectSize() for sizeDelta: a size of 150 in a 200-wide parent with anchors 0 and 1
  // stores -50.
  if (axis == Axis::Horizontal) sd.x = size - ps.x * (anchorMax_.x - anchorMin_.x);
  else sd.y = size - ps.y * (anchorMax_.y - anchorMin_.y);
  setSizeDelta(sd);
}

void Element::setRect(Vec2 anchor, Vec2 pivot, Vec2 anchoredPosition, Vec2 size) {
  anchorMin_ = anchorMax_ = anchor;
  pivot_ = pivot;
  anchoredPosition_ = anchoredPosition;
  sizeDelta_ = size;
  markLayoutDirty();
  changed();
}

Vec2 Element::anchorReference() const {
  const Rect pr = parentRect();
  // For a parent rectangle from -100 to 100, anchors 0 and 1 and a pivot of 0.25, the fraction is
  // 0.25 and the reference point -50.
  const float fx = anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x;
  const float fy = anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y;
  return {pr.x + pr.width * fx, pr.y + pr.height * fy};
}

// ---------------------------------------------------------------- transform

Vec3 Element::localPosition() const {
  const Vec2 p = anchorReference() + anchoredPosition_;
  return {p.x, p.y, localZ_};
}

void Element::setLocalPosition(Vec3 p) {
  // Only the offset from the anchor reference is stored, so a later change of the parent's size
  // can move the element again.
  const Vec2 anchored = p.xy() - anchorReference();
  if (anchored == anchoredPosition_ && p.z == localZ_) return;
  anchoredPosition_ = anchored;
  localZ_ = p.z;
  changed();
}

Affine2 Element::localMatrix() const {
  return Affine2::trs(localPosition().xy(), localEuler_.z, {localScale_.x, localScale_.y});
}

Affine2 Element::worldMatrix() const {
  Affine2 m = localMatrix();
  // Ancestors multiply from the left, so a point goes through the element's own transform first
  // and the root's last.
  for (const Element* e = parent_; e; e = e->parent_) m = e->localMatrix() * m;
  return m;
}

Vec3 Element::position() const {
  float z = localZ_;
  // Depth is a plain sum up the chain; scale and rotation do not touch it.
  for (const Element* e = parent_; e; e = e->parent_) z += e->localZ_;
  const Affine2 m = worldMatrix();
  return {m.tx, m.ty, z};
}

void Element::setPosition(Vec3 world) {
  float parentZ = 0;
  for (const Element* e = parent_; e; e = e->parent_) parentZ += e->localZ_;
  const Vec2 local = parent_ ? parent_->worldToLocal(world.xy()) : world.xy();
  setLocalPosition({local.x, local.y, world.z - parentZ});
}

float Element::worldRotation() const {
  float r = 0;
  // The sum is not wrapped: 350 under 20 gives 370.
  for (const Element* e = this; e; e = e->parent_) r += e->localEuler_.z;
  return r;
}

Vec2 Element::lossyScale() const {
  Vec2 s{1, 1};
  // Multiplies the axis scales and ignores rotation, so under a rotated parent with unequal scales
  // it only approximates what worldMatrix() does.
  for (const Element* e = this; e; e = e->parent_) s = scaled(s, {e->localScale_.x, e->localScale_.y});
  return s;
}

std::array<Vec3, 4> Element::worldCorners() const {
  const Affine2 m = worldMatrix();
  const Rect r = rect();
  const float z = position().z;
  const Vec2 bl = m.apply({r.x, r.y});
  const Vec2 tl = m.apply({r.x, r.y + r.height});
  const Vec2 tr = m.apply({r.x + r.width, r.y + r.height});
  const Vec2 br = m.apply({r.x + r.width, r.y});
  return {Vec3{bl.x, bl.y, z}, Vec3{tl.x, tl.y, z}, Vec3{tr.x, tr.y, z}, Vec3{br.x, br.y, z}};
}

bool Element::containsWorldPoint(Vec2 world) const {
  const Affine2 m = worldMatrix();
  // A zero scale flattens the rectangle and leaves no inverse, so such an element contains no
  // point.
  if (m.determinant() == 0) return false;
  return rect().contains(m.inverse().apply(world));
}

float Element::effectiveAlpha() const {
  float alpha = 1;
  for (const Element* e = this; e; e = e->parent_) {
    const CanvasGroup* g = e->canvasGroup_;
    // A disabled group is passed over whole, including its wish to ignore parents. An enabled one
    // that ignores them still applies its own alpha before the walk stops.
    if (!g || !g->enabled()) continue;
    alpha *= g->alpha();
    if (g->ignoreParentGroups()) break;
  }
  return alpha;
}

// ---------------------------------------------------------------- components

void Element::attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.element_ = this;
  // The first group attached stays the cached one; later ones do not replace it.
  if (!canvasGroup_) canvasGroup_ = dynamic_cast<CanvasGroup*>(&c);
  components_.push_back(std::move(component));
  changed();
  engine_->componentAttached(c);
}

void Element::remove(Component* component) { engine_->destroy(component); }

void Element::markLayoutDirty() {
  layoutDirty_ = true;
  // Sets the flag one level up only; it does not climb to the root.
  if (parent_) parent_->layoutDirty_ = true;
}

bool Element::dontDestroyOnLoad() const {
  Scene* s = scene();
  return s && s == &engine_->scenes().persistent();
}

}  // namespace quill
