#pragma once
// Ref<T>: weak handle to an element or component. It reads as null once the target is
// destroyed, so callbacks and routines that outlive their target can check cheaply.
//
// Refs held by a component are remapped by instantiate(): a Ref in a copied component that
// points into the copied subtree points to the matching copy afterwards (as with the
// references a scene editor stores). Raw pointers are never remapped.
#include <memory>
#include <type_traits>
#include <unordered_map>

#include "engine/Object.h"

namespace quill {

// Active while instantiate() copies components: records the Refs constructed in the copies
// so they can be pointed at the copied objects once every copy exists.
class CloneContext {
 public:
  using Patch = void (*)(void* ref, const CloneContext& ctx);
  static CloneContext* current() { return current_; }

  void track(void* ref, Patch patch) { refs_[ref] = patch; }
  void untrack(void* ref) { refs_.erase(ref); }
  void map(const Object* original, Object* copy) { objects_[original] = copy; }
  Object* find(const Object* original) const {
    auto it = objects_.find(original);
    return it == objects_.end() ? nullptr : it->second;
  }
  void patchAll() {
    auto refs = std::move(refs_);
    refs_.clear();
    for (auto& [ref, patch] : refs) patch(ref, *this);
  }

  struct Scope {
    explicit Scope(CloneContext& ctx) : previous_(current_) { current_ = &ctx; }
    ~Scope() { current_ = previous_; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    CloneContext* previous_;
  };

 private:
  static thread_local CloneContext* current_;
  std::unordered_map<void*, Patch> refs_;
  std::unordered_map<const Object*, Object*> objects_;
};

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT
  Ref(T* target) : ptr_(target), token_(target ? target->token() : std::weak_ptr<void>{}) {  // NOLINT
    static_assert(std::is_base_of_v<Object, T>, "Ref<T> needs an Element or a Component");
    track();
  }
  Ref(const Ref& o) : ptr_(o.ptr_), token_(o.token_) { track(); }
  Ref(Ref&& o) noexcept : ptr_(o.ptr_), token_(std::move(o.token_)) { track(); }
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : Ref(o.get()) {}  // NOLINT
  Ref& operator=(const Ref& o) {
    ptr_ = o.ptr_;
    token_ = o.token_;
    track();
    return *this;
  }
  Ref& operator=(Ref&& o) noexcept {
    ptr_ = o.ptr_;
    token_ = std::move(o.token_);
    track();
    return *this;
  }
  ~Ref() {
    if (auto* ctx = CloneContext::current()) ctx->untrack(this);
  }

  // The target, or null once it was destroyed (or never set).
  T* get() const { return token_.expired() ? nullptr : ptr_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { *this = Ref(); }

 private:
  void track() {
    if (auto* ctx = CloneContext::current()) ctx->track(this, &Ref::patch);
  }
  static void patch(void* self, const CloneContext& ctx) {
    auto* ref = static_cast<Ref*>(self);
    if (ref->get() == nullptr) return;
    if (Object* copy = ctx.find(static_cast<const Object*>(ref->ptr_))) {
      ref->ptr_ = static_cast<T*>(copy);
      ref->token_ = copy->token();
    }
  }

  T* ptr_ = nullptr;
  std::weak_ptr<void> token_;
};

}  // namespace quill
