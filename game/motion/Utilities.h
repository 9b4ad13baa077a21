#pragma once
// Small shared helpers of the UI code.
#include <utility>

namespace quill {
class Canvas;
class Element;
}  // namespace quill

namespace quill::motion {

struct Utilities {
  // The element itself or its nearest ancestor that carries a canvas; null when none does.
  static Canvas* GetCanvas(const Element& element);

  template <typename T>
  static void SwapValue(T& a, T& b) {
    using std::swap;
    swap(a, b);
  }

  static float EaseIn(float t) { return t * t * t; }
  static float EaseOut(float t) {
    const float u = 1.f - t;
    return 1.f - u * u * u;
  }
};

}  // namespace quill::motion
