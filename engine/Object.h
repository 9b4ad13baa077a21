#pragma once
// Base of everything in the scene tree that can be destroyed: elements and components.
// Each object owns a liveness token; weak copies of it (Ref<T>, tween targets) read as
// expired once the object is really gone (end of the frame of its destruction).
#include <memory>

namespace quill {

class Object {
 public:
  Object() : alive_(std::make_shared<char>(0)) {}
  // A copy is a new object with its own token.
  Object(const Object&) : alive_(std::make_shared<char>(0)) {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() = default;

  // Expires when the object is destroyed; never dereference the pointee.
  std::weak_ptr<void> token() const { return alive_; }
  // True until the destruction is carried out (also while a destroy is pending).
  bool alive() const { return alive_ != nullptr; }
  // True from destroy() until the end of the frame, when the object goes away.
  bool destroyPending() const { return destroyPending_; }

 protected:
  // Called by the owner just before it frees the object.
  void expire() { alive_.reset(); }

 private:
  friend class Element;
  friend class Engine;
  std::shared_ptr<void> alive_;
  bool destroyPending_ = false;
};

}  // namespace quill
