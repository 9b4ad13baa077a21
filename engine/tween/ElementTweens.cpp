/*
 * Connects properties of scene elements, graphics, images and canvas groups to the tween manager
 * of the element's engine. Each builder wraps a getter and a setter in closures, converts between
 * the engine's and the tween module's vector and colour types, and asks the manager for a tween.
 * The resulting handle then passes through bind, which sets the kill key and the liveness token.
 * Start values are not read here: the drivers call the getter when the tween starts, so changes
 * made during a delay are taken into account.
 */
#include "engine/tween/ElementTweens.h"

#include <algorithm>

#include "engine/tween/TweenService.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace quill::tween {
namespace {

// Both namespaces have their own Vec2, Vec3 and Color, and an unqualified name here means the
// tween one. These overloads are the only crossing points, so the closures can be written alike
// for each type.
Vec3 toTween(quill::Vec3 v) { return {v.x, v.y, v.z}; }
quill::Vec3 fromTween(const Vec3& v) { return {v.x, v.y, v.z}; }
Vec2 toTween(quill::Vec2 v) { return {v.x, v.y}; }
quill::Vec2 fromTween(const Vec2& v) { return {v.x, v.y}; }
Color toTween(quill::Color c) { return {c.r, c.g, c.b, c.a}; }
quill::Color fromTween(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// Keys and liveness: the element is the kill key; the object written to guards the writes.
TweenHandle bind(TweenHandle h, Element& e, const Object& written) {
  // The two objects differ for component tweens: a fade is keyed by its element, so kill(element)
  // finds it, but it carries the graphic's token, so destroying just the graphic ends it as well.
  return h.target(&e).liveness(written.token());
}

// Member pointers let position, local position and local scale share one body. get and set must
// name the same property, or the tween would start from one value and write to another.
TweenHandle vec3(Element& e, quill::Vec3 (Element::*get)() const, void (Element::*set)(quill::Vec3),
                 quill::Vec3 end, float duration) {
  // The closures hold a plain pointer and do not keep the element alive. The token given to bind
  // is what ends the tween before a destroyed element would be written to, so no builder may skip
  // that call.
  Element* p = &e;
  return bind(tweens(e.engine()).to([p, get] { return toTween((p->*get)()); },
                                     [p, set](const Vec3& v) { (p->*set)(fromTween(v)); }, toTween(end), duration),
              e, e);
}

// One component of a vector property: read the whole vector, write back one axis.
template <typename V, int Axis>
TweenHandle axis(Element& e, V (Element::*get)() const, void (Element::*set)(V), float end, float duration) {
  Element* p = &e;
  auto read = [p, get] {
    const V v = (p->*get)();
    // Axis 0 is x and any other value selects y; z cannot be reached through this template.
    return Axis == 0 ? v.x : v.y;
  };
  auto write = [p, get, set](const float& x) {
    // Reads the vector again on every write instead of reusing the one from the start. If another
    // tween has moved the element to (2, 5), writing x = 3 gives (3, 5) and its y survives.
    V v = (p->*get)();
    (Axis == 0 ? v.x : v.y) = x;
    (p->*set)(v);
  };
  return bind(tweens(e.engine()).to(read, write, end, duration), e, e);
}

// Shared by the vector punches and shakes. The last float but one parameter is used as elasticity
// for a punch and as randomness in degrees for a shake, and fadeOut has no effect on a punch.
TweenHandle keyframes(Element& e, bool punch, quill::Vec3 (Element::*get)() const,
                      void (Element::*set)(quill::Vec3), quill::Vec3 strength, float duration, int vibrato,
                      float elasticityOrRandomness, bool fadeOut) {
  Element* p = &e;
  auto read = [p, get] { return toTween((p->*get)()); };
  auto write = [p, set](const Vec3& v) { (p->*set)(fromTween(v)); };
  // Held by reference because both branches below call the same manager, the one belonging to this
  // element's engine.
  TweenManager& m = tweens(e.engine());
  TweenHandle h = punch ? m.punch(read, write, toTween(strength), duration, vibrato, elasticityOrRandomness)
                        : m.shake(read, write, toTween(strength), duration, vibrato, elasticityOrRandomness, fadeOut);
  return bind(h, e, e);
}


}  // namespace

TweenHandle move(Element& e, quill::Vec3 world, float duration) {
  return vec3(e, &Element::position, &Element::setPosition, world, duration);
}
TweenHandle moveX(Element& e, float x, float duration) {
  // The explicit template arguments fix both the vector type and the component; the type must
  // match what the getter returns.
  return axis<quill::Vec3, 0>(e, &Element::position, &Element::setPosition, x, duration);
}
TweenHandle moveY(Element& e, float y, float duration) {
  return axis<quill::Vec3, 1>(e, &Element::position, &Element::setPosition, y, duration);
}
TweenHandle localMove(Element& e, quill::Vec3 local, float duration) {
  return vec3(e, &Element::localPosition, &Element::setLocalPosition, local, duration);
}
TweenHandle localMoveX(Element& e, float x, float duration) {
  return axis<quill::Vec3, 0>(e, &Element::localPosition, &Element::setLocalPosition, x, duration);
}
TweenHandle localMoveY(Element& e, float y, float duration) {
  return axis<quill::Vec3, 1>(e, &Element::localPosition, &Element::setLocalPosition, y, duration);
}
TweenHandle anchorMove(Element& e, quill::Vec2 anchored, float duration) {
  // Written out in place because vec3 handles only three-component properties, while the anchored
  // position has two.
  Element* p = &e;
  return bind(tweens(e.engine()).to([p] { return toTween(p->anchoredPosition()); },
                                     [p](const Vec2& v) { p->setAnchoredPosition(fromTween(v)); }, toTween(anchored),
                                     duration),
              e, e);
}
TweenHandle anchorMoveX(Element& e, float x, float duration) {
  return axis<quill::Vec2, 0>(e, &Element::anchoredPosition, &Element::setAnchoredPosition, x, duration);
}
TweenHandle anchorMoveY(Element& e, float y, float duration) {
  return axis<quill::Vec2, 1>(e, &Element::anchoredPosition, &Element::setAnchoredPosition, y, duration);
}

TweenHandle scale(Element& e, float uniform, float duration) {
  // The explicit quill::Vec3 selects the vector overload below. All three components get the same
  // end, but each moves from its own current value, so a non-uniform scale evens out only at the
  // end.
  return scale(e, quill::Vec3{uniform, uniform, uniform}, duration);
}
TweenHandle scale(Element& e, quill::Vec3 s, float duration) {
  return vec3(e, &Element::localScale, &Element::setLocalScale, s, duration);
}
TweenHandle scaleX(Element& e, float x, float duration) {
  return axis<quill::Vec3, 0>(e, &Element::localScale, &Element::setLocalScale, x, duration);
}
TweenHandle scaleY(Element& e, float y, float duration) {
  return axis<quill::Vec3, 1>(e, &Element::localScale, &Element::setLocalScale, y, duration);
}

// Treats the angle as a plain number and looks for no shortest way round: from a read angle of
// 350, an end of 10 turns back through 340 degrees.
TweenHandle rotate(Element& e, float zDegrees, float duration) {
  Element* p = &e;
  auto read = [p] { return p->localEulerAngles().z; };
  auto write = [p](const float& z) {
    // x and y are read afresh and written back unchanged, so only z is under this tween's control.
    quill::Vec3 angles = p->localEulerAngles();
    angles.z = z;
    p->setLocalEulerAngles(angles);
  };
  return bind(tweens(e.engine()).to(read, write, zDegrees, duration), e, e);
}

// Goes through alpha() and setAlpha() rather than the whole colour, so it can run beside code that
// changes the RGB.
TweenHandle fade(Graphic& g, float alpha, float duration) {
  Graphic* p = &g;
  return bind(tweens(g.element().engine())
                  .to([p] { return p->alpha(); }, [p](const float& a) { p->setAlpha(a); }, alpha, duration),
              g.element(), g);
}

// Same pattern as the graphic fade, with the group's own token guarding the writes.
TweenHandle fade(CanvasGroup& group, float alpha, float duration) {
  CanvasGroup* p = &group;
  return bind(tweens(group.element().engine())
                  .to([p] { return p->alpha(); }, [p](const float& a) { p->setAlpha(a); }, alpha, duration),
              group.element(), group);
}

// Writes alpha along with RGB. Running it together with a fade on the same graphic makes both
// write alpha, and the later write in a frame wins.
TweenHandle color(Graphic& g, quill::Color c, float duration) {
  Graphic* p = &g;
  return bind(tweens(g.element().engine())
                  .to([p] { return toTween(p->color()); }, [p](const Color& v) { p->setColor(fromTween(v)); },
                      toTween(c), duration),
              g.element(), g);
}

// Clamps the end only, so 1.5 becomes 1. An ease that overshoots can still hand the setter values
// outside [0, 1] on the way.
TweenHandle fillAmount(Image& image, float amount, float duration) {
  Image* p = &image;
  return bind(tweens(image.element().engine())
                  .to([p] { return p->fillAmount(); }, [p](const float& f) { p->setFillAmount(f); },
                      std::clamp(amount, 0.f, 1.f), duration),
              image.element(), image);
}

// The closing false fills the fadeOut parameter, which the punch branch does not read.
TweenHandle punchScale(Element& e, quill::Vec3 strength, float duration, int vibrato, float elasticity) {
  return keyframes(e, true, &Element::localScale, &Element::setLocalScale, strength, duration, vibrato, elasticity,
                   false);
}
// Works on the local position, so the swing is relative to the parent and follows it when it
// moves.
TweenHandle punchPosition(Element& e, quill::Vec3 strength, float duration, int vibrato, float elasticity) {
  return keyframes(e, true, &Element::localPosition, &Element::setLocalPosition, strength, duration, vibrato,
                   elasticity, false);
}
TweenHandle shakePosition(Element& e, float duration, quill::Vec3 strength, int vibrato, float randomness,
                          bool fadeOut) {
  // Duration comes before strength in the shake functions but after it in the helper, so the
  // arguments are reordered here.
  return keyframes(e, false, &Element::localPosition, &Element::setLocalPosition, strength, duration, vibrato,
                   randomness, fadeOut);
}
TweenHandle shakeScale(Element& e, float duration, quill::Vec3 strength, int vibrato, float randomness,
                       bool fadeOut) {
  return keyframes(e, false, &Element::localScale, &Element::setLocalScale, strength, duration, vibrato, randomness,
                   fadeOut);
}

// Calls the manager directly because keyframes takes a vector strength, which would limit each
// axis separately. A single float keeps the reach equal in all directions.
TweenHandle shakePosition(Element& e, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  Element* p = &e;
  return bind(tweens(e.engine()).shake([p] { return toTween(p->localPosition()); },
                                        [p](const Vec3& v) { p->setLocalPosition(fromTween(v)); }, strength, duration,
                                        vibrato, randomness, fadeOut),
              e, e);
}
TweenHandle shakeScale(Element& e, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  Element* p = &e;
  return bind(tweens(e.engine()).shake([p] { return toTween(p->localScale()); },
                                        [p](const Vec3& v) { p->setLocalScale(fromTween(v)); }, strength, duration,
                                        vibrato, randomness, fadeOut),
              e, e);
}

TweenHandle path(Element& e, const std::vector<quill::Vec3>& waypoints, float duration, int resolution) {
  Element* p = &e;
  // Converted into a separate vector that is moved into the tween, so the caller's list need not
  // outlive this call. The current position is not added: the path driver reads it at the start
  // and puts it in front.
  std::vector<Vec3> points;
  points.reserve(waypoints.size());
  for (const quill::Vec3& w : waypoints) points.push_back(toTween(w));
  return bind(tweens(e.engine()).path([p] { return toTween(p->position()); },
                                       [p](const Vec3& v) { p->setPosition(fromTween(v)); }, std::move(points),
                                       duration, resolution),
              e, e);
}

// Matches on the same address that bind stores as target, so fades and colour tweens of the
// element's components are ended and counted too.
int kill(Element& e, bool complete) { return tweens(e.engine()).kill(&e, complete); }
bool isTweening(Element& e) { return tweens(e.engine()).isTweening(&e); }

}  // namespace quill::tween
