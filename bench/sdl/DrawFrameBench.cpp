// Drawing the real game offscreen with SDL's software renderer at 540 x 1170: the game
// page of a level (its board, the wheel, the top bar and the hint buttons)
// and the level-complete panel mid-choreography (spinning glows, filling bars, growing
// panels). Every iteration builds the draw list and draws the whole screen, as an exposed
// window does: over the still layer (copied whole, the moving part drawn on top), or from
// scratch (the renderer forgets its last frames, so everything is composed again);
// allocations per drawn frame are counted (C++ and SDL heaps).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <SDL.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "app/GameProbe.h"
#include "app/script/ScriptSession.h"
#include "engine/Engine.h"
#include "engine/graphics/SceneDrawer.h"
#include "engine/graphics/ScreenMetrics.h"
#include "engine/sdl/SdlApp.h"
#include "engine/sdl/SdlDisplay.h"
#include "engine/sdl/SdlLayoutMeasurer.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/tween/ElementTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextLabel.h"
#include "game/play/WordJudging.h"
#include "game/play/LevelLifecycle.h"
#include "game/save/FirstStart.h"
#include "game/save/PosixFileSystem.h"
#include "game/save/SaveFile.h"
#include "game/shell/GamePage.h"
#include "game/shell/GameScenes.h"
#include "game/shell/SceneHelpers.h"
#include "game/shell/SceneLoader.h"

namespace {
std::atomic<long> g_allocations{0};
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t n) {
  ++g_allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace quill;

// SDL's own heap (surfaces, scaled-blit scratch) counts too.
struct SdlHeapCounter {
  SDL_malloc_func malloc_ = nullptr;
  SDL_calloc_func calloc_ = nullptr;
  SDL_realloc_func realloc_ = nullptr;
  SDL_free_func free_ = nullptr;
  SdlHeapCounter() {
    SDL_GetMemoryFunctions(&malloc_, &calloc_, &realloc_, &free_);
    SDL_SetMemoryFunctions([](size_t n) { return ++g_allocations, instance().malloc_(n); },
                           [](size_t n, size_t s) { return ++g_allocations, instance().calloc_(n, s); },
                           [](void* p, size_t n) { return ++g_allocations, instance().realloc_(p, n); },
                           [](void* p) { instance().free_(p); });
  }
  static SdlHeapCounter& instance();
};
SdlHeapCounter& SdlHeapCounter::instance() {
  static SdlHeapCounter counter;
  return counter;
}

// A save whose Turkish player is at `level`, played today (so the home page shows first).
void writeSave(const std::filesystem::path& dir, int level) {
  save::PosixFileSystem fs;
  save::SaveFile file(fs, dir.string());
  save::Database db = save::makeFirstStartDatabase(wallClock().nowLocal());
  for (auto& user : db.userTable)
    if (user.language.value_or("") == "tr") user.level = level;
  file.save(db);
}

// Level 550 of the Turkish list (a large board: the level lists are regenerated from time to
// time, so its words are read from the level, not written here);
// completing it fills the coin bar (the reward with the big glow).
constexpr int kLevel = 550;

struct GameScreen {
  std::filesystem::path dir;
  sdl::SdlDisplay display{{.offscreen = true, .width = 540, .height = 1170}};
  AssetStore assets;
  sdl::SdlRenderer renderer{display.renderer(), assets};
  std::unique_ptr<Engine> engine;
  gfx::SceneDrawer drawer;
  gfx::DrawList list;
  std::unique_ptr<app::GameProbe> probe;
  std::unique_ptr<script::ScriptSession> session;

  GameScreen() {
    SdlHeapCounter::instance();
    dir = std::filesystem::temp_directory_path() / ("quillmere-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    writeSave(dir, kLevel);
    renderer.setSoftwareSurface([this] { return display.softwareSurface(); });  // as SdlApp sets it
    engine = std::make_unique<Engine>();
    engine->setTextMeasurer(std::make_unique<sdl::SdlLayoutMeasurer>(renderer.text()));
    engine->setScreenSize(540, 1170);
    engine->service<gfx::ScreenMetrics>().dpi = 160;
    engine->setService(std::make_unique<AssetStore>());
    game::registerGameScenes(*engine, game::defaultGameConfig(dir));
    engine->scenes().loadNow(game::kSplashSceneIndex);
    for (int i = 0; i < 600 && !(page() && page()->started()); ++i) step();
    if (!page()) throw std::runtime_error("the main scene did not come up");
    seconds(0.6f);  // the home page's buttons grow in
    page()->levelLifecycle().StartButtonClick();
    for (int i = 0; i < 600 && !page()->board.wordsLocated; ++i) step();
    if (!page()->board.wordsLocated) throw std::runtime_error("the level did not start");
    seconds(1.5f);  // tiles and wheel grow in
  }
  ~GameScreen() {
    session.reset();
    probe.reset();
    engine.reset();
    std::filesystem::remove_all(dir);
  }

  game::GamePage* page() const { return engine->findFirst<game::GamePage>(); }
  void step() { engine->tick(1.0f / 60); }
  void seconds(float s) {
    for (int i = 0; i < static_cast<int>(std::lround(s * 60)); ++i) step();
  }

  // Some of the level's words found, traced over the wheel as a player would.
  void findSome() {
    const std::vector<std::string> words = page()->board.templogo->words;
    for (std::size_t i = 0; i < words.size() && i < 4; ++i) player().trace(words[i]);
    seconds(3.0f);  // the found letters fly home
  }
  script::ScriptSession& player() {
    if (!session) {
      probe = std::make_unique<app::GameProbe>(*engine);
      session = std::make_unique<script::ScriptSession>(*engine, *probe, script::ScriptHost{});
    }
    return *session;
  }
  // The level completed: every word found, the completion plays; stopped `at` seconds after
  // its panel shows.
  void completeLevel(float at) {
    const std::vector<std::string> words = page()->board.templogo->words;
    for (const std::string& word : words) player().trace(word);
    Element* panel = &player().element("successPanel");
    for (int i = 0; i < 900 && !panel->activeInHierarchy(); ++i) step();
    if (!panel->activeInHierarchy()) throw std::runtime_error("the level-complete panel did not show");
    seconds(at);
  }

  void draw() {
    drawer.build(*engine, list);
    renderer.drawFrame(list, 1.0f);
  }
  // QUILL_BENCH_SHOTS=DIR writes what a benchmark draws, for a look.
  void shot(const char* name) {
    if (const char* shots = std::getenv("QUILL_BENCH_SHOTS")) {
      draw();
      display.savePng(std::filesystem::path(shots) / name);
    }
  }
};

void drawLoop(benchmark::State& state, GameScreen& screen, bool fromScratch) {
  // The screen's first frame is drawn at once, its textures made in the frame after it;
  // what holds still goes into the still layer after a few frames.
  for (std::uint32_t i = 0; i <= sdl::SdlRenderer::kSettleFrames + 1; ++i) screen.draw();
  long allocations = 0, frames = 0;
  for (auto _ : state) {
    const long before = g_allocations.load();
    if (fromScratch) screen.renderer.forget();
    screen.draw();
    allocations += g_allocations.load() - before;
    ++frames;
  }
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
  state.counters["commands"] = static_cast<double>(screen.list.commands().size());
}

void BM_DrawFrame_GamePage(benchmark::State& state) {
  GameScreen screen;
  screen.findSome();
  screen.shot("bench-game-page.png");
  drawLoop(state, screen, false);
}
BENCHMARK(BM_DrawFrame_GamePage)->Unit(benchmark::kMicrosecond);

void BM_DrawFrame_GamePage_FromScratch(benchmark::State& state) {
  GameScreen screen;
  screen.findSome();
  drawLoop(state, screen, true);
}
BENCHMARK(BM_DrawFrame_GamePage_FromScratch)->Unit(benchmark::kMicrosecond);

// Mid-choreography: 0.55 s after the panel shows (the card grown, the bars filling, the
// glows spinning), and 3 s after (the coin flying to the middle, the big glow fading in).
void BM_DrawFrame_LevelComplete(benchmark::State& state) {
  GameScreen screen;
  const float at = static_cast<float>(state.range(0)) / 1000.0f;
  screen.completeLevel(at);
  screen.shot(at < 1 ? "bench-level-complete.png" : "bench-level-complete-reward.png");
  drawLoop(state, screen, true);  // its frames change everywhere: all of it, every time
}
BENCHMARK(BM_DrawFrame_LevelComplete)->Arg(550)->Arg(3000)->Unit(benchmark::kMillisecond);

// The tree walk alone, with the labels' cached layouts.
void BM_BuildDrawList(benchmark::State& state) {
  GameScreen screen;
  for (auto _ : state) {
    screen.drawer.build(*screen.engine, screen.list);
    benchmark::DoNotOptimize(screen.list.commands().data());
  }
  state.counters["commands"] = static_cast<double>(screen.list.commands().size());
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

// The yardstick the frames above are held to: one copy of the whole 540 x 1170 screen.
void BM_CopyScreen(benchmark::State& state) {
  std::vector<std::uint32_t> from(540 * 1170, 0xff336699u), to(540 * 1170);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * 4);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(from.size() * 4));
}
BENCHMARK(BM_CopyScreen)->Unit(benchmark::kMicrosecond);

// A first start, through the app's own frame (tick, draw what changed) offscreen: level 1's
// lesson with the tutorial hand tracing the first word. Each iteration is one frame that
// drew the hand moving; frames between that drew nothing (its pauses) count in its time.
void BM_Frame_TutorialHand(benchmark::State& state) {
  SdlHeapCounter::instance();
  const auto dir = std::filesystem::temp_directory_path() / ("quillmere-bench-tutorial-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  {
    AssetStore assets;
    Engine engine;
    engine.setService(std::make_unique<AssetStore>());
    sdl::SdlApp app(engine, assets, {.headless = true, .width = 540, .height = 1170, .frames = std::nullopt, .screenshot = std::nullopt});
    game::registerGameScenes(engine, game::defaultGameConfig(dir));
    engine.scenes().loadNow(game::kSplashSceneIndex);
    auto hand = [&]() -> Element* {
      auto* page = engine.findFirst<game::GamePage>();
      Element* e = page ? game::elementOf(page->ui.board.tutorialHandImage) : nullptr;
      return e && e->activeInHierarchy() ? e : nullptr;
    };
    for (int i = 0; i < 60 * 30 && !hand(); ++i) app.frame(1.0f / 60);
    if (!hand()) throw std::runtime_error("the tutorial hand did not show");
    for (int i = 0; i < 60; ++i) app.frame(1.0f / 60);  // its textures made, the hand under way
    long allocations = 0, frames = 0, ticks = 0;
    for (auto _ : state) {
      const long before = g_allocations.load();
      do ++ticks;
      while (!app.frame(1.0f / 60));
      allocations += g_allocations.load() - before;
      ++frames;
    }
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
    state.counters["ticks_per_frame"] = frames ? static_cast<double>(ticks) / static_cast<double>(frames) : 0;
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Frame_TutorialHand)->Unit(benchmark::kMicrosecond);

}  // namespace
