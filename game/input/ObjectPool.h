#pragma once
// A pool of wheel letters copied from one template: letters are reused from level to
// level instead of being made and destroyed each time.
#include <cstddef>
#include <vector>

#include "engine/Element.h"
#include "engine/Ref.h"
#include "game/input/LetterUI.h"

namespace quill::input {

class ObjectPool {
 public:
  // Makes `initialCount` inactive copies of `letterTemplate` under `container`.
  ObjectPool(const LetterUI& letterTemplate, int initialCount, Element& container);

  // An active letter under `parent`: a returned one when there is one, else a new copy.
  LetterUI* GetObject(Element& parent);
  // Takes back every letter handed out (inactive, under the container).
  void ReturnAllObjectsToPool();

  std::size_t size() const { return objects_.size(); }
  std::size_t inUse() const { return inUse_; }

 private:
  LetterUI* make();

  Ref<LetterUI> template_;
  Ref<Element> container_;
  std::vector<Ref<LetterUI>> objects_;  // handed out first [0, inUse_), then free ones
  std::size_t inUse_ = 0;
};

}  // namespace quill::input
