#pragma once
// Image: a picture (asset path, or none for a plain rectangle) tinted by the colour, with
// an optional fill (progress bars, radial timers).
#include <string>

#include "engine/ui/Graphic.h"

namespace quill {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
// Fill origins: horizontal Left = 0, Right = 1; vertical Bottom = 0, Top = 1;
// radial: Bottom = 0, Right = 1, Top = 2, Left = 3 (corners for Radial90: BottomLeft = 0 ...).

class Image : public ComponentOf<Image, Graphic> {
 public:
  const std::string& sprite() const { return sprite_; }
  bool hasSprite() const { return !sprite_.empty(); }
  // Picture asset path ("city/istanbul"); empty for none.
  void setSprite(std::string path) {
    if (path == sprite_) return;
    sprite_ = std::move(path);
    touch();
  }
  ImageType type() const { return type_; }
  void setType(ImageType t) {
    if (t == type_) return;
    type_ = t;
    touch();
  }
  FillMethod fillMethod() const { return fillMethod_; }
  void setFillMethod(FillMethod m) {
    if (m == fillMethod_) return;
    fillMethod_ = m;
    touch();
  }
  int fillOrigin() const { return fillOrigin_; }
  void setFillOrigin(int o) {
    if (o == fillOrigin_) return;
    fillOrigin_ = o;
    touch();
  }
  bool fillClockwise() const { return fillClockwise_; }
  void setFillClockwise(bool c) {
    if (c == fillClockwise_) return;
    fillClockwise_ = c;
    touch();
  }
  // In [0, 1]; values outside are clamped, NaN is 0. Drawn only for type Filled.
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float f) {
    if (clamp01(f) == fillAmount_) return;
    fillAmount_ = clamp01(f);
    touch();
  }
  bool preserveAspect() const { return preserveAspect_; }
  void setPreserveAspect(bool p) {
    if (p == preserveAspect_) return;
    preserveAspect_ = p;
    touch();
  }

 private:
  std::string sprite_;
  ImageType type_ = ImageType::Simple;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  float fillAmount_ = 1;
  bool preserveAspect_ = false;
};

}  // namespace quill
