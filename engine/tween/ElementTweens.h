#pragma once
// Tweens of scene elements and their graphics, on the element's engine. Every tween is
// keyed by its element (kill(element) ends them all) and dies once its element or
// component is destroyed: no write, no callback but the end callback (TweenEnd::Killed,
// in the next tween phase), which must not touch the destroyed target.
//
//   tween::scale(tile, 1.f, 0.3f).delay(0.07f).ease(Ease::OutCubic).onComplete([] { ... });
#include <vector>

#include "engine/Element.h"
#include "engine/Math.h"
#include "engine/tween/TweenManager.h"

namespace quill {
class Graphic;
class Image;
class CanvasGroup;
}  // namespace quill

namespace quill::tween {

// World position; one-axis forms read the current vector and write back one component,
// so tweens on different axes combine.
TweenHandle move(Element& e, quill::Vec3 world, float duration);
TweenHandle moveX(Element& e, float x, float duration);
TweenHandle moveY(Element& e, float y, float duration);
// Position in the parent.
TweenHandle localMove(Element& e, quill::Vec3 local, float duration);
TweenHandle localMoveX(Element& e, float x, float duration);
TweenHandle localMoveY(Element& e, float y, float duration);
// Anchored position (the rectangle's offset from its anchors).
TweenHandle anchorMove(Element& e, quill::Vec2 anchored, float duration);
TweenHandle anchorMoveX(Element& e, float x, float duration);
TweenHandle anchorMoveY(Element& e, float y, float duration);

// Local scale: uniform (x, y and z), whole vector, or one axis.
TweenHandle scale(Element& e, float uniform, float duration);
TweenHandle scale(Element& e, quill::Vec3 s, float duration);
TweenHandle scaleX(Element& e, float x, float duration);
TweenHandle scaleY(Element& e, float y, float duration);

// Local z rotation in degrees. The end is absolute and not wrapped: from 0, 1800 makes
// five full turns.
TweenHandle rotate(Element& e, float zDegrees, float duration);

// Alpha of an image or label (its RGB is read live, so colour changes meanwhile stay).
TweenHandle fade(Graphic& g, float alpha, float duration);
// Opacity of a canvas group.
TweenHandle fade(CanvasGroup& group, float alpha, float duration);
// All four channels, linearly.
TweenHandle color(Graphic& g, quill::Color c, float duration);
// The end is clamped to [0, 1].
TweenHandle fillAmount(Image& image, float amount, float duration);

// Punch: out and back with decaying swings, on top of the value at the start.
TweenHandle punchScale(Element& e, quill::Vec3 strength, float duration, int vibrato = 10, float elasticity = 1.f);
TweenHandle punchPosition(Element& e, quill::Vec3 strength, float duration, int vibrato = 10,
                          float elasticity = 1.f);
// Shake around the value at the start (local position or scale).
TweenHandle shakePosition(Element& e, float duration, quill::Vec3 strength, int vibrato = 10,
                          float randomness = 90.f, bool fadeOut = true);
TweenHandle shakeScale(Element& e, float duration, quill::Vec3 strength, int vibrato = 10, float randomness = 90.f,
                       bool fadeOut = true);
// Scalar strength: the same reach in every direction of the plane.
TweenHandle shakePosition(Element& e, float duration, float strength, int vibrato = 10, float randomness = 90.f,
                          bool fadeOut = true);
TweenHandle shakeScale(Element& e, float duration, float strength, int vibrato = 10, float randomness = 90.f,
                       bool fadeOut = true);
// Constant-speed Catmull-Rom path in world space from the current position through the
// waypoints.
TweenHandle path(Element& e, const std::vector<quill::Vec3>& waypoints, float duration,
                 int resolution = CatmullRomPath::kDefaultResolution);

// Ends every tween keyed to the element; returns how many.
int kill(Element& e, bool complete = false);
bool isTweening(Element& e);

}  // namespace quill::tween
