// Built-in art is generated when a picture is first shown, so each picture must be
// cheap: a full-screen city or month background and an icon, at the sizes the game
// asks for (backgrounds at their bucket's size, icons at 256 px).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/graphics/BuiltinArt.h"

namespace {

using namespace quill;

constexpr float kScreenAspect = 540.0f / 1170.0f;

// Arguments: the long side asked for (backgrounds never go below 512).
void BM_CityBackground(benchmark::State& state) {
  const char* const cities[] = {"city/paris", "city/istanbul1", "city/amsterdam3", "city/zermatt", "city/stuttgart", "city/genoa"};
  size_t i = 0;
  for (auto _ : state) {
    gfx::Bitmap b = gfx::generateArt(cities[i++ % std::size(cities)], kScreenAspect, static_cast<int>(state.range(0)));
    benchmark::DoNotOptimize(b.pixels.data());
  }
}
BENCHMARK(BM_CityBackground)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);

void BM_CityThumbnail(benchmark::State& state) {
  for (auto _ : state) {
    gfx::Bitmap b = gfx::generateArt("city/thumb/sanfrancisco", 1.5f);
    benchmark::DoNotOptimize(b.pixels.data());
  }
}
BENCHMARK(BM_CityThumbnail)->Unit(benchmark::kMillisecond);

void BM_MonthBackground(benchmark::State& state) {
  int month = 0;
  for (auto _ : state) {
    const std::string name = "months/" + std::string(month % 12 < 9 ? "0" : "") + std::to_string(month % 12 + 1);
    ++month;
    gfx::Bitmap b = gfx::generateArt(name, kScreenAspect);
    benchmark::DoNotOptimize(b.pixels.data());
  }
}
BENCHMARK(BM_MonthBackground)->Unit(benchmark::kMillisecond);

void BM_Icon(benchmark::State& state, const char* name) {
  for (auto _ : state) {
    gfx::Bitmap b = gfx::generateArt(name, 1.0f, 256);
    benchmark::DoNotOptimize(b.pixels.data());
  }
}
BENCHMARK_CAPTURE(BM_Icon, hand, "icons/hand")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Icon, settings, "icons/settings")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Icon, bucket, "icons/bucket")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Icon, logo, "images/logo")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Icon, glow, "images/glow")->Unit(benchmark::kMillisecond);

}  // namespace
