#include "game/shell/layout/MainSceneLayout.h"
#include "game/shell/layout/Theme.h"
#include "game/shell/layout/Widgets.h"

namespace quill::game::layout {

// The surprise gift: three boxes to pick from, then the prize on a spinning glow.
void buildGiftPanel(Element* mainPanel) {
  Element* panel = modal(mainPanel, "giftPanel", theme::dim);
  Element* box = card(panel, "giftCard", {940, 1200}, {0, 60});
  ribbon(box, "giftTitleRibbon", "giftTitleText", 800, "");
  textNode(box, "giftCongText", at::top, {0, -220}, {800, 100}, "", 72, theme::violet);
  textNode(box, "giftInfoText", at::top, {0, -330}, {800, 90}, "", 48, theme::cardText, theme::regular);

  const char* boxes[] = {"gift_red", "gift_blue", "gift_green"};
  for (int i = 0; i < 3; ++i) {
    Element* b = place(box, "gift" + std::to_string(i + 1) + "Button", at::centre, {static_cast<float>(i - 1) * 290, -40},
                       {250, 250});
    picture(b, boxes[i], Color::white(), true);
    b->add<Button>();
  }

  Element* after = fill(box, "giftAfterClickPanel");
  imageNode(after, "giftRotationBackImage", at::centre, {0, -20}, {620, 620}, theme::glow);
  imageNode(after, "giftShowImage", at::centre, {0, -20}, {260, 260}, theme::coin);
  textNode(after, "giftWhatText", at::centre, {0, -300}, {800, 110}, "", 70, theme::goldDark);
  after->setActive(false);

  // The prize pictures the revealed prize takes its look from.
  Element* prizes = place(box, "giftPrizePictures", at::centre, {0, 0}, {10, 10});
  imageNode(prizes, "giftCoinImage", at::centre, {0, 0}, {10, 10}, theme::coin);
  imageNode(prizes, "giftSearchImage", at::centre, {0, 0}, {10, 10}, "search");
  imageNode(prizes, "giftArrowImage", at::centre, {0, 0}, {10, 10}, "icons/arrow_hint");
  prizes->setActive(false);

  buttonNode(box, "giftCollectButton", at::bottom, {0, 300}, {520, 150}, theme::buttonGreen, "", 60)->setActive(false);
  Element* twice = buttonNode(box, "giftCollectx2Button", at::bottom, {0, 120}, {520, 150}, theme::buttonPurple, "", 56);
  imageNode(twice, "giftCollectx2Icon", at::left, {60, 0}, {86, 86}, "icons/video");
  twice->setActive(false);
}

void buildWelcomePanel(Element* mainPanel) {
  Element* panel = modal(mainPanel, "welcomePanel", theme::dim);
  Element* box = card(panel, "welcomeCard", {900, 1060}, {0, 60});
  ribbon(box, "welcomeTitleRibbon", "welcomeTitleText", 760, "");
  imageNode(box, "welcomeGlowImage", at::top, {0, -420}, {560, 560}, theme::glow);
  imageNode(box, "welcomeGiftImage", at::top, {0, -420}, {300, 300}, "gift_gold");
  textNode(box, "welcomeGiftText", at::top, {0, -700}, {800, 130}, "", 48, theme::cardText, theme::regular);
  Element* amount = place(box, "welcomeGoldPanel", at::bottom, {0, 310}, {500, 120});
  imageNode(amount, "welcomeGoldCoinImage", at::left, {70, 0}, {110, 110}, theme::coin);
  textNode(amount, "welcomeGoldWhatText", at::right, {-160, 2}, {300, 110}, "", 84, theme::goldDark);
  buttonNode(box, "welcomeCollectButton", at::bottom, {0, 130}, {520, 150}, theme::buttonGreen, "", 60);
}

void buildRetentionPanel(Element* mainPanel) {
  Element* panel = modal(mainPanel, "retentionGoldPanel", theme::dim);
  Element* box = card(panel, "retentionCard", {900, 1060}, {0, 60});
  ribbon(box, "retentionTitleRibbon", "retentionTitleText", 760, "");
  imageNode(box, "retentionRotationBackImage", at::top, {0, -420}, {600, 600}, theme::glow);
  imageNode(box, "retentionCoinImage", at::top, {0, -420}, {280, 280}, theme::coin);
  textNode(box, "retentionGiftText", at::top, {0, -710}, {800, 110}, "", 52, theme::cardText, theme::regular);
  textNode(box, "retentionWhatText", at::bottom, {0, 310}, {700, 110}, "", 76, theme::goldDark);
  buttonNode(box, "retentionCollectButton", at::bottom, {0, 130}, {520, 150}, theme::buttonGreen, "", 60);
}

}  // namespace quill::game::layout
