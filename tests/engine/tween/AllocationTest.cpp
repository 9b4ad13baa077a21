// Counts heap allocations to show that running tweens allocate nothing per frame. A
// binary of its own: it replaces the global operator new.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/tween/TweenManager.h"

namespace {
std::atomic<long> allocations{0};
}

// g++ sees the malloc/free pair through inlining and takes it for a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace quill::tween {
namespace {

TEST(TweenAllocation, SteadyStateUpdatesAllocateNothing) {
  TweenManager manager;
  auto token = std::make_shared<int>(0);
  std::vector<float> values(100);
  std::vector<Vec3> vectors(100);
  int target = 0;
  for (size_t i = 0; i < values.size(); ++i) {
    float* v = &values[i];
    manager.to([v] { return *v; }, [v](const float& x) { *v = x; }, 1.f, 0.3f)
        .loops(kLoopForever, LoopType::Yoyo)
        .liveness(token)
        .onUpdate([] {});
    Vec3* p = &vectors[i];
    auto get = [p] { return *p; };
    auto set = [p](const Vec3& x) { *p = x; };
    switch (i % 3) {
      case 0: manager.punch(get, set, {1.f, 1.f, 0.f}, 0.5f).loops(kLoopForever).target(&target); break;
      case 1: manager.shake(get, set, {5.f, 5.f, 0.f}, 0.5f).loops(kLoopForever); break;
      case 2: manager.path(get, set, {{1.f, 2.f, 0.f}, {3.f, 0.f, 0.f}}, 0.5f).loops(kLoopForever); break;
    }
  }
  for (int i = 0; i < 10; ++i) manager.update(1.f / 60.f);
  const long before = allocations.load();
  for (int i = 0; i < 200; ++i) manager.update(1.f / 60.f);
  EXPECT_EQ(allocations.load() - before, 0);
  EXPECT_EQ(manager.activeCount(), 200u);
}

}  // namespace
}  // namespace quill::tween
