#pragma once
// UIAnimation: drives one property of a UI element from a start to an end value over a
// duration, with an easing style, a start delay and an optional loop. Placed on panels
// (id, playOnStart) or made from code through the static factories, which reuse one live
// component per element and type.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "game/motion/AnimationCurve.h"

namespace quill::motion {

class UIAnimation : public ComponentOf<UIAnimation> {
 public:
  // Values are fixed: scenes store them as integers.
  enum class Type : int {
    PositionX = 0,
    PositionY = 1,
    ScaleX = 2,
    ScaleY = 3,
    RotationZ = 4,
    Width = 5,
    Height = 6,
    Color = 7,
    Alpha = 8,
  };
  enum class LoopType : int { None = 0, Repeat = 1, Reverse = 2 };
  enum class Style : int { Linear = 0, EaseIn = 1, EaseOut = 2, Custom = 3 };

  // Editor settings.
  std::string id;
  Type type = Type::PositionX;
  LoopType loopType = LoopType::None;
  Style style = Style::Linear;
  float duration = 0.f;
  float startDelay = 0.f;
  bool startOnFirstFrame = false;
  bool useCurrentFrom = false;
  bool playOnStart = false;
  AnimationCurve animationCurve;
  // Values.
  float fromValue = 0.f;
  float toValue = 0.f;
  quill::Color fromColor = quill::Color::white();
  quill::Color toColor = quill::Color::white();
  // State.
  bool isPlaying = false;
  float elapsedTime = 0.f;
  bool destroyOnFinish = false;
  bool isDestroyed = false;
  Ref<Element> rectT;
  Ref<Graphic> graphic;
  Ref<CanvasGroup> canvasGroup;
  bool canvasGroupAdded = false;
  // Called with the animated element when a non-looping pass ends.
  std::function<void(Element&)> OnAnimationFinished;

  // --- instance operations ---
  // Starts a pass (restarts a running one).
  void Play();
  // The property keeps its value; no callback, no removal. A pending delayed start still happens.
  void Stop();
  bool IsPlaying() const { return isPlaying; }

  // --- static operations on an element ---
  static void PlayAllById(Element& element, const std::string& id);
  static void StopAllById(Element& element, const std::string& id);
  // First animation of that type, removed ones included.
  static UIAnimation* GetAnimation(Element& element, Type type);
  static std::vector<UIAnimation*> GetAnimationsById(Element& element, const std::string& id);
  static void DestroyAllAnimations(Element& element);

  // --- factories: find or attach, set duration, end and start (or read the start at Play);
  // they set destroyOnFinish and do not play ---
  static UIAnimation* PositionX(Element& rect, float to, float duration);
  static UIAnimation* PositionX(Element& rect, float from, float to, float duration);
  static UIAnimation* PositionY(Element& rect, float to, float duration);
  static UIAnimation* PositionY(Element& rect, float from, float to, float duration);
  static UIAnimation* ScaleX(Element& rect, float to, float duration);
  static UIAnimation* ScaleX(Element& rect, float from, float to, float duration);
  static UIAnimation* ScaleY(Element& rect, float to, float duration);
  static UIAnimation* ScaleY(Element& rect, float from, float to, float duration);
  static UIAnimation* RotationZ(Element& rect, float to, float duration);
  static UIAnimation* RotationZ(Element& rect, float from, float to, float duration);
  static UIAnimation* Width(Element& rect, float to, float duration);
  static UIAnimation* Width(Element& rect, float from, float to, float duration);
  static UIAnimation* Height(Element& rect, float to, float duration);
  static UIAnimation* Height(Element& rect, float from, float to, float duration);
  static UIAnimation* Alpha(Element& element, float to, float duration);
  static UIAnimation* Alpha(Element& element, float from, float to, float duration);
  static UIAnimation* Color(Graphic& graphic, quill::Color to, float duration);
  static UIAnimation* Color(Graphic& graphic, quill::Color from, quill::Color to, float duration);

  // Generic creators the factories rest on.
  static UIAnimation* CreateUIAnimation(Element& element, Type type, float duration, bool useCurrentFrom);
  static UIAnimation* CreateColorAnimation(Element& element, bool useCurrentFrom, quill::Color from, quill::Color to,
                                           float duration);
  // First live (not removed) animation of that type, or a new one with default fields.
  static UIAnimation* GetUIAnimation(Element& element, Type type);

  // --- internals, public for tests ---
  // Caches what the type needs; false (and an error logged) when it is missing.
  bool Init();
  bool Check();
  void SetFromValue();
  void PlayAnimation();
  void UpdateAnimation(float time);
  float GetLerpT(float time) const;
  float GetValue(float t) const;
  quill::Color GetColor(float t) const;
  void SetValue(float value);
  void SetColor(quill::Color value);
  void DestroyAnimation();

  void start() override;
  void lateUpdate(float dt) override;

  static const char* typeName(Type type);

 private:
  Routine PlayAnimationAfterDelay(float delay);
  void EndPass();
};

}  // namespace quill::motion
