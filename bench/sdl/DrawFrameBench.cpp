// Drawing the real game offscreen with SDL's software renderer at 540 x 1170: the game
// page of a level (a 9 x 8 board, a 7-letter wheel, the top bar and the hint buttons)
// and the level-complete panel mid-choreography (spinning glows, filling bars, growing
// panels). Every iteration builds the draw list and executes it, as a frame that has
// something to show does; allocations per drawn frame are counted (C++ and SDL heaps).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <SDL.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include "engine/Engine.h"
#include "engine/graphics/SceneDrawer.h"
#include "engine/graphics/ScreenMetrics.h"
#include "engine/sdl/SdlDisplay.h"
#include "engine/sdl/SdlLayoutMeasurer.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/tween/ElementTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextLabel.h"
#include "game/play/BoardLayout.h"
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

// The 9 x 8 board's cells: a crossword-like pattern; '.' is no cell, a capital a solved
// letter, a small one a letter still to find.
constexpr const char* kBoard[9] = {
    "KALEM.s.", "a...arab", "yazI.l.a", "a..k.t.l", "..sIRA.i", "d.i.a..k", "eLMA.kaR", "r.i...s.", "e.tarla."};
constexpr const char* kWheel = "KALEMSİ";

struct GameScreen {
  std::filesystem::path dir;
  sdl::SdlDisplay display{{.offscreen = true, .width = 540, .height = 1170}};
  AssetStore assets;
  sdl::SdlRenderer renderer{display.renderer(), assets};
  std::unique_ptr<Engine> engine;
  gfx::SceneDrawer drawer;
  gfx::DrawList list;

  GameScreen() {
    SdlHeapCounter::instance();
    dir = std::filesystem::temp_directory_path() / ("quillmere-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    writeSave(dir, 30);
    engine = std::make_unique<Engine>();
    engine->setTextMeasurer(std::make_unique<sdl::SdlLayoutMeasurer>(renderer.text()));
    engine->setScreenSize(540, 1170);
    engine->service<gfx::ScreenMetrics>().dpi = 160;
    engine->setService(std::make_unique<AssetStore>());
    game::registerGameScenes(*engine, game::defaultGameConfig(dir));
    engine->scenes().loadNow(game::kSplashSceneIndex);
    for (int i = 0; i < 600 && !(page() && page()->started()); ++i) step();
    if (!page()) throw std::runtime_error("the main scene did not come up");
    page()->LoadGamePage("normal");
    layBoard();
    seconds(2.0f);
  }
  ~GameScreen() {
    engine.reset();
    std::filesystem::remove_all(dir);
  }

  game::GamePage* page() const { return engine->findFirst<game::GamePage>(); }
  void step() { engine->tick(1.0f / 60); }
  void seconds(float s) {
    for (int i = 0; i < static_cast<int>(std::lround(s * 60)); ++i) step();
  }

  // The board and wheel of a 9 x 8 level, as the level start lays them out.
  void layBoard() {
    auto& ui = page()->ui;
    play::LayoutInput in;
    in.rows = 9;
    in.columns = 8;
    in.canvasWidth = play::canvasWidthFor(540, 1170);
    in.dpi = 160;
    in.canvasScaleFactor = 1170.0f / Canvas::kReferenceHeight;
    in.userlevelno = 30;
    const play::BoardLayout out = play::computeBoardLayout(in);
    Element* area = ui.board.WordBoardPanel.get();
    area->setSizeDelta({out.boardSize.x, out.boardSize.y});
    area->setLocalPosition({out.boardPosition.x, out.boardPosition.y, out.boardPosition.z});
    Element* letters = ui.board.LettersPanel.get();
    auto* grid = letters->get<GridLayoutGroup>();
    grid->setCellSize({out.gridCellSize.x, out.gridCellSize.y});
    grid->setSpacing({out.spacing, out.spacing});
    grid->setConstraint(GridLayoutGroup::Constraint::FixedColumnCount, 8);
    letters->setActive(true);
    const int letterSize = static_cast<int>(std::lround(out.buttonwidth * 0.65f));
    for (const char* row : kBoard)
      for (int c = 0; c < 8; ++c) {
        Element* tile = engine->instantiate(*ui.board.LetterTemplate, letters);
        tile->setActive(true);
        const char cell = row[c];
        auto* group = tile->get<CanvasGroup>();
        if (cell == '.') {
          if (group) group->setAlpha(0);
          continue;
        }
        const bool solved = cell >= 'A' && cell <= 'Z';
        if (solved) tile->find("LetterRight")->get<Image>()->setAlpha(1);
        auto* label = tile->find("LetterLabel")->get<TextLabel>();
        label->setFontSize(letterSize);
        label->setText(solved ? std::string(1, cell) : "");
      }
    Element* wheel = ui.board.letterWheel.get();
    const auto letters7 = std::string(kWheel);
    for (int i = 0, at = 0; i < 7; ++i) {
      Element* letter = engine->instantiate(*wheel->root()->find("Templates/letterUITemplate"), wheel);
      letter->setActive(true);
      const float a = static_cast<float>(i) * 6.2831853f / 7;
      letter->setAnchoredPosition({-std::sin(a) * 220, std::cos(a) * 220});
      const int len = (letters7[static_cast<std::size_t>(at)] & 0x80) ? 2 : 1;
      letter->find("letterText")->get<TextLabel>()->setText(letters7.substr(static_cast<std::size_t>(at), len));
      at += len;
    }
  }

  // The level-complete panel as the completion plays it for a level that fills the coin
  // bar: the card grows in, the bars fill, the small glows spin; the big glow behind the
  // card fades in only after 2.6 s. Stopped `at` seconds in.
  void completeLevel(float at) {
    auto& s = page()->ui.success;
    for (Element* e : {&*page()->ui.board.WordBoardPanel, &*page()->ui.hints.hintPanel}) e->setActive(false);
    game::setShown(s.successPanel, true);
    game::setShown(s.levelSuccessPanel, true);
    game::setShown(s.successSonPanel, false);
    game::setShown(s.completeRestartButton, false);
    game::setShown(s.completeHomeButton, false);
    game::setText(s.congratsText, "Tebrikler!");
    game::setText(s.goldProgressWordText, "9/10");
    game::setText(s.backgroundProgressWordText, "23/50");
    game::setText(s.backgroundProgressCityText, "Bali");
    game::setText(s.goldProgressCoinAmountText, "+50");
    for (Image* glow : {s.goldProgressRotateImage.get(), s.backgroundProgressRotateImage.get(), s.RotationBackImage.get()}) {
      glow->element().setActive(true);
      tween::rotate(glow->element(), 1800, 100).ease(tween::Ease::Linear).loops(-1);
    }
    s.RotationBackImage->setAlpha(0);
    tween::fade(*s.RotationBackImage, 1, 0.5f).delay(2.6f);
    s.levelSuccessPanelBackImage->element().setLocalScale({0, 0, 1});
    tween::scale(s.levelSuccessPanelBackImage->element(), 1, 0.2f);
    for (Element* e : {&s.congratsText->element(), &*s.goldProgressPanel, &*s.backgroundProgressPanel}) {
      e->setLocalScale({0, 0, 1});
      tween::scale(*e, 1, 0.2f).delay(0.2f);
    }
    s.goldProgressIcImage->setFillAmount(0.9f);
    tween::fillAmount(*s.goldProgressIcImage, 1.0f, 0.3f).delay(0.4f);
    s.backgroundProgressIcImage->setFillAmount(0.44f);
    tween::fillAmount(*s.backgroundProgressIcImage, 0.46f, 0.3f).delay(0.8f);
    for (Element* e : {&s.goldProgressDisImage->element(), &s.goldProgressIcImage->element(),
                       &s.goldProgressRotateImage->element(), &s.goldProgressWordText->element(), &*s.backgroundProgressPanel})
      tween::scale(*e, 0, 0.6f).delay(1.5f);
    Element* coin = &s.goldProgressCoinImage->element();
    tween::scale(*coin, 2, 1.5f).delay(1.5f);
    tween::move(*coin, s.goldBigCoinImage->element().position(), 1.5f).delay(1.5f);
    s.completeNextButton->element().setLocalScale({0, 0, 1});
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

void drawLoop(benchmark::State& state, GameScreen& screen) {
  screen.draw();  // textures made once, as on the first frame of the screen
  long allocations = 0, frames = 0;
  for (auto _ : state) {
    const long before = g_allocations.load();
    screen.draw();
    allocations += g_allocations.load() - before;
    ++frames;
  }
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
  state.counters["commands"] = static_cast<double>(screen.list.commands().size());
}

void BM_DrawFrame_GamePage(benchmark::State& state) {
  GameScreen screen;
  screen.shot("bench-game-page.png");
  drawLoop(state, screen);
}
BENCHMARK(BM_DrawFrame_GamePage)->Unit(benchmark::kMillisecond);

// Mid-choreography: 0.55 s in (bars filling, glows spinning), and 3 s in (the coin
// flying to the middle, the big glow fading in behind the card).
void BM_DrawFrame_LevelComplete(benchmark::State& state) {
  GameScreen screen;
  const float at = static_cast<float>(state.range(0)) / 1000.0f;
  screen.completeLevel(at);
  screen.shot(at < 1 ? "bench-level-complete.png" : "bench-level-complete-reward.png");
  drawLoop(state, screen);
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

}  // namespace
