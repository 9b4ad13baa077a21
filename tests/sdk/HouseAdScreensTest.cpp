// The house adverts drawn offscreen by the desktop renderer over a game screen; the PNGs
// are written next to the test binary for people to look at.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Engine.h"
#include "engine/graphics/SceneDrawer.h"
#include "engine/sdl/SdlDisplay.h"
#include "engine/sdl/SdlLayoutMeasurer.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "sdk/desktop/HouseAdNetwork.h"

namespace quill::sdk {
namespace {

constexpr int kWidth = 540, kHeight = 1170;
const AdUnits kUnits{"banner-unit", "level-end-unit", "app-open-unit", "rewarded-unit"};

class HouseAdScreensTest : public ::testing::Test {
 protected:
  HouseAdScreensTest()
      : display({.offscreen = true, .width = kWidth, .height = kHeight}), assets(QUILL_ASSETS_DIR),
        renderer(display.renderer(), assets) {
    engine.setScreenSize(kWidth, kHeight);
    engine.setTextMeasurer(std::make_unique<sdl::SdlLayoutMeasurer>(renderer.text()));
    drawer.setPictureAspect([this](const std::string& name) { return renderer.pictures().aspect(name); });
    Element* game = engine.createRoot("Game");
    game->add<Canvas>();
    Element* background = game->createChild("Background");
    background->setAnchors({0, 0}, {1, 1});
    background->setSizeDelta({0, 0});
    background->add<Image>()->setSprite("city/istanbul");
    Element* title = game->createChild("Title");
    title->setRect({0.5f, 1}, {0.5f, 1}, {0, -80}, {800, 140});
    auto* l = title->add<TextLabel>();
    l->setText("SEVİYE 12");
    l->setFontSize(80);
    l->setFont("bold");

    AdNetworkSettings s;
    s.initDelay = 0;
    s.banner.latency = s.interstitial.latency = s.appOpen.latency = s.rewarded.latency = 0;
    network = std::make_unique<HouseAdNetwork>(queue, kUnits, s);
    network->setSdkKey("key");
    network->initialize({});
    tick(2);
  }
  ~HouseAdScreensTest() override {
    if (pixels) SDL_FreeSurface(pixels);
    engine.setTextMeasurer(nullptr);
  }
  void tick(int frames) {
    for (int i = 0; i < frames; ++i) engine.tick(1.0f / 60);
  }
  void shoot(const std::string& name) {
    drawer.build(engine, list);
    display.clear();
    renderer.draw(list, 1.0f);
    if (pixels) SDL_FreeSurface(pixels);
    pixels = display.readPixels();
    const auto dir = std::filesystem::path(QUILL_SDK_SHOTS_DIR);
    std::filesystem::create_directories(dir);
    display.savePng(dir / (name + ".png"));
  }
  gfx::Rgba px(int x, int y) const {
    const auto* row = static_cast<const std::uint8_t*>(pixels->pixels) + y * pixels->pitch;
    return {row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
  }
  double brightness(int x0, int y0, int x1, int y1) const {
    double sum = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const auto c = px(x, y);
        sum += (c.r + c.g + c.b) / 3.0;
      }
    return sum / ((x1 - x0) * (y1 - y0));
  }

  Engine engine;
  MainThreadQueue& queue = engine.service<MainThreadQueue>();
  sdl::SdlDisplay display;
  AssetStore assets;
  sdl::SdlRenderer renderer;
  gfx::SceneDrawer drawer;
  gfx::DrawList list;
  SDL_Surface* pixels = nullptr;
  std::unique_ptr<HouseAdNetwork> network;
};

TEST_F(HouseAdScreensTest, BannerStripSitsAtTheBottom) {
  shoot("house_ad_none");
  const double gameBottom = brightness(0, kHeight - 50, kWidth, kHeight);
  network->createBanner(kUnits.banner, BannerPosition::BottomCenter);
  network->showBanner(kUnits.banner);
  tick(2);
  shoot("house_ad_banner");
  EXPECT_GT(brightness(60, kHeight - 40, 250, kHeight - 5), 150);  // the white strip, around its text
  EXPECT_GT(brightness(60, kHeight - 40, 250, kHeight - 5), gameBottom + 40);
}

TEST_F(HouseAdScreensTest, FullScreenAdvertsCoverTheGame) {
  shoot("house_ad_none");
  const gfx::Rgba before = px(20, 600);
  struct Case {
    const char* name;
    bool rewarded;
    const std::string* unit;
    int seconds;
  };
  for (const Case c : {Case{"house_ad_interstitial", false, &kUnits.interstitial, 1}, Case{"house_ad_rewarded", true, &kUnits.rewarded, 3},
                       Case{"house_ad_app_open", false, &kUnits.appOpen, 1}}) {
    if (c.rewarded) network->loadRewarded(*c.unit);
    else network->loadInterstitial(*c.unit);
    tick(2);
    if (c.rewarded) network->showRewarded(*c.unit);
    else network->showInterstitial(*c.unit);
    ASSERT_TRUE(network->overlay().fullscreenShowing()) << c.name;
    tick(c.seconds * 60);
    shoot(c.name);
    const gfx::Rgba after = px(20, 600);
    EXPECT_TRUE(after.r != before.r || after.g != before.g || after.b != before.b) << c.name;
    const gfx::Rgba badge = px(50, 30);  // the gold "Ad" mark, top left
    EXPECT_GT(badge.r, 200) << c.name;
    EXPECT_GT(badge.g, 150) << c.name;
    EXPECT_LT(badge.b, 120) << c.name;
    network->overlay().tapClose();
    tick(2);
  }
}

}  // namespace
}  // namespace quill::sdk
