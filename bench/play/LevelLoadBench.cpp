// LoadGamePage to a laid-out board: the level start (reset, puzzle, restore, layout, wheel),
// the 0.1 s before the board, the tiles, the word map and the reveal, on the real main
// scene. The level is a 7-letter wheel with 14 board words (shipped level 501).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "engine/Assets.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/save/FirstStart.h"
#include "game/save/PosixFileSystem.h"
#include "game/save/SaveFile.h"
#include "game/shell/GamePage.h"
#include "game/shell/GameScenes.h"
#include "game/shell/SceneLoader.h"

namespace {

using namespace quill;

constexpr int kLevel = 501;

class MainScene {
 public:
  MainScene() : clock_({2026, 3, 10, 12, 0, 0}) {
    log::setStderr(false);
    previous_ = setWallClock(&clock_);
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() / ("quill-bench-" + std::to_string(rd()));
    std::filesystem::create_directories(dir_);
    save::Database db = save::makeFirstStartDatabase(clock_.nowLocal());
    for (auto& u : db.userTable)
      if (save::textOrEmpty(u.language) == "tr") u.level = kLevel;
    save::PosixFileSystem fs;
    save::SaveFile(fs, dir_.string()).save(db);
    engine_.service<AssetStore>();
    game::registerGameScenes(engine_, game::defaultGameConfig(dir_));
    engine_.scenes().loadNow(game::kSplashSceneIndex);
    for (int i = 0; i < 600 && !started(); ++i) engine_.tick(kFrame);
  }
  ~MainScene() {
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
  // Loads the level and runs frames until its board is laid out (tiles made, words
  // located, the grid placed). Returns the frames it took.
  int loadLevel() {
    game::GamePage& p = page();
    p.LoadGamePage("normal");
    int frames = 0;
    while (!p.board.wordsLocated && frames < 60) {
      engine_.tick(kFrame);
      ++frames;
    }
    engine_.rebuildLayout();
    return frames;
  }

 private:
  static constexpr float kFrame = 1.0f / 60.0f;
  FakeWallClock clock_;
  WallClock* previous_ = nullptr;
  std::filesystem::path dir_;
  Engine engine_;
};

void BM_LevelLoad(benchmark::State& state) {
  MainScene scene;
  if (!scene.started()) {
    state.SkipWithError("the main scene did not start");
    return;
  }
  int frames = 0;
  for (auto _ : state) {
    frames = scene.loadLevel();
    benchmark::DoNotOptimize(frames);
  }
  auto& board = scene.page().board;
  state.counters["frames"] = frames;
  state.counters["tiles"] = static_cast<double>(board.LetterButtons.size());
  state.counters["words"] = static_cast<double>(board.wordsIds.size());
}
BENCHMARK(BM_LevelLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
