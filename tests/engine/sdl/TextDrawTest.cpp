// Labels drawn through the whole desktop path (tree, layout with the real fonts, scene
// drawer, SDL renderer) on offscreen screens of real phone and tablet sizes: the ink of a
// fitted label stays inside the rectangle its measurement gave it.
//
// QUILL_TEST_PNG_DIR=/some/dir writes every checked frame there for a look.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/graphics/SceneDrawer.h"
#include "engine/sdl/SdlDisplay.h"
#include "engine/sdl/SdlLayoutMeasurer.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextLabel.h"

namespace quill::sdl {
namespace {

// Pixel rectangle, top-left origin, half-open.
struct Box {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  int width() const { return x1 - x0; }
  int height() const { return y1 - y0; }
  bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// One offscreen screen with an engine whose canvas fills it, the real fonts measuring
// its layout, and the drawing path of the app.
class Screen {
 public:
  Screen(int width, int height) : display_({.offscreen = true, .width = width, .height = height}), renderer_(display_.renderer(), assets_) {
    setSize(width, height);
    engine_.setTextMeasurer(std::make_unique<SdlLayoutMeasurer>(renderer_.text()));
    canvas_ = engine_.createRoot("Canvas");
    canvas_->add<Canvas>();
  }
  ~Screen() {
    engine_.setTextMeasurer(nullptr);
    if (pixels_) SDL_FreeSurface(pixels_);
  }

  // The engine's screen may be smaller than the surface; drawing starts at its top-left.
  void setSize(int width, int height) {
    width_ = width, height_ = height;
    engine_.setScreenSize(static_cast<float>(width), static_cast<float>(height));
  }
  Engine& engine() { return engine_; }
  Element* canvas() { return canvas_; }
  SdlRenderer& renderer() { return renderer_; }

  // A label centred at `at` (canvas units from the centre).
  TextLabel* label(const std::string& text, int size, Vec2 at = {}, Vec2 rect = {100, 100}) {
    Element* e = canvas_->createChild("Label");
    e->setRect({0.5f, 0.5f}, {0.5f, 0.5f}, at, rect);
    auto* l = e->add<TextLabel>();
    l->setText(text);
    l->setFontSize(size);
    return l;
  }
  static void fit(TextLabel* l, bool width, bool height) {
    auto* f = l->element().add<ContentSizeFitter>();
    if (width) f->setHorizontalFit(ContentSizeFitter::Fit::PreferredSize);
    if (height) f->setVerticalFit(ContentSizeFitter::Fit::PreferredSize);
  }

  void draw() {
    engine_.tick(1.0f / 60);
    drawer_.build(engine_, list_);
    display_.clear();
    renderer_.draw(list_, 1.0f);
    if (pixels_) SDL_FreeSurface(pixels_);
    pixels_ = display_.readPixels();
  }
  // With QUILL_TEST_PNG_DIR set: the frame as a PNG, the rectangle outlined in blue just
  // outside it (after the checks, which the outline would spoil).
  void save(const std::string& name, Box rect) {
    const char* dir = std::getenv("QUILL_TEST_PNG_DIR");
    if (!dir) return;
    auto mark = [&](int x, int y) {
      if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
      auto* p = static_cast<std::uint8_t*>(pixels_->pixels) + y * pixels_->pitch + x * 4;
      p[0] = 40, p[1] = 90, p[2] = 255, p[3] = 255;
    };
    for (int x = rect.x0 - 1; x <= rect.x1; ++x) mark(x, rect.y0 - 1), mark(x, rect.y1);
    for (int y = rect.y0 - 1; y <= rect.y1; ++y) mark(rect.x0 - 1, y), mark(rect.x1, y);
    IMG_SavePNG(pixels_, (std::filesystem::path(dir) / (name + ".png")).string().c_str());
  }

  // The element's rectangle on screen, in pixels (upright bounds).
  Box rectOf(const Element& e) const {
    const auto c = e.worldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec3& p : c) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    const float h = static_cast<float>(height_);
    return {static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(h - y1)), static_cast<int>(std::ceil(x1)),
            static_cast<int>(std::ceil(h - y0))};
  }
  bool lit(int x, int y) const {
    const auto* row = static_cast<const std::uint8_t*>(pixels_->pixels) + y * pixels_->pitch;
    return std::max({row[x * 4], row[x * 4 + 1], row[x * 4 + 2]}) > 24;
  }
  // Bounding box of the ink inside `within` (the whole screen by default).
  Box ink(Box within = {0, 0, 1 << 20, 1 << 20}) const {
    within.x1 = std::min(within.x1, width_), within.y1 = std::min(within.y1, height_);
    within.x0 = std::max(within.x0, 0), within.y0 = std::max(within.y0, 0);
    Box b{1 << 20, 1 << 20, -1, -1};
    for (int y = within.y0; y < within.y1; ++y)
      for (int x = within.x0; x < within.x1; ++x)
        if (lit(x, y)) b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y), b.x1 = std::max(b.x1, x + 1), b.y1 = std::max(b.y1, y + 1);
    return b;
  }
  int inkOutside(Box r, int margin = 1) const {
    int n = 0;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x)
        n += lit(x, y) && (x < r.x0 - margin || x >= r.x1 + margin || y < r.y0 - margin || y >= r.y1 + margin);
    return n;
  }

 private:
  SdlDisplay display_;
  AssetStore assets_;
  SdlRenderer renderer_;
  Engine engine_;
  gfx::SceneDrawer drawer_;
  gfx::DrawList list_;
  Element* canvas_ = nullptr;
  SDL_Surface* pixels_ = nullptr;
  int width_ = 0, height_ = 0;
};

std::string sizeName(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

struct LabelCase {
  const char* name;
  const char* text;
  int size;
  bool bold;
  bool wrap;
  float fixedWidth;  // > 0: this width, only the height fitted
};

// Each label alone on the screen, fitted by the layout: no ink outside its rectangle.
TEST(TextDrawTest, FittedLabelsStayInsideTheirRectanglesOnPhonesAndTablets) {
  const LabelCase cases[] = {
      {"daily", "Günlük Bulmaca", 40, false, true, 0},
      {"bold_title", "Seviye Tamamlandı", 80, true, true, 0},
      {"sentence", "Bugünkü bulmacayı çözdün, yarın yine gel!", 48, false, false, 0},
      {"trailing_newline", "Jetonlar\n", 50, false, true, 0},
      {"fallback_arrow", "Devam →", 60, false, true, 0},
      {"highlight_in_word", "Ş<color=#ff4040>E</color>HİR <b>bul</b>", 50, false, true, 0},
      {"two_lines", "Bir\nİki Üç", 44, false, true, 0},
      {"long_word", "KÜTÜPHANECİLİK", 60, false, true, 220},
  };
  const std::pair<int, int> screens[] = {{540, 1170}, {1080, 2400}, {1536, 2048}};
  for (const auto& [w, h] : screens) {
    Screen screen(w, h);
    for (const LabelCase& c : cases) {
      SCOPED_TRACE(sizeName(w, h) + " " + c.name);
      TextLabel* l = screen.label(c.text, c.size, {0, 200}, {c.fixedWidth > 0 ? c.fixedWidth : 100, 100});
      if (c.bold) l->setFont("NotoSans-Bold");
      l->setWrap(c.wrap);
      Screen::fit(l, c.fixedWidth <= 0, true);
      screen.draw();
      const Box rect = screen.rectOf(l->element());
      const Box ink = screen.ink();
      ASSERT_FALSE(ink.empty());
      EXPECT_GT(ink.height(), rect.height() / 4);
      if (c.fixedWidth <= 0) {
        EXPECT_GT(ink.width(), rect.width() * 0.85);  // and fills it: drawn at its measured width
      }
      EXPECT_EQ(screen.inkOutside(rect), 0) << "rect " << rect.x0 << "," << rect.y0 << " - " << rect.x1 << "," << rect.y1
                                            << "; ink " << ink.x0 << "," << ink.y0 << " - " << ink.x1 << "," << ink.y1;
      screen.save(sizeName(w, h) + "_" + c.name, rect);
      screen.engine().destroy(&l->element());
    }
  }
}

// What is measured is what is drawn at every screen height: a label fitted to its
// measured width never wraps its last word.
TEST(TextDrawTest, FittedLabelKeepsItsLineAtEveryScreenHeight) {
  Screen screen(1108, 2400);
  TextLabel* l = screen.label("Günlük Bulmaca", 40);
  Screen::fit(l, true, true);
  for (int h = 800; h <= 2400; h += 50) {
    const int w = h * 540 / 1170;
    SCOPED_TRACE(sizeName(w, h));
    screen.setSize(w, h);
    screen.draw();
    const Box rect = screen.rectOf(l->element());
    EXPECT_EQ(screen.inkOutside(rect), 0);
    EXPECT_GT(screen.ink().height(), rect.height() / 3);
  }
}

// A coloured letter inside a word neither moves the word to another line nor keeps it
// on a line it does not fit: it breaks where the plain text breaks.
TEST(TextDrawTest, ColourTagInsideAWordWrapsLikeThePlainWord) {
  Screen screen(1080, 2400);
  SdlLayoutMeasurer measurer(screen.renderer().text());
  TextLabel* probe = screen.label("Günlük Bulmaca", 50);
  const float oneLine = measurer.preferredSize(*probe, 0).x;
  screen.engine().destroy(&probe->element());
  Box inks[2];
  const char* texts[] = {"Günlük Bulmaca", "Günlük Bul<color=#ff4040>m</color>aca"};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(texts[i]);
    TextLabel* l = screen.label(texts[i], 50, {0, 0}, {oneLine * 0.9f, 100});
    Screen::fit(l, false, true);
    screen.draw();
    inks[i] = screen.ink();
    EXPECT_EQ(screen.inkOutside(screen.rectOf(l->element())), 0);
    screen.save("tag_in_word_" + std::to_string(i), screen.rectOf(l->element()));
    screen.engine().destroy(&l->element());
  }
  EXPECT_NEAR(inks[1].x0, inks[0].x0, 1);
  EXPECT_NEAR(inks[1].x1, inks[0].x1, 1);
  EXPECT_NEAR(inks[1].y0, inks[0].y0, 1);
  EXPECT_NEAR(inks[1].y1, inks[0].y1, 1);
  EXPECT_GT(inks[0].height(), 80);  // two lines
}

// A character from a fallback font leaves the line on the main face's baseline.
TEST(TextDrawTest, FallbackCharacterKeepsTheBaseline) {
  Screen screen(1080, 2400);
  const char* texts[] = {"Devam", "Devam →", "Devam ★"};
  Box word[3];
  for (int i = 0; i < 3; ++i) {
    TextLabel* l = screen.label(texts[i], 90, {0, 0}, {900, 300});
    l->setAlignment(Alignment::MiddleLeft);
    screen.draw();
    const Box rect = screen.rectOf(l->element());
    word[i] = screen.ink({rect.x0, 0, rect.x0 + 200, 1 << 20});  // "De": main face only
    screen.save("baseline_" + std::to_string(i), rect);
    screen.engine().destroy(&l->element());
  }
  for (int i = 1; i < 3; ++i) {
    SCOPED_TRACE(texts[i]);
    EXPECT_NEAR(word[i].y0, word[0].y0, 1);
    EXPECT_NEAR(word[i].y1, word[0].y1, 1);
    EXPECT_NEAR(word[i].x0, word[0].x0, 1);
  }
}

// Text far above the largest face size still draws at its size (tablet titles).
TEST(TextDrawTest, LargeTextDrawsAtItsSize) {
  Screen screen(1536, 2048);
  screen.canvas()->get<Canvas>()->setReferenceHeight(2048);  // one canvas unit per pixel
  int heights[2];
  const int sizes[] = {400, 1000};
  for (int i = 0; i < 2; ++i) {
    TextLabel* l = screen.label("H", sizes[i], {0, 0}, {1500, 1600});
    l->setWrap(false);
    screen.draw();
    heights[i] = screen.ink().height();
    screen.save("large_" + std::to_string(sizes[i]), screen.rectOf(l->element()));
    screen.engine().destroy(&l->element());
  }
  ASSERT_GT(heights[0], 200);
  EXPECT_NEAR(static_cast<float>(heights[1]) / static_cast<float>(heights[0]), 2.5f, 0.06f);
}

// A label squeezed on x (a tile flip) draws narrower letters; on y, shorter ones.
TEST(TextDrawTest, ScaleOnEitherAxisScalesTheLetters) {
  Screen screen(1080, 2400);
  TextLabel* l = screen.label("MAMA", 100, {0, 0}, {700, 200});
  screen.draw();
  const Box full = screen.ink();
  const struct {
    Vec3 scale;
    float width, height;
  } cases[] = {{{0.5f, 1, 1}, 0.5f, 1}, {{1, 0.5f, 1}, 1, 0.5f}, {{-0.3f, 1, 1}, 0.3f, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.scale.x) + " x " + std::to_string(c.scale.y));
    l->element().setLocalScale(c.scale);
    screen.draw();
    const Box ink = screen.ink();
    screen.save("scale_" + std::to_string(c.scale.x) + "x" + std::to_string(c.scale.y), screen.rectOf(l->element()));
    EXPECT_NEAR(static_cast<float>(ink.width()) / static_cast<float>(full.width()), c.width, 0.06f);
    EXPECT_NEAR(static_cast<float>(ink.height()) / static_cast<float>(full.height()), c.height, 0.06f);
  }
}

int openDescriptors() {
  int n = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

// Labels with symbol fallbacks at every size neither keep a file open per face and size
// nor pile up textures; a countdown that changes every frame keeps a handful.
TEST(TextDrawTest, FontsAndTexturesStayBoundedWhateverIsDrawn) {
  Screen screen(540, 1170);
  TextLabel* symbols = screen.label("Devam → ★ ✓", 10, {0, 300}, {1000, 600});
  screen.draw();
  const int descriptors = openDescriptors();
  for (int size = 10; size <= 400; size += 3) {
    symbols->setFontSize(size);
    symbols->setFont(size % 2 ? "NotoSans-Bold" : "");
    screen.draw();
  }
  EXPECT_LE(openDescriptors(), descriptors + 4);

  symbols->setFontSize(40);
  TextLabel* countdown = screen.label("", 60, {0, -300}, {600, 200});
  for (int frame = 0; frame < 300; ++frame) {
    char text[16];
    std::snprintf(text, sizeof text, "0:%02d.%02d", (300 - frame) / 60, (300 - frame) % 60);
    countdown->setText(text);
    screen.draw();
  }
  EXPECT_LE(screen.renderer().text().cachedPieces(), 24u);
  EXPECT_GT(screen.renderer().text().cachedPieces(), 0u);
}

}  // namespace
}  // namespace quill::sdl
