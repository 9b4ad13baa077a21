/*
 * Times one 1/60 s step of a manager holding 500 float and 500 Vec3 tweens. Setup runs before the
 * timed loop, and the setters write through pointers into vectors that are never resized, so those
 * pointers stay valid for every step.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/tween/TweenManager.h"

namespace {

using quill::tween::Ease;
using quill::tween::LoopType;
using quill::tween::TweenManager;
using quill::tween::Vec3;

// 1,000 running float and vector tweens (looping forever so the set stays steady).
void BM_TweenUpdate1000(benchmark::State& state) {
  TweenManager manager;
  std::vector<float> values(500);
  std::vector<Vec3> vectors(500);
  auto token = std::make_shared<int>(0);
  for (size_t i = 0; i < values.size(); ++i) {
    float* v = &values[i];
    // Durations run from 0.5 s at i = 0 to 0.999 s at i = 499.
    manager.to([v] { return *v; }, [v](const float& x) { *v = x; }, 1.f, 0.5f + 0.001f * static_cast<float>(i))
        .loops(quill::tween::kLoopForever, LoopType::Yoyo)
        .liveness(token);
    Vec3* p = &vectors[i];
    manager.to([p] { return *p; }, [p](const Vec3& x) { *p = x; }, Vec3{1.f, 2.f, 3.f}, 0.7f)
        .ease(Ease::InOutCubic)
        .loops(quill::tween::kLoopForever, LoopType::Restart)
        .target(p);
  }
  for (auto _ : state) {
    manager.update(1.f / 60.f);
    benchmark::DoNotOptimize(values.data());
  }
}
BENCHMARK(BM_TweenUpdate1000)->Unit(benchmark::kMicrosecond);

}  // namespace
