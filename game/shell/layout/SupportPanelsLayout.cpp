#include "game/shell/layout/MainSceneLayout.h"
#include "game/shell/layout/Theme.h"
#include "game/shell/layout/Widgets.h"

namespace quill::game::layout {

void buildRateUsPanel(Element* mainPanel) {
  Element* panel = modal(mainPanel, "rateUsPanel", theme::dim);
  Element* box = card(panel, "rateUsCard", {920, 860}, {0, 60});
  textNode(box, "rateTitleText", at::top, {0, -150}, {800, 130}, "", 62, theme::violet);
  for (int i = 0; i < 5; ++i) {
    Element* star = place(box, "rateStarButton" + std::to_string(i), at::centre,
                          {static_cast<float>(i - 2) * 160, 20}, {150, 150});
    picture(star, SceneValues::starEmptyImage, Color::white(), true);
    star->add<Button>();
  }
  textNode(box, "rateInfoText", at::bottom, {0, 260}, {800, 90}, "", 46, theme::textMuted, theme::regular);
  buttonNode(box, "rateButton", at::bottom, {0, 120}, {480, 150}, theme::buttonGreen, "", 60)->setActive(false);
  iconButton(box, "rateCloseButton", at::topRight, {-30, -30}, 110, "icons/close", theme::coral);
}

void buildSharePanel(Element* mainPanel) {
  Element* panel = modal(mainPanel, "whatsappSharePanel", theme::dim);
  Element* box = card(panel, "whatsappShareCard", {920, 1000}, {0, 60});
  ribbon(box, "whatsappShareRibbon", "whatsappShareTitleText", 760, "");
  iconButton(box, "whatsappShareIconButton", at::top, {0, -330}, 230, "icons/share", Color::rgb8(37, 211, 102));
  textNode(box, "whatsappShareInfoText", at::top, {0, -560}, {800, 170}, "", 46, theme::cardText, theme::regular);
  Element* reward = place(box, "whatsappShareRewardPanel", at::bottom, {0, 330}, {400, 110});
  imageNode(reward, "whatsappShareCoinImage", at::left, {70, 0}, {100, 100}, theme::coin);
  textNode(reward, "whatsappShareCoinText", at::right, {-130, 2}, {240, 100}, "", 76, theme::goldDark);
  buttonNode(box, "whatsappShareCancelButton", at::bottom, {-205, 130}, {380, 150}, theme::buttonRed, "", 54);
  buttonNode(box, "whatsappShareButton", at::bottom, {205, 130}, {380, 150}, theme::buttonGreen, "", 54);
  buttonNode(box, "whatsappShareNextButton", at::bottom, {0, 130}, {480, 150}, theme::buttonGreen, "", 60)
      ->setActive(false);
}

}  // namespace quill::game::layout
