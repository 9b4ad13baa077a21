#pragma once
// Graphic: base of everything a renderer draws (images, labels, backend graphics such as a
// line). Carries the colour and whether it takes part in hit testing.
#include <cmath>
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"

namespace quill {

class Graphic : public Component {
 public:
  Color color() const { return color_; }
  // Non-finite channels are stored finite (NaN as 0, infinities as 0 or 1); finite values
  // are kept as given, the drawing clamps them.
  void setColor(Color c) {
    const Color stored{finite(c.r), finite(c.g), finite(c.b), finite(c.a)};
    if (stored == color_) return;
    color_ = stored;
    touch();
  }
  float alpha() const { return color_.a; }
  void setAlpha(float a) {
    if (finite(a) == color_.a) return;
    color_.a = finite(a);
    touch();
  }
  bool raycastTarget() const { return raycastTarget_; }
  void setRaycastTarget(bool on) { raycastTarget_ = on; }
  // Bumped by every change that affects drawing, so a renderer can cache.
  std::uint32_t version() const { return version_; }

 protected:
  bool receivesFrameHooks() const override { return false; }
  // Every change to what is drawn comes through here (the engine's picture version too).
  void touch() {
    ++version_;
    if (attached() && enabled()) element().changed();
  }

 private:
  static float finite(float v) { return std::isfinite(v) ? v : (v > 0 ? 1.f : 0.f); }
  Color color_ = Color::white();
  bool raycastTarget_ = true;
  std::uint32_t version_ = 0;
};

}  // namespace quill
