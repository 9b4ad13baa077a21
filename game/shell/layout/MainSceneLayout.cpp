#include "game/shell/layout/MainSceneLayout.h"

#include "game/shell/layout/Theme.h"
#include "game/text/Localizable.h"
#include "game/shell/layout/Widgets.h"

namespace quill::game::layout {

Element* buildMainScene(Element* canvas) {
  buildBackgrounds(canvas);
  Element* mainPanel = fill(canvas, "mainPanel");
  band(mainPanel, "notchPanel", 1, -40, 80);
  buildHomePage(mainPanel);
  buildGamePage(mainPanel);
  buildDailyCalendar(mainPanel);
  buildOverlay(mainPanel);
  buildSuccessPanel(mainPanel);
  buildDailyUnlockPanel(mainPanel);
  buildGiftPanel(mainPanel);
  buildWelcomePanel(mainPanel);
  buildRetentionPanel(mainPanel);
  buildRateUsPanel(mainPanel);
  buildSharePanel(mainPanel);
  buildMeaningPanel(mainPanel);
  buildSettingsPanel(mainPanel);  // under the top bar, whose back button closes it
  buildKeysHelpPanel(mainPanel);
  buildTopBar(mainPanel);
  buildEarnCoinPanel(mainPanel);
  buildCover(canvas);
  buildTemplates(canvas);
  connectTemplates(canvas);
  return mainPanel;
}

SplashElements buildSplashScene(Element* canvas) {
  SplashElements out;
  out.canvas = canvas;
  picture(fill(canvas, "splashBackground"), SceneValues::homepageBackground);
  imageNode(canvas, "splashLogoImage", at::centre, {0, 320}, {620, 620}, "images/logo");
  textNode(canvas, "splashTitleText", at::centre, {0, -120}, {1000, 180}, text::Localizable::getString("app_name", "tr"),
           132, theme::textLight);
  Element* panel = place(canvas, "LoadingProgressPanel", at::bottom, {0, 420}, {760, 80});
  imageNode(panel, "LoadingProgressTrack", at::centre, {0, 0}, {760, 64}, "bar_dark");
  Element* bar = imageNode(panel, "loadingProgressIcImage", at::centre, {0, 0}, {760, 64}, "bar_white", theme::gold);
  auto* image = bar->get<Image>();
  image->setType(ImageType::Filled);
  image->setFillMethod(FillMethod::Horizontal);
  image->setFillAmount(0.02f);
  panel->setActive(false);
  out.LoadingProgressPanel = panel;
  out.loadingProgressIcImage = bar;
  return out;
}

}  // namespace quill::game::layout
