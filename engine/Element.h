#pragma once
// Element: a node of the scene tree with a UI rectangle (the 2-D canvas layout model:
// anchors, pivot, anchored position, size delta) and a local transform (position, scale,
// rotation in degrees; z rotation is about the view axis, x/y are stored for whole-vector
// readers but do not affect the 2-D placement).
//
// Layout math: the parent rectangle spans [-pivotP * sizeP, (1 - pivotP) * sizeP] in the
// parent's local frame. The element's size is sizeP * (anchorMax - anchorMin) + sizeDelta;
// its pivot sits at the anchor reference point, lerp(anchorMin, anchorMax, pivot) of the
// parent rectangle, plus anchoredPosition. World = parent world transform * local transform.
// A root element has no parent rectangle (zero size at the origin).
//
// Ownership: a parent owns its children; the scene owns the roots. Destruction is deferred
// to the end of the frame (Engine::destroy); use Ref<T> to hold on to elements safely.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace quill {

class Engine;
class Scene;
class Canvas;
class CanvasGroup;

// A rectangle in an element's local frame (origin at the pivot).
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 size() const { return {width, height}; }
  Vec2 center() const { return {x + width / 2, y + height / 2}; }
  bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
};


class Element final : public Object {
 public:
  ~Element() override;
  Element(const Element&) = delete;
  Element& operator=(const Element&) = delete;

  Engine& engine() const { return *engine_; }
  const std::string& name() const { return name_; }
  void setName(std::string name);

  // --- hierarchy ---
  Element* parent() const { return parent_; }
  std::size_t childCount() const { return children_.size(); }
  Element* child(std::size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  const std::vector<std::unique_ptr<Element>>& children() const { return children_; }
  // First child with this name; "a/b/c" walks down by names.
  Element* find(std::string_view path) const;
  Element* root();
  // The scene this element belongs to (its root's scene).
  Scene* scene() const;
  bool isChildOf(const Element& ancestor) const;
  // New active child appended last (drawn on top of its siblings).
  Element* createChild(std::string name);
  // Moves the element under `parent` (null: make it a root of its scene), appended last.
  // With worldPositionStays the world position, rotation and scale are kept and the local
  // values recomputed; otherwise the local values are kept.
  void setParent(Element* parent, bool worldPositionStays = true);
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsFirstSibling() { setSiblingIndex(0); }
  void setAsLastSibling() { setSiblingIndex(int(1 << 30)); }

  // --- activity ---
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  // --- rectangle ---
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 anchoredPosition() const { return anchoredPosition_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  void setAnchorMin(Vec2 v);
  void setAnchorMax(Vec2 v);
  void setAnchors(Vec2 min, Vec2 max);
  void setPivot(Vec2 v);
  void setAnchoredPosition(Vec2 v) {
    if (v == anchoredPosition_) return;
    anchoredPosition_ = v;
    changed();
  }
  void setSizeDelta(Vec2 v);
  // Size of the rectangle (depends on the parent's size when the anchors are apart).
  Vec2 rectSize() const;
  Rect rect() const;
  // Sets the rectangle's size along one axis, keeping the anchors (sizeDelta absorbs it).
  void setSizeWithCurrentAnchors(Axis axis, float size);
  // Convenience: anchors and pivot at one point and an explicit size.
  void setRect(Vec2 anchor, Vec2 pivot, Vec2 anchoredPosition, Vec2 size);

  // --- transform ---
  Vec3 localPosition() const;
  void setLocalPosition(Vec3 p);
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) {
    if (s == localScale_) return;
    localScale_ = s;
    changed();
  }
  // Euler angles in degrees; z is the rotation in the canvas plane.
  Vec3 localEulerAngles() const { return localEuler_; }
  void setLocalEulerAngles(Vec3 e) {
    if (e == localEuler_) return;
    localEuler_ = e;
    changed();
  }
  // World (canvas root applied: screen pixels for a screen canvas) position of the pivot.
  Vec3 position() const;
  void setPosition(Vec3 world);
  float worldRotation() const;   // degrees, z
  Vec2 lossyScale() const;       // world scale (x, y)

  Affine2 localMatrix() const;   // local frame -> parent frame
  Affine2 worldMatrix() const;   // local frame -> world
  Vec2 localToWorld(Vec2 local) const { return worldMatrix().apply(local); }
  Vec2 worldToLocal(Vec2 world) const { return worldMatrix().inverse().apply(world); }
  // Screen pixels (origin bottom-left, y up) to this element's local frame; the canvas
  // root maps screen pixels to world one to one, so this is worldToLocal.
  Vec2 screenToLocal(Vec2 screen) const { return worldToLocal(screen); }
  // Corners of the rectangle in world space: bottom-left, top-left, top-right, bottom-right.
  std::array<Vec3, 4> worldCorners() const;
  // Whether the world point lies inside the rectangle.
  bool containsWorldPoint(Vec2 world) const;
  // Opacity from the canvas groups on the path to the root (1 without any).
  float effectiveAlpha() const;

  // --- components ---
  // Adds a component; it is created (awake) and enabled at once when the element is active
  // in the hierarchy (deferred while a scene is being built).
  template <typename T, typename... Args>
  T* add(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    attach(std::move(c));
    return raw;
  }
  // First component of type T (or derived), including those pending destruction.
  template <typename T>
  T* get() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> getAll() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Depth-first search of this element and its descendants (active ones unless asked).
  template <typename T>
  T* getInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = get<T>()) return t;
    for (const auto& ch : children_)
      if (T* t = ch->getInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> getAllInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren(out, includeInactive);
    return out;
  }
  // This element or the nearest ancestor carrying a T.
  template <typename T>
  T* getInParent() const {
    for (const Element* e = this; e; e = e->parent_)
      if (T* t = e->get<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Destroys the component at the end of the frame (Engine::destroy).
  void remove(Component* component);

  // The enabled-or-not CanvasGroup on this element, if any (cached for hit tests and drawing).
  CanvasGroup* canvasGroup() const { return canvasGroup_; }

  // Layout: marks this element and its parent for the next layout pass.
  void markLayoutDirty();

  // Tells the engine that the picture changed when this element is shown (active in the
  // hierarchy): its rectangle, transform, order or a graphic on it. Setters call it when a
  // value really changes, so a still screen leaves the engine's picture version alone.
  void changed();
  bool layoutDirty() const { return layoutDirty_; }

  // Survives scene changes (moves this root into the persistent scene).
  bool dontDestroyOnLoad() const;

 private:
  friend class Engine;
  friend class Scene;
  friend class SceneManager;
  Element(Engine& engine, std::string name);

  void attach(std::unique_ptr<Component> component);
  void updateActiveInHierarchy(bool parentActive);
  template <typename T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (const auto& ch : children_) ch->collectInChildren(out, includeInactive);
  }
  Vec2 parentSize() const;
  Rect parentRect() const;
  Vec2 anchorReference() const;  // in the parent's frame

  Engine* engine_;
  std::string name_;
  Element* parent_ = nullptr;
  Scene* scene_ = nullptr;  // set on roots
  CanvasGroup* canvasGroup_ = nullptr;
  std::vector<std::unique_ptr<Element>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool layoutDirty_ = true;

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_{};
  Vec2 sizeDelta_{100, 100};
  float localZ_ = 0;
  Vec3 localScale_{1, 1, 1};
  Vec3 localEuler_{};
};

template <typename T>
T* Component::get() const {
  return element_->get<T>();
}
template <typename T, typename... Args>
T* Component::add(Args&&... args) {
  return element_->add<T>(std::forward<Args>(args)...);
}

}  // namespace quill
