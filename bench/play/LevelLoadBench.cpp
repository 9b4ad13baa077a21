// LoadGamePage to a laid-out board: the level start (reset, puzzle, restore, layout, wheel),
// the 0.1 s before the board, the tiles, the word map and the reveal, on the real main
// scene. The level is a 7-letter wheel with 14 board words (shipped level 501).
#include <benchmark/benchmark.h>

#include <exception>
#include <memory>

#include "engine/Log.h"
#include "game/shell/GamePage.h"
#include "tests/support/GameSession.h"

namespace {

using namespace quill;

constexpr int kLevel = 501;
constexpr float kFrame = 1.0f / 60.0f;

// Loads the level and runs frames until its board is laid out (tiles made, words located,
// the grid placed). Returns the frames it took.
int loadLevel(test::GameSession& game) {
  game::GamePage& page = game.page();
  page.LoadGamePage("normal");
  int frames = 0;
  while (!page.board.wordsLocated && frames < 60) {
    game.engine.tick(kFrame);
    ++frames;
  }
  game.engine.rebuildLayout();
  return frames;
}

void BM_LevelLoad(benchmark::State& state) {
  log::setStderr(false);
  std::unique_ptr<test::GameSession> game;
  try {
    test::GameSessionOptions options;
    options.start = {2026, 3, 10, 12, 0, 0};
    options.fresh = false;
    options.level = kLevel;
    game = std::make_unique<test::GameSession>(options);
    game->waitForPage();
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  int frames = 0;
  for (auto _ : state) {
    frames = loadLevel(*game);
    benchmark::DoNotOptimize(frames);
  }
  auto& board = game->page().board;
  state.counters["frames"] = frames;
  state.counters["tiles"] = static_cast<double>(board.LetterButtons.size());
  state.counters["words"] = static_cast<double>(board.wordsIds.size());
  log::setStderr(true);
}
BENCHMARK(BM_LevelLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
