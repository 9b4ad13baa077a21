// Drawing only what changed gives the very pixels of drawing everything: random scenes of
// the kinds of commands the game draws (a background, tinted and cut pictures, turned
// ones, a translucent veil, flat rectangles, triangles, text) change at random, mostly near
// the top so a still layer forms beneath, and are drawn three ways: only what changed, the
// whole frame with the same history, and from scratch with every texture made. And the span
// blender those frames copy pictures with gives what SDL's blitter gives.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/graphics/FrameDamage.h"
#include "engine/graphics/SpanBlit.h"
#include "engine/graphics/TextLayout.h"
#include "engine/sdl/SdlDisplay.h"
#include "engine/sdl/SdlRenderer.h"

namespace quill::sdl {
namespace {

constexpr int kWidth = 320, kHeight = 560;

struct Item {
  enum Kind { Picture, Turned, Flat, Triangles, Text } kind = Picture;
  std::string picture;
  float x = 0, y = 0, w = 0, h = 0, angle = 0, cut = 1;
  gfx::Rgba tint{255, 255, 255, 255};
  std::string text;
};

struct Screen {
  SdlDisplay display{{.offscreen = true, .width = kWidth, .height = kHeight}};
  AssetStore assets;
  SdlRenderer renderer{display.renderer(), assets};
  Screen() {
    renderer.setSoftwareSurface([this] { return display.softwareSurface(); });
  }
  std::vector<std::uint8_t> pixels() const {
    SDL_Surface* s = display.readPixels();
    std::vector<std::uint8_t> out(static_cast<std::size_t>(s->pitch) * static_cast<std::size_t>(s->h));
    std::memcpy(out.data(), s->pixels, out.size());
    SDL_FreeSurface(s);
    return out;
  }
};

class Scene {
 public:
  explicit Scene(unsigned seed, SdlText& text) : random_(seed), text_(text) {
    Item background;
    background.picture = "images/home_background";
    background.w = kWidth, background.h = kHeight;
    items_.push_back(background);
    for (int i = 0; i < 14; ++i) items_.push_back(randomItem());
  }

  // A few items change: the top ones often, the rest seldom; some come and go.
  void change() {
    const int changes = pick(0, 3);
    for (int c = 0; c < changes; ++c) {
      const bool top = chance(0.8);
      const std::size_t n = items_.size();
      const std::size_t i = top ? n - 1 - static_cast<std::size_t>(pick(0, std::min<int>(2, static_cast<int>(n) - 2)))
                                : static_cast<std::size_t>(pick(1, static_cast<int>(n) - 1));
      Item& item = items_[i];
      switch (pick(0, 6)) {
        case 0: item.x += static_cast<float>(pick(-40, 40)), item.y += static_cast<float>(pick(-40, 40)); break;
        case 1: item.tint.a = static_cast<std::uint8_t>(pick(60, 255)); break;
        case 2: item.w = std::max(8.0f, item.w + static_cast<float>(pick(-20, 20))); break;
        case 3: item.angle += static_cast<float>(pick(5, 40)); break;
        case 4: item.cut = static_cast<float>(pick(1, 10)) / 10.0f; break;
        case 5:
          if (items_.size() < 24) items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(pick(1, static_cast<int>(n))), randomItem());
          break;
        default:
          if (items_.size() > 4) items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
          break;
      }
    }
  }

  void build(gfx::DrawList& list) {
    list.clear();
    for (const Item& item : items_) {
      const gfx::PictureRef picture{item.picture, item.h > 0 ? item.w / item.h : 1};
      switch (item.kind) {
        case Item::Picture: {
          const gfx::Fill fill{gfx::FillMethod::Horizontal, item.cut, 0, true};
          list.addSprite(item.x, item.y, item.w, item.h, item.tint, &picture, item.cut < 1 ? &fill : nullptr);
          break;
        }
        case Item::Turned: list.addTurnedSprite(item.x, item.y, item.w, item.h, item.angle, item.tint, picture); break;
        case Item::Flat: list.addSprite(item.x, item.y, item.w, item.h, item.tint); break;
        case Item::Triangles:
          list.addTriangles({{item.x, item.y}, {item.x + item.w, item.y + item.h / 3}, {item.x + item.w / 4, item.y + item.h}},
                            item.tint);
          break;
        case Item::Text: {
          auto& layout = layouts_[item.text];
          if (!layout)
            layout = std::make_shared<gfx::TextLayout>(
                gfx::layoutText({gfx::StyledRun{item.text, std::nullopt, true}}, 0, gfx::TextStyle{item.h * 0.6f, true, 1}, text_));
          gfx::TextBox box;
          box.text = layout;
          box.colour = item.tint;
          box.x = item.x, box.y = item.y, box.width = item.w, box.height = item.h;
          list.addText(box);
          break;
        }
      }
    }
  }

 private:
  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
  bool chance(double p) { return std::bernoulli_distribution(p)(random_); }
  Item randomItem() {
    static const char* pictures[] = {"tile", "circle_white", "coin", "panel", "button_green", "icons/hand", "images/glow"};
    Item item;
    item.kind = static_cast<Item::Kind>(pick(0, 4));
    item.picture = pictures[pick(0, 6)];
    item.x = static_cast<float>(pick(-30, kWidth - 20)), item.y = static_cast<float>(pick(-30, kHeight - 20));
    item.w = static_cast<float>(pick(16, 160)), item.h = static_cast<float>(pick(16, 160));
    if (chance(0.5)) item.tint = {static_cast<std::uint8_t>(pick(0, 255)), static_cast<std::uint8_t>(pick(0, 255)),
                                  static_cast<std::uint8_t>(pick(0, 255)), static_cast<std::uint8_t>(pick(40, 255))};
    if (item.kind == Item::Flat && chance(0.5)) {  // a veil over much of the screen
      item.x = 0, item.y = static_cast<float>(pick(0, 200)), item.w = kWidth, item.h = static_cast<float>(pick(100, 400));
      item.tint = {0, 0, 0, 150};
    }
    item.angle = static_cast<float>(pick(1, 359));
    item.text = std::string("AŞK ★ ") + std::to_string(pick(0, 99));
    item.h = item.kind == Item::Text ? static_cast<float>(pick(14, 70)) : item.h;
    return item;
  }

  std::mt19937 random_;
  SdlText& text_;
  std::vector<Item> items_;
  std::map<std::string, std::shared_ptr<gfx::TextLayout>> layouts_;
};

TEST(DamageTest, DrawingWhatChangedGivesThePixelsOfDrawingEverything) {
  Screen changed, whole, fresh;
  gfx::DrawList list;
  int compared = 0, againstFresh = 0, partial = 0;
  for (unsigned seed : {1u, 2u, 3u, 4u}) {
    changed.renderer.forget();
    whole.renderer.forget();
    Scene scene(seed, changed.renderer.text());
    std::vector<std::uint8_t> before;
    for (int step = 0; step < 70; ++step) {
      if (step > 0) scene.change();
      scene.build(list);
      const gfx::Region* drawn = changed.renderer.drawChanged(list, 1.0f);
      ASSERT_NE(drawn, nullptr);
      partial += drawn->area() < static_cast<long long>(kWidth) * kHeight;
      const std::vector<std::uint8_t> now = changed.pixels();
      // What a window is handed: every pixel outside it is as the last frame left it.
      if (!before.empty())
        for (int y = 0; y < kHeight; ++y)
          for (int x = 0; x < kWidth; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
            if (!drawn->holds({x, y, x + 1, y + 1})) {
              ASSERT_EQ(std::memcmp(&now[at], &before[at], 4), 0) << "seed " << seed << ", step " << step << " at " << x << "," << y;
            }
          }
      before = now;
      whole.renderer.drawChanged(list, 1.0f, false, true);
      ASSERT_EQ(now, whole.pixels()) << "seed " << seed << ", step " << step;
      ++compared;
      if (changed.renderer.drewStandIns()) continue;
      // Nothing provisional: the same as drawing it all from nothing, every texture made.
      fresh.renderer.forget();
      fresh.renderer.drawChanged(list, 1.0f, true);
      ASSERT_EQ(now, fresh.pixels()) << "seed " << seed << ", step " << step << " against a fresh drawing";
      ++againstFresh;
    }
  }
  EXPECT_GT(againstFresh, compared / 3);
  EXPECT_GT(partial, compared / 2);  // most frames drew only part of the screen
}

// The span blender gives SDL's blended copy pixel for pixel: rows of every length up to 40
// (the vector path's groups of four and the ends), runs of transparent, opaque and
// translucent pixels in every order, over targets opaque or not.
TEST(SpanBlitTest, BlendsAsSdlsBlitterDoes) {
  constexpr int kSide = 40;
  SDL_Surface* source = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* bySdl = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_TRUE(source && bySdl);
  SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_BLEND);
  std::mt19937 random(7);
  for (int round = 0; round < 30; ++round) {
    auto* s = static_cast<std::uint32_t*>(source->pixels);
    auto* d = static_cast<std::uint32_t*>(bySdl->pixels);
    std::vector<std::uint32_t> ours(kSide * kSide), portable;
    for (int i = 0; i < kSide * kSide; ++i) {
      std::uint32_t alpha = random() & 255;
      const int run = (i / (1 + round % 7)) % 3;  // runs of one kind, of varying length
      if (run == 0) alpha = 0;
      if (run == 1) alpha = 255;
      s[i] = alpha << 24 | (random() & 0xFFFFFF);
      d[i] = ours[static_cast<std::size_t>(i)] = (round % 2 ? 0xFF000000u : random() & 0xFF000000u) | (random() & 0xFFFFFF);
    }
    portable = ours;
    for (int y = 0; y < kSide; ++y) {  // row y: y + 1 pixels
      gfx::blendRow(s + y * kSide, ours.data() + y * kSide, y + 1);
      gfx::blendRowPortable(s + y * kSide, portable.data() + y * kSide, y + 1);
    }
    ASSERT_EQ(ours, portable);
    for (int y = 0; y < kSide; ++y) {
      SDL_Rect from{0, y, y + 1, 1}, to{0, y, y + 1, 1};
      ASSERT_EQ(SDL_BlitSurface(source, &from, bySdl, &to), 0);
    }
    for (int i = 0; i < kSide * kSide; ++i)
      ASSERT_EQ(ours[static_cast<std::size_t>(i)], d[i]) << "round " << round << ", pixel " << i % kSide << "," << i / kSide;
  }
  SDL_FreeSurface(source);
  SDL_FreeSurface(bySdl);
}

}  // namespace
}  // namespace quill::sdl
