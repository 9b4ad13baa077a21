// Drawing a game-like frame offscreen: 49 board tiles with letters, a 7-letter wheel with
// its line, 30 labels and 10 pictures, at the default window size (540 x 1170).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/graphics/SceneDrawer.h"
#include "engine/sdl/SdlDisplay.h"
#include "engine/sdl/SdlLayoutMeasurer.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/input/UILine.h"

namespace {

using namespace quill;

Element* node(Element* parent, Vec2 at, Vec2 size) {
  Element* e = parent->createChild("N");
  e->setRect({0.5f, 0.5f}, {0.5f, 0.5f}, at, size);
  return e;
}

void text(Element* e, std::string s, int size) {
  auto* l = e->add<TextLabel>();
  l->setText(std::move(s));
  l->setFontSize(size);
  l->setColor(Color(0.17f, 0.18f, 0.26f));
}

void buildScene(Engine& engine) {
  Element* root = engine.createRoot("Canvas");
  root->add<Canvas>();
  Element* bg = root->createChild("Bg");
  bg->setAnchors({0, 0}, {1, 1});
  bg->setSizeDelta({0, 0});
  bg->add<Image>()->setSprite("city/paris");
  const char* letters = "KALEMSTRUNBIOPDGHYZVC";
  for (int r = 0; r < 7; ++r)
    for (int c = 0; c < 7; ++c) {
      Element* tile = node(root, {(static_cast<float>(c) - 3) * 140, 900 - static_cast<float>(r) * 140}, {128, 128});
      tile->add<Image>()->setSprite("ui/tile");
      text(tile, std::string(1, letters[(r * 7 + c) % 21]), 80);
    }
  Element* wheel = node(root, {0, -600}, {640, 640});
  wheel->add<Image>()->setSprite("ui/wheel");
  std::vector<Vec2> points;
  for (int i = 0; i < 7; ++i) {
    const float a = static_cast<float>(i) * 6.2831853f / 7;
    const Vec2 at{-std::sin(a) * 220, std::cos(a) * 220};
    Element* letter = node(wheel, at, {160, 160});
    letter->add<Image>()->setSprite("ui/circle");
    text(letter, std::string(1, letters[i]), 100);
    if (i < 5) points.push_back(at);
  }
  auto* line = node(wheel, {0, 0}, {640, 640})->add<game::UILine>();
  line->cubicSpline = true;
  line->cubicSplinePoints = 40;
  line->SetPoints(points);
  for (int i = 0; i < 30; ++i) text(node(root, {0, -1100 + static_cast<float>(i) * 30}, {900, 60}), "Label <color=#ff8800>" + std::to_string(i) + "</color> ŞİĞ", 36);
  const char* pictures[] = {"ui/coin", "ui/star", "ui/gift", "ui/button", "ui/button_blue", "ui/bar_white", "ui/panel", "ui/shuffle", "ui/search", "months/05"};
  for (int i = 0; i < 10; ++i) node(root, {-450 + static_cast<float>(i) * 100, 1100}, {90, 90})->add<Image>()->setSprite(pictures[i]);
}

struct Fixture {
  sdl::SdlDisplay display{{.offscreen = true, .width = 540, .height = 1170}};
  AssetStore assets;
  sdl::SdlRenderer renderer{display.renderer(), assets};
  Engine engine;
  gfx::SceneDrawer drawer;
  gfx::DrawList list;
  Fixture() {
    engine.setTextMeasurer(std::make_unique<sdl::SdlLayoutMeasurer>(renderer.text()));
    engine.setScreenSize(540, 1170);
    buildScene(engine);
    engine.tick(1.0f / 60);
  }
};

void BM_BuildDrawList(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) {
    f.drawer.build(f.engine, f.list);
    benchmark::DoNotOptimize(f.list.vertices().data());
  }
  state.counters["commands"] = static_cast<double>(f.list.commands().size());
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

void BM_DrawFrame(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) {
    f.drawer.build(f.engine, f.list);
    f.display.clear();
    f.renderer.draw(f.list, 1.0f);
  }
  state.counters["vertices"] = static_cast<double>(f.list.vertices().size());
}
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMillisecond);

}  // namespace
