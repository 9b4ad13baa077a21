// The daily calendar on the real main scene: building a six-row month (August 2026, from a
// Saturday, 42 cells) from the daily button to its last row, and one frame of the calendar
// standing on screen.
#include <benchmark/benchmark.h>

#include <exception>
#include <memory>

#include "engine/Log.h"
#include "game/progress/DailyCalendar.h"
#include "game/shell/GamePage.h"
#include "tests/support/GameSession.h"

namespace {

using namespace quill;

constexpr float kFrame = 1.0f / 60.0f;

// A player at level 30 with twelve of August's days solved, on the home page; null (and
// the benchmark skipped) when the page does not start.
std::unique_ptr<test::GameSession> calendarPlayer(benchmark::State& state) {
  log::setStderr(false);
  try {
    test::GameSessionOptions options;
    options.start = {2026, 8, 20, 12, 0, 0};
    options.fresh = false;
    options.level = 30;
    options.prepareSave = [](save::Database& db) {
      for (int d = 1; d <= 12; ++d) db.dailyPuzzleTable.push_back({d, 8, std::string("tr")});
    };
    auto game = std::make_unique<test::GameSession>(options);
    game->waitForPage();
    return game;
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return nullptr;
  }
}

// Opens the calendar and runs frames until its last row is filled; returns the frames.
int openCalendar(test::GameSession& game) {
  game::GamePage& page = game.page();
  page.DailyPuzzleButtonClick();
  int frames = 0;
  while (page.dailyCalendar().dayPanelList.size() < 42 && frames < 30) {
    game.engine.tick(kFrame);
    ++frames;
  }
  game.engine.tick(kFrame);  // the layout of the last row
  return frames;
}

void BM_CalendarBuild(benchmark::State& state) {
  auto game = calendarPlayer(state);
  if (!game) return;
  int frames = 0;
  for (auto _ : state) {
    frames = openCalendar(*game);
    benchmark::DoNotOptimize(frames);
  }
  state.counters["frames"] = frames;
  state.counters["cells"] = static_cast<double>(game->page().dailyCalendar().dayPanelList.size());
  log::setStderr(true);
}
BENCHMARK(BM_CalendarBuild)->Unit(benchmark::kMicrosecond);

void BM_CalendarStillFrame(benchmark::State& state) {
  auto game = calendarPlayer(state);
  if (!game) return;
  openCalendar(*game);
  for (int i = 0; i < 120; ++i) game->engine.tick(kFrame);  // every tween of the opening has ended
  for (auto _ : state) game->engine.tick(kFrame);
  log::setStderr(true);
}
BENCHMARK(BM_CalendarStillFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
