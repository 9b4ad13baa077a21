// A still game page costs no allocation a frame: mid-level with the board built and a word
// found, and on the level-complete panel with its glows turning. A binary of its own: it
// replaces the global operator new to count.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/Log.h"
#include "tests/game/shell/FlowHelpers.h"

namespace {
std::atomic<long> allocations{0};
}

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

namespace quill::testing {
namespace {

long allocationsOver(Game& game, int frames) {
  const long before = allocations.load();
  for (int i = 0; i < frames; ++i) game.engine().tick(1.0f / 60.0f);
  return allocations.load() - before;
}

TEST(SteadyFrame, AStillGamePageAllocatesNothing) {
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
