#include "game/shell/layout/MainSceneLayout.h"
#include "game/shell/layout/Theme.h"
#include "game/shell/layout/Widgets.h"

namespace quill::game::layout {

namespace {
const Color kShareDisc = Color::rgb8(214, 246, 224);  // a pale green behind the messenger's mark
}

void buildRateUsPanel(Element* mainPanel) {
  Element* panel = modal(mainPanel, "rateUsPanel", theme::dim);
  Element* box = card(panel, "rateUsCard", {920, 820}, {0, 40});
  textNode(box, "rateTitleText", at::centre, {0, 230}, {760, 170}, "", 62, theme::violet);
  for (int i = 0; i < 5; ++i) {
    // Star names run from 0 to 4, unlike the gift boxes, which count from 1. The centres run from
    // -324 to 324 in steps of 162, so stars 150 wide leave gaps of 12.
    Element* star = place(box, "rateStarButton" + std::to_string(i), at::centre,
                          {static_cast<float>(i - 2) * 162, 30}, {150, 150});
    picture(star, SceneValues::starEmptyImage, Color::white(), true);
    star->add<Button>();
  }
  textNode(box, "rateInfoText", at::centre, {0, -140}, {800, 90}, "", 46, theme::textMuted, theme::regular);
  buttonNode(box, "rateButton", at::centre, {0, -270}, {500, 150}, theme::buttonGreen, "", 60)->setActive(false);
  iconButton(box, "rateCloseButton", at::topRight, {-20, -20}, 110, "icons/close", theme::coral);
}

void buildSharePanel(Element* mainPanel) {
  Element* panel = modal(mainPanel, "whatsappSharePanel", theme::dim);
  Element* box = card(panel, "whatsappShareCard", {920, 1080}, {0, 40});
  ribbon(box, "whatsappShareRibbon", "whatsappShareTitleText", 760, "");
  iconButton(box, "whatsappShareIconButton", at::centre, {0, 240}, 240, "icons/share", kShareDisc);
  textNode(box, "whatsappShareInfoText", at::centre, {0, -10}, {800, 200}, "", 46, theme::cardText, theme::regular);
  Element* reward = place(box, "whatsappShareRewardPanel", at::centre, {0, -200}, {560, 110});
  imageNode(reward, "whatsappShareCoinImage", at::centre, {-110, 0}, {100, 100}, theme::coin);
  textNode(reward, "whatsappShareCoinText", at::centre, {90, 2}, {260, 100}, "", 80, theme::goldDark, theme::bold,
           Alignment::MiddleLeft);
  buttonNode(box, "whatsappShareCancelButton", at::centre, {-195, -390}, {360, 150}, theme::buttonRed, "", 54);
  buttonNode(box, "whatsappShareButton", at::centre, {195, -390}, {360, 150}, theme::buttonGreen, "", 54);
  // Next lies across the place of Cancel and Share, so those two have to be hidden when it is
  // shown. Its tick is positioned from the button: -390 + 630 = 240, exactly over the share icon
  // and of the same size. Moving the button moves the tick too, so the 630 must be adjusted with
  // it.
  Element* next = buttonNode(box, "whatsappShareNextButton", at::centre, {0, -390}, {500, 150}, theme::buttonGreen, "", 60);
  // After a share only Next is left: the thanks get a tick in the messenger's green above
  // them, carried by the button so it shows with it.
  Element* tick = imageNode(next, "whatsappShareThanksDisc", at::centre, {0, 630}, {240, 240}, theme::roundButton,
                            Color::rgb8(37, 211, 102));
  imageNode(tick, "whatsappShareThanksImage", at::centre, {0, 0}, {150, 150}, "icons/check");
  next->setActive(false);
}

// A found word's meaning: the word, its part of speech and the gloss on a card in the
// lower half, over a light veil, so the board stays in view above it. The whole screen is
// one button: any tap closes it.
void buildMeaningPanel(Element* mainPanel) {
  Element* panel = modal(mainPanel, "meaningPanel", Color{0.04f, 0.05f, 0.12f, 0.45f});
  panel->add<Button>();
  Element* box = place(panel, "meaningCard", at::bottom, {0, 520}, {960, 560});
  picture(box, theme::card, Color::white(), true);
  textNode(box, "meaningWordText", at::top, {0, -85}, {860, 110}, "", 72, theme::violet);
  textNode(box, "meaningKindText", at::top, {0, -170}, {860, 60}, "", 40, theme::textMuted, theme::regular);
  textNode(box, "meaningText", at::top, {0, -375}, {860, 300}, "", 46, theme::cardText, theme::regular,
           Alignment::UpperCenter);
}

}  // namespace quill::game::layout
