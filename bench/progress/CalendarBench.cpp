// The daily calendar on the real main scene: building a six-row month (August 2026, from a
// Saturday, 42 cells) from the daily button to its last row, and one frame of the calendar
// standing on screen.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "engine/Assets.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/progress/DailyCalendar.h"
#include "game/save/FirstStart.h"
#include "game/save/PosixFileSystem.h"
#include "game/save/SaveFile.h"
#include "game/shell/GamePage.h"
#include "game/shell/GameScenes.h"
#include "game/shell/SceneLoader.h"

namespace {

using namespace quill;

class CalendarScene {
 public:
  CalendarScene() : clock_({2026, 8, 20, 12, 0, 0}) {
    log::setStderr(false);
    previous_ = setWallClock(&clock_);
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() / ("quill-bench-calendar-" + std::to_string(rd()));
    std::filesystem::create_directories(dir_);
    save::Database db = save::makeFirstStartDatabase(clock_.nowLocal());
    for (auto& u : db.userTable)
      if (save::textOrEmpty(u.language) == "tr") u.level = 30;
    for (int d = 1; d <= 12; ++d) db.dailyPuzzleTable.push_back({d, 8, std::string("tr")});
    save::PosixFileSystem fs;
    save::SaveFile(fs, dir_.string()).save(db);
    engine_.service<AssetStore>();
    game::registerGameScenes(engine_, game::defaultGameConfig(dir_));
    engine_.scenes().loadNow(game::kSplashSceneIndex);
    for (int i = 0; i < 600 && !started(); ++i) engine_.tick(kFrame);
  }
  ~CalendarScene() {
    setWallClock(previous_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    log::setStderr(true);
  }

  bool started() {
    auto* page = engine_.findFirst<game::GamePage>();
    return page && page->started();
  }
  game::GamePage& page() { return *engine_.findFirst<game::GamePage>(); }
  // Opens the calendar and runs frames until its last row is filled; returns the frames.
  int open() {
    game::GamePage& p = page();
    p.DailyPuzzleButtonClick();
    int frames = 0;
    while (p.dailyCalendar().dayPanelList.size() < 42 && frames < 30) {
      engine_.tick(kFrame);
      ++frames;
    }
    engine_.tick(kFrame);  // the layout of the last row
    return frames;
  }
  void frame() { engine_.tick(kFrame); }

 private:
  static constexpr float kFrame = 1.0f / 60.0f;
  FakeWallClock clock_;
  WallClock* previous_ = nullptr;
  std::filesystem::path dir_;
  Engine engine_;
};

void BM_CalendarBuild(benchmark::State& state) {
  CalendarScene scene;
  if (!scene.started()) {
    state.SkipWithError("the main scene did not start");
    return;
  }
  int frames = 0;
  for (auto _ : state) {
    frames = scene.open();
    benchmark::DoNotOptimize(frames);
  }
  state.counters["frames"] = frames;
  state.counters["cells"] = static_cast<double>(scene.page().dailyCalendar().dayPanelList.size());
}
BENCHMARK(BM_CalendarBuild)->Unit(benchmark::kMicrosecond);

void BM_CalendarStillFrame(benchmark::State& state) {
  CalendarScene scene;
  if (!scene.started()) {
    state.SkipWithError("the main scene did not start");
    return;
  }
  scene.open();
  for (int i = 0; i < 120; ++i) scene.frame();  // every tween of the opening has ended
  for (auto _ : state) scene.frame();
}
BENCHMARK(BM_CalendarStillFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
