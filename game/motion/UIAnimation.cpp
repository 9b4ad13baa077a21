#include "game/motion/UIAnimation.h"

#include <algorithm>

#include "engine/Element.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "game/motion/Utilities.h"

namespace quill::motion {

const char* UIAnimation::typeName(Type type) {
  switch (type) {
    case Type::PositionX: return "PositionX";
    case Type::PositionY: return "PositionY";
    case Type::ScaleX: return "ScaleX";
    case Type::ScaleY: return "ScaleY";
    case Type::RotationZ: return "RotationZ";
    case Type::Width: return "Width";
    case Type::Height: return "Height";
    case Type::Color: return "Color";
    case Type::Alpha: return "Alpha";
  }
  return "Unknown";
}

// ---- playing ---------------------------------------------------------------------

void UIAnimation::Play() {
  if (!Init() || !Check()) return;
  if (useCurrentFrom) SetFromValue();
  if (startOnFirstFrame) UpdateAnimation(0.f);
  if (startDelay > 0.f) {
    // Not cancelled by Stop: the pass still starts when the wait ends.
    startRoutine(PlayAnimationAfterDelay(startDelay));
  } else {
    PlayAnimation();
  }
}

void UIAnimation::Stop() { isPlaying = false; }

Routine UIAnimation::PlayAnimationAfterDelay(float delay) {
  co_await wait(delay);
  PlayAnimation();
}

void UIAnimation::PlayAnimation() {
  elapsedTime = 0.f;
  isPlaying = true;
}

bool UIAnimation::Init() {
  Element& e = element();
  switch (type) {
    case Type::PositionX:
    case Type::PositionY:
    case Type::Width:
    case Type::Height:
      rectT = &e;  // every element of this engine carries a rectangle
      break;
    case Type::Color:
      graphic = e.get<Graphic>();
      break;
    case Type::Alpha:
      // A group on its way out (removed by an animation this frame) does not count.
      canvasGroup = nullptr;
      for (CanvasGroup* g : e.getAll<CanvasGroup>())
        if (!g->destroyPending()) {
          canvasGroup = g;
          break;
        }
      if (!canvasGroup) {
        CanvasGroup* added = e.add<CanvasGroup>();
        added->setBlocksRaycasts(false);  // an animation must not start catching touches
        canvasGroup = added;
        canvasGroupAdded = true;
      }
      break;
    case Type::ScaleX:
    case Type::ScaleY:
    case Type::RotationZ:
      break;  // the transform is the element's own
  }
  return true;
}

bool UIAnimation::Check() {
  const char* missing = nullptr;
  switch (type) {
    case Type::PositionX:
    case Type::PositionY:
    case Type::Width:
    case Type::Height:
      if (!rectT) missing = "rectangle";
      break;
    case Type::Color:
      if (!graphic) missing = "Graphic";
      break;
    case Type::Alpha:
      if (!canvasGroup) missing = "CanvasGroup";
      break;
    default:
      break;
  }
  if (!missing) return true;
  log::error("[UIAnimation] {} animation on \"{}\" cannot play: the element has no {} component.", typeName(type),
             element().name(), missing);
  return false;
}

void UIAnimation::SetFromValue() {
  Element& e = element();
  switch (type) {
    case Type::PositionX: fromValue = e.anchoredPosition().x; break;
    case Type::PositionY: fromValue = e.anchoredPosition().y; break;
    case Type::ScaleX: fromValue = e.localScale().x; break;
    case Type::ScaleY: fromValue = e.localScale().y; break;
    case Type::RotationZ: fromValue = e.localEulerAngles().z; break;
    case Type::Width: fromValue = e.sizeDelta().x; break;
    case Type::Height: fromValue = e.sizeDelta().y; break;
    case Type::Color:
      if (graphic) fromColor = graphic->color();
      break;
    case Type::Alpha:
      if (canvasGroup) fromValue = canvasGroup->alpha();
      break;
  }
}

// ---- per frame -------------------------------------------------------------------

void UIAnimation::start() {
  if (playOnStart) Play();
}

void UIAnimation::lateUpdate(float dt) {
  if (!isPlaying) return;
  elapsedTime += dt;
  UpdateAnimation(elapsedTime);
  if (elapsedTime >= duration) EndPass();
  if (isPlaying) engine().requestFrame();  // also through a curve's flat stretch
}

void UIAnimation::EndPass() {
  isPlaying = false;
  switch (loopType) {
    case LoopType::Reverse:
      useCurrentFrom = false;
      Utilities::SwapValue(fromValue, toValue);
      Utilities::SwapValue(fromColor, toColor);
      Play();
      return;
    case LoopType::Repeat:
      Play();
      return;
    case LoopType::None:
      break;
  }
  if (destroyOnFinish) DestroyAnimation();
  // The component is only removed at the end of the frame, so the element is still here.
  if (OnAnimationFinished) {
    auto callback = OnAnimationFinished;  // the callback may replace itself
    callback(element());
  }
}

void UIAnimation::UpdateAnimation(float time) {
  const float t = GetLerpT(time);
  if (type == Type::Color) SetColor(GetColor(t));
  else SetValue(GetValue(t));
}

float UIAnimation::GetLerpT(float time) const {
  const float p = duration == 0.f ? 1.f : std::min(time, duration) / duration;
  switch (style) {
    case Style::Linear: return p;
    case Style::EaseIn: return Utilities::EaseIn(p);
    case Style::EaseOut: return Utilities::EaseOut(p);
    case Style::Custom: return animationCurve.evaluate(p);
  }
  return p;
}

float UIAnimation::GetValue(float t) const { return fromValue + (toValue - fromValue) * t; }

quill::Color UIAnimation::GetColor(float t) const {
  t = std::clamp(t, 0.f, 1.f);
  return {fromColor.r + (toColor.r - fromColor.r) * t, fromColor.g + (toColor.g - fromColor.g) * t,
          fromColor.b + (toColor.b - fromColor.b) * t, fromColor.a + (toColor.a - fromColor.a) * t};
}

void UIAnimation::SetValue(float value) {
  Element& e = element();
  switch (type) {
    case Type::PositionX: {
      Vec2 p = e.anchoredPosition();
      p.x = value;
      e.setAnchoredPosition(p);
      break;
    }
    case Type::PositionY: {
      Vec2 p = e.anchoredPosition();
      p.y = value;
      e.setAnchoredPosition(p);
      break;
    }
    case Type::ScaleX: {
      Vec3 s = e.localScale();
      s.x = value;
      e.setLocalScale(s);
      break;
    }
    case Type::ScaleY: {
      Vec3 s = e.localScale();
      s.y = value;
      e.setLocalScale(s);
      break;
    }
    case Type::RotationZ: {
      Vec3 r = e.localEulerAngles();
      r.z = value;
      e.setLocalEulerAngles(r);
      break;
    }
    case Type::Width: {
      Vec2 s = e.sizeDelta();
      s.x = value;
      e.setSizeDelta(s);
      break;
    }
    case Type::Height: {
      Vec2 s = e.sizeDelta();
      s.y = value;
      e.setSizeDelta(s);
      break;
    }
    case Type::Alpha:
      if (canvasGroup) canvasGroup->setAlpha(value);
      break;
    case Type::Color:
      break;  // colours go through SetColor
  }
}

void UIAnimation::SetColor(quill::Color value) {
  if (graphic) graphic->setColor(value);
}

void UIAnimation::DestroyAnimation() {
  if (isDestroyed) return;
  isDestroyed = true;
  isPlaying = false;
  Element& e = element();
  if (canvasGroupAdded && canvasGroup) e.remove(canvasGroup.get());
  canvasGroupAdded = false;
  e.remove(this);
}

// ---- statics ---------------------------------------------------------------------

void UIAnimation::PlayAllById(Element& element, const std::string& id) {
  for (UIAnimation* a : GetAnimationsById(element, id)) a->Play();
}

void UIAnimation::StopAllById(Element& element, const std::string& id) {
  for (UIAnimation* a : GetAnimationsById(element, id)) a->Stop();
}

UIAnimation* UIAnimation::GetAnimation(Element& element, Type type) {
  for (UIAnimation* a : element.getAll<UIAnimation>())
    if (a->type == type) return a;
  return nullptr;
}

std::vector<UIAnimation*> UIAnimation::GetAnimationsById(Element& element, const std::string& id) {
  std::vector<UIAnimation*> out;
  for (UIAnimation* a : element.getAll<UIAnimation>())
    if (a->id == id) out.push_back(a);
  return out;
}

void UIAnimation::DestroyAllAnimations(Element& element) {
  for (UIAnimation* a : element.getAll<UIAnimation>()) a->DestroyAnimation();
}

UIAnimation* UIAnimation::GetUIAnimation(Element& element, Type type) {
  for (UIAnimation* a : element.getAll<UIAnimation>())
    if (!a->isDestroyed && a->type == type) return a;
  UIAnimation* a = element.add<UIAnimation>();
  a->type = type;
  return a;
}

UIAnimation* UIAnimation::CreateUIAnimation(Element& element, Type type, float duration, bool useCurrentFrom) {
  UIAnimation* a = GetUIAnimation(element, type);
  a->duration = duration;
  a->destroyOnFinish = true;
  a->useCurrentFrom = useCurrentFrom;
  return a;
}

UIAnimation* UIAnimation::CreateColorAnimation(Element& element, bool useCurrentFrom, quill::Color from,
                                               quill::Color to, float duration) {
  UIAnimation* a = CreateUIAnimation(element, Type::Color, duration, useCurrentFrom);
  if (!useCurrentFrom) a->fromColor = from;
  a->toColor = to;
  return a;
}

namespace {

UIAnimation* toOnly(Element& e, UIAnimation::Type type, float to, float duration) {
  UIAnimation* a = UIAnimation::CreateUIAnimation(e, type, duration, true);
  a->toValue = to;
  return a;
}

UIAnimation* fromTo(Element& e, UIAnimation::Type type, float from, float to, float duration) {
  UIAnimation* a = UIAnimation::CreateUIAnimation(e, type, duration, false);
  a->fromValue = from;
  a->toValue = to;
  return a;
}

}  // namespace

UIAnimation* UIAnimation::PositionX(Element& r, float to, float d) { return toOnly(r, Type::PositionX, to, d); }
UIAnimation* UIAnimation::PositionX(Element& r, float from, float to, float d) {
  return fromTo(r, Type::PositionX, from, to, d);
}
UIAnimation* UIAnimation::PositionY(Element& r, float to, float d) { return toOnly(r, Type::PositionY, to, d); }
UIAnimation* UIAnimation::PositionY(Element& r, float from, float to, float d) {
  return fromTo(r, Type::PositionY, from, to, d);
}
UIAnimation* UIAnimation::ScaleX(Element& r, float to, float d) { return toOnly(r, Type::ScaleX, to, d); }
UIAnimation* UIAnimation::ScaleX(Element& r, float from, float to, float d) {
  return fromTo(r, Type::ScaleX, from, to, d);
}
UIAnimation* UIAnimation::ScaleY(Element& r, float to, float d) { return toOnly(r, Type::ScaleY, to, d); }
UIAnimation* UIAnimation::ScaleY(Element& r, float from, float to, float d) {
  return fromTo(r, Type::ScaleY, from, to, d);
}
UIAnimation* UIAnimation::RotationZ(Element& r, float to, float d) { return toOnly(r, Type::RotationZ, to, d); }
UIAnimation* UIAnimation::RotationZ(Element& r, float from, float to, float d) {
  return fromTo(r, Type::RotationZ, from, to, d);
}
UIAnimation* UIAnimation::Width(Element& r, float to, float d) { return toOnly(r, Type::Width, to, d); }
UIAnimation* UIAnimation::Width(Element& r, float from, float to, float d) {
  return fromTo(r, Type::Width, from, to, d);
}
UIAnimation* UIAnimation::Height(Element& r, float to, float d) { return toOnly(r, Type::Height, to, d); }
UIAnimation* UIAnimation::Height(Element& r, float from, float to, float d) {
  return fromTo(r, Type::Height, from, to, d);
}
UIAnimation* UIAnimation::Alpha(Element& e, float to, float d) { return toOnly(e, Type::Alpha, to, d); }
UIAnimation* UIAnimation::Alpha(Element& e, float from, float to, float d) {
  return fromTo(e, Type::Alpha, from, to, d);
}
UIAnimation* UIAnimation::Color(Graphic& g, quill::Color to, float d) {
  return CreateColorAnimation(g.element(), true, quill::Color::white(), to, d);
}
UIAnimation* UIAnimation::Color(Graphic& g, quill::Color from, quill::Color to, float d) {
  return CreateColorAnimation(g.element(), false, from, to, d);
}

}  // namespace quill::motion
