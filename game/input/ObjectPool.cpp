/*
 * Keeps the letters in one list split at a count: slots below it are handed out, the rest wait
 * inactive under the container. GetObject hands out the slot at the split and moves the split up
 * by one. ReturnAllObjectsToPool drops it to zero, so letters come back together, not singly.
 */
#include "game/input/ObjectPool.h"

#include "engine/Engine.h"

namespace quill::input {

ObjectPool::ObjectPool(const LetterUI& letterTemplate, int initialCount, Element& container)
    : template_(const_cast<LetterUI*>(&letterTemplate)), container_(&container) {
  for (int i = 0; i < initialCount; ++i) make();
}

LetterUI* ObjectPool::make() {
  if (!template_ || !container_) return nullptr;
  LetterUI* copy = container_->engine().instantiate(*template_, container_.get());
  copy->element().setActive(false);
  objects_.emplace_back(copy);
  return copy;
}

LetterUI* ObjectPool::GetObject(Element& parent) {
  // Copies destroyed behind the pool's back are forgotten.
  std::erase_if(objects_, [](const Ref<LetterUI>& r) { return !r; });
  if (inUse_ > objects_.size()) inUse_ = objects_.size();
  // When every slot is taken, make() appends one, so the index below is valid; without a template
  // or container the caller gets null.
  if (inUse_ == objects_.size() && !make()) return nullptr;
  LetterUI* letter = objects_[inUse_++].get();
  letter->element().setParent(&parent, false);
  letter->element().setActive(true);
  return letter;
}

void ObjectPool::ReturnAllObjectsToPool() {
  for (std::size_t i = 0; i < inUse_ && i < objects_.size(); ++i) {
    if (LetterUI* letter = objects_[i].get()) {
      letter->element().setActive(false);
      if (container_) letter->element().setParent(container_.get(), false);
    }
  }
  inUse_ = 0;
}

}  // namespace quill::input
