#pragma once
// The star flight of the flying effects: a copy of one star flies from where it sits into
// another star, which bounces. Fire and forget: the copy is the flight's own and is
// destroyed when it lands; the flight keeps no state anyone reads afterwards.
#include "engine/tween/Ease.h"

namespace quill {
class Element;
class Image;
}  // namespace quill

namespace quill::motion {

struct StarFlight {
  static constexpr float animationDuration = 0.4f;
  static constexpr tween::Ease animationEase = tween::Ease::InCirc;
  static constexpr float kPunch = 0.2f;

  // Copies `basCoin` under `mainCanvas` where it stands on screen and hides the original;
  // the copy flies to `sonCoin`'s position and is destroyed there; `sonCoin` then punches
  // its scale and settles back at 1. Returns the copy.
  static Element* start(Image& basCoin, Image& sonCoin, Element& mainCanvas);
};

}  // namespace quill::motion
