// A still game page costs no allocation a frame: mid-level with the board built and a word
// found, and on the level-complete panel with its glows turning. A binary of its own: it
// replaces the global operator new to count.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/Log.h"
#include "tests/game/shell/FlowHelpers.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUILL_UNDER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QUILL_UNDER_ASAN 1
#endif

namespace {
std::atomic<long> allocations{0};
}

// Under the address sanitizer the allocator is its own; the count is taken in the plain build.
#ifndef QUILL_UNDER_ASAN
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
// The JSON parser asks for aligned blocks: they are counted and freed the same way.
void* operator new(std::size_t size, std::align_val_t align) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  const auto a = static_cast<std::size_t>(align);
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
#endif

namespace quill::testing {
namespace {

long allocationsOver(Game& game, int frames) {
  const long before = allocations.load();
  for (int i = 0; i < frames; ++i) game.engine().tick(1.0f / 60.0f);
  return allocations.load() - before;
}

TEST(SteadyFrame, AStillGamePageAllocatesNothing) {
#ifdef QUILL_UNDER_ASAN
  GTEST_SKIP() << "allocations are counted in the build without the address sanitizer";
#endif
  log::setStderr(false);
  TestContent content;
  content.write(TestContent::list(8), {});
  Game game(atLevel(content, 7));
  playLevel(game);
  game.trace("RAF");
  game.wait(3);  // the flight, the fades and the save are over
  EXPECT_EQ(allocationsOver(game, 120), 0);

  game.trace("FAR");
  game.waitUntilShown("completeNextButton", 6);
  game.wait(3);  // the bars have moved; only the glows turn
  EXPECT_EQ(allocationsOver(game, 120), 0);
  log::setStderr(true);
}

}  // namespace
}  // namespace quill::testing
