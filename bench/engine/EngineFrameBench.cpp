// Cost of one frame of a 2,000-element scene: per-frame components, waiting routines,
// a laid-out grid and row, and the draw-order walk a renderer makes.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/Engine.h"
#include "engine/Traversal.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextLabel.h"

namespace {
// Atomic because the replaced operator new serves the whole process, whichever thread allocates.
std::atomic<long> g_allocations{0};
}

// Counting allocations: the steady-state frame must make none.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
// A zero-byte request becomes one byte, since malloc(0) may return null and that would be taken
// for running out of memory. Memory comes from malloc, so both deletes below must release it with
// free.
void* operator new(std::size_t n) {
  ++g_allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace quill {
namespace {

// Changes its element's rotation every frame, 1.5 degrees per 1/60 s step, so the scene never
// settles into an unchanging state.
class Spinner : public ComponentOf<Spinner> {
 public:
  float angle = 0;
  void update(float dt) override { angle += dt * 90; }
  void lateUpdate(float) override { element().setLocalEulerAngles({0, 0, angle}); }
};

// Its routine spends nearly all its time waiting: every half second it enlarges the element for
// one frame, then restores it.
class Pulser : public ComponentOf<Pulser> {
 public:
  void start() override { startRoutine(pulse()); }
  Routine pulse() {
    while (true) {
      co_await wait(0.5f);
      element().setLocalScale({1.1f, 1.1f, 1});
      co_await nextFrame();
      element().setLocalScale({1, 1, 1});
    }
  }
};

// made counts the elements created here, to land on 2,000: the canvas, 40 panels and 1,600 items
// give 1,641, the board and its 150 tile-and-letter pairs bring 1,942, the row makes 1,943, and 57
// labels fill the rest. Adding elements above shrinks the row.
struct BigScene {
  Engine engine;
  BigScene() {
    Element* canvas = engine.createRoot("Canvas");
    canvas->add<Canvas>();
    int made = 1;
    // 40 panels of 40 images, 200 of them animated by a component, 40 with a routine.
    for (int p = 0; p < 40; ++p) {
      Element* panel = canvas->createChild("panel");
      panel->add<CanvasGroup>();
      ++made;
      for (int i = 0; i < 40; ++i, ++made) {
        Element* e = panel->createChild("item");
        e->setAnchoredPosition({float(i * 10), float(p * 10)});
        e->add<Image>();
        if ((p * 40 + i) % 8 == 0) e->add<Spinner>();
        // Picks the second item of each panel. Those indices leave remainder 1 modulo 8, so no
        // item has both a Spinner and a Pulser.
        if ((p * 40 + i) % 40 == 1) e->add<Pulser>();
      }
    }
    // A board of 300 tiles with letters, and a row of 8 letters.
    Element* board = canvas->createChild("board");
    board->setSizeDelta({1000, 1000});
    auto* grid = board->add<GridLayoutGroup>();
    grid->setCellSize({60, 60});
    grid->setConstraint(GridLayoutGroup::Constraint::FixedColumnCount, 15);
    ++made;
    for (int i = 0; i < 150; ++i, made += 2) {
      Element* tile = board->createChild("tile");
      tile->add<Image>();
      tile->createChild("letter")->add<TextLabel>()->setText("Ş");
    }
    Element* row = canvas->createChild("row");
    row->add<HorizontalLayoutGroup>()->setSpacing(4);
    ++made;
    while (made < 2000) {
      Element* l = row->createChild("l");
      l->add<TextLabel>()->setText("A");
      ++made;
    }
    for (int i = 0; i < 10; ++i) engine.tick(1.f / 60.f);  // first runs, first layout
  }
};

void BM_EngineFrame2000(benchmark::State& state) {
  BigScene scene;
  long allocs = 0;
  long frames = 0;
  for (auto _ : state) {
    // Sampling right around the tick leaves out whatever the benchmark library allocates. The
    // counter is an average, so an occasional allocation shows up as a fraction.
    const long before = g_allocations.load();
    scene.engine.tick(1.f / 60.f);
    allocs += g_allocations.load() - before;
    ++frames;
  }
  state.counters["allocs_per_frame"] = double(allocs) / double(frames);
}
BENCHMARK(BM_EngineFrame2000)->Unit(benchmark::kMicrosecond);

void BM_DrawWalk2000(benchmark::State& state) {
  BigScene scene;
  for (auto _ : state) {
    float sum = 0;
    // The engine is not ticked in this loop, so each pass walks the same unchanged scene. Summing
    // the results gives the walk an output the compiler cannot discard.
    visitDrawOrder(scene.engine, [&](Element&, const Affine2& world, float alpha) { sum += world.tx * alpha; });
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_DrawWalk2000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quill
