/*
 * Times Engine::tick on a tree of panels and images, with and without animations, so that the
 * difference gives the cost of animating. The tree is also kept as a flat list from which
 * animations pick their targets by index: tweens take even positions and UIAnimations odd ones, so
 * no element has both. Ten untimed ticks come before the measurement.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/tween/ElementTweens.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/motion/UIAnimation.h"

namespace {

using quill::Element;
using quill::Engine;
using quill::motion::UIAnimation;
namespace tween = quill::tween;

// One frame of a busy page: 2,000 elements (20 panels of 100 images), 1,000 running
// tweens and 200 playing UIAnimations, all looping forever so every frame costs the same.
void BM_FrameStep(benchmark::State& state) {
  const bool animate = state.range(0) != 0;
  Engine engine;
  Element* root = engine.createRoot("canvas");
  root->add<quill::Canvas>();
  std::vector<Element*> elements;
  for (int p = 0; p < 20; ++p) {
    Element* panel = root->createChild("panel");
    elements.push_back(panel);
    for (int i = 0; i < 99; ++i) {
      Element* e = panel->createChild("item");
      e->add<quill::Image>();
      elements.push_back(e);
    }
  }
  elements.push_back(root->createChild("extra"));
  for (int i = 0; animate && i < 1000; ++i) {
    // The list holds 2,001 entries and the highest index used is 1,998, so each tween gets its own
    // element.
    Element& e = *elements[static_cast<size_t>(i) * 2 % elements.size()];
    switch (i % 4) {
      case 0: tween::scale(e, 1.2f, 0.5f).loops(tween::kLoopForever, tween::LoopType::Yoyo); break;
      case 1: tween::localMoveX(e, 30.f, 0.7f).loops(tween::kLoopForever, tween::LoopType::Yoyo); break;
      case 2:
        // Panels sit at multiples of 100 and have no Image: i = 50 lands on panel 100 and scales
        // it instead of fading.
        if (auto* image = e.get<quill::Image>())
          tween::fade(*image, 0.2f, 0.9f).loops(tween::kLoopForever, tween::LoopType::Yoyo);
        else
          tween::scaleY(e, 0.8f, 0.9f).loops(tween::kLoopForever, tween::LoopType::Yoyo);
        break;
      case 3: tween::rotate(e, 360.f, 2.f).ease(tween::Ease::Linear).loops(tween::kLoopForever); break;
    }
  }
  for (int i = 0; animate && i < 200; ++i) {
    Element& e = *elements[static_cast<size_t>(i) * 2 + 1];
    UIAnimation* a = i % 2 ? UIAnimation::PositionY(e, 0.f, 40.f, 0.6f) : UIAnimation::Alpha(e, 1.f, 0.3f, 0.4f);
    // Pairs of i alternate the loop type while odd and even i alternate the property, so both
    // properties run with both loop types.
    a->loopType = i % 4 < 2 ? UIAnimation::LoopType::Reverse : UIAnimation::LoopType::Repeat;
    a->style = UIAnimation::Style::EaseOut;
    a->Play();
  }
  for (int i = 0; i < 10; ++i) engine.tick(1.f / 60.f);  // first runs, layout settles
  for (auto _ : state) engine.tick(1.f / 60.f);
  state.counters["tweens"] = static_cast<double>(tween::tweens(engine).activeCount());
}
// Arg 1: the full load; arg 0: the same tree with nothing animating (the engine's own cost).
BENCHMARK(BM_FrameStep)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
