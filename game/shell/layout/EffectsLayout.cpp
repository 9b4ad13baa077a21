#include <cmath>
#include <numbers>

#include "game/shell/layout/MainSceneLayout.h"
#include "game/shell/layout/Theme.h"
#include "game/shell/layout/Widgets.h"

namespace quill::game::layout {

// Seven coins at their home places, a loose ring in the middle of the screen; the coin
// burst spreads them out from a start point and flies them into the counter.
void buildEarnCoinPanel(Element* mainPanel) {
  Element* panel = fill(mainPanel, "earnCoinPanel");
  for (int k = 0; k < 7; ++k) {
    const float angle = static_cast<float>(k) * 2 * std::numbers::pi_v<float> / 7;
    const float radius = k == 6 ? 0.0f : 150.0f;
    imageNode(panel, "earnCoinImage" + std::to_string(k), at::centre,
              {radius * std::sin(angle), 160 + radius * std::cos(angle)}, {120, 120}, theme::coin);
  }
  panel->setActive(false);
}

// The cover shown for a moment before an app-open advert.
void buildCover(Element* canvas) {
  Element* cover = fill(canvas, "splashPanel");
  picture(cover, SceneValues::homepageBackground, Color::white(), true);
  imageNode(cover, "splashLogoImage", at::centre, {0, 260}, {560, 560}, "images/logo");
  imageNode(cover, "splashLoadingTrack", at::bottom, {0, 380}, {700, 56}, "bar_dark");
  Element* bar = imageNode(cover, "loadingProgressIcImage", at::bottom, {0, 380}, {700, 56}, "bar_white", theme::gold);
  auto* image = bar->get<Image>();
  image->setType(ImageType::Filled);
  image->setFillMethod(FillMethod::Horizontal);
  image->setFillAmount(0);
  cover->setActive(false);
}

}  // namespace quill::game::layout
