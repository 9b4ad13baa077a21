/*
 * Builds the element trees of three reward cards: a pick-a-box gift, a welcome gift and a coin
 * reward. Each builder hangs a modal panel under mainPanel, puts one card in it and stacks
 * pictures, labels and buttons there, later children drawing over earlier ones. Labels start with
 * empty text and the buttons get no handler here. The builders return nothing, so later code has
 * to reach an element through the tree, which makes the name strings part of the contract.
 */
#include "game/shell/layout/MainSceneLayout.h"
#include "game/shell/layout/Theme.h"
#include "game/shell/layout/Widgets.h"

namespace quill::game::layout {

namespace {

// A coin and an amount side by side, centred as a pair.
void amountRow(Element* parent, const std::string& name, const std::string& coinName, const std::string& textName,
               float y, float coinSize, int fontSize) {
  // Offsets are from the row's middle to each child's middle. With coinSize 104 the coin spans
  // -172 to -68 and the label -45 to 255. The label is left-aligned, so the amount starts at the
  // same distance from the coin however many digits it has.
  Element* row = place(parent, name, at::centre, {0, y}, {560, coinSize + 10});
  imageNode(row, coinName, at::centre, {-120, 0}, {coinSize, coinSize}, theme::coin);
  textNode(row, textName, at::centre, {105, 2}, {300, coinSize + 10}, "", fontSize, theme::goldDark, theme::bold,
           Alignment::MiddleLeft);
}

}  // namespace

// The surprise gift: three boxes to pick from, then the prize on a spinning glow with the
// collect buttons under it.
void buildGiftPanel(Element* mainPanel) {
  Element* panel = modal(mainPanel, "giftPanel", theme::dim);
  Element* box = card(panel, "giftCard", {940, 1380}, {0, 20});
  ribbon(box, "giftTitleRibbon", "giftTitleText", 800, "");
  textNode(box, "giftCongText", at::centre, {0, 430}, {820, 100}, "", 76, theme::violet);
  textNode(box, "giftInfoText", at::centre, {0, 330}, {820, 90}, "", 48, theme::cardText, theme::regular);

  const char* boxes[] = {"gift_red", "gift_blue", "gift_green"};
  for (int i = 0; i < 3; ++i) {
    // Names count from 1 while i counts from 0. The centres fall at -290, 0 and 290, so boxes 260
    // wide leave gaps of 30 and stay 50 inside the card's 940 width.
    Element* b = place(box, "gift" + std::to_string(i + 1) + "Button", at::centre, {static_cast<float>(i - 1) * 290, -30},
                       {260, 260});
    picture(b, boxes[i], Color::white(), true);
    b->add<Button>();
  }

  // The reveal stage is a sibling of the three boxes, added after them so that it draws on top.
  // Switching it on does not change the boxes' own active state.
  Element* after = fill(box, "giftAfterClickPanel");
  imageNode(after, "giftRotationBackImage", at::centre, {0, 60}, {640, 640}, theme::glow);
  imageNode(after, "giftShowImage", at::centre, {0, 60}, {300, 300}, theme::coin);
  textNode(after, "giftWhatText", at::centre, {0, -255}, {820, 110}, "", 76, theme::goldDark);
  // Both collect buttons are switched off individually as well as through their parent, so
  // activating giftAfterClickPanel alone shows the prize without a way to collect it; each button
  // needs its own activation.
  buttonNode(after, "giftCollectButton", at::centre, {0, -430}, {540, 150}, theme::buttonGreen, "", 60)->setActive(false);
  Element* twice = buttonNode(after, "giftCollectx2Button", at::centre, {0, -590}, {540, 150}, theme::buttonPurple, "", 54);
  // The label makes room for the video mark on its left.
  if (Element* label = twice->find("giftCollectx2ButtonLabel")) {
    // The negative sizes are insets from the button's own size: 540 - 150 leaves a label 390 wide,
    // and the shift of 45 puts the wider margin, 120 against 30, on the icon's side.
    label->setSizeDelta({-150, -24});
    label->setAnchoredPosition({45, 0});
  }
  imageNode(twice, "giftCollectx2Icon", at::left, {80, 2}, {92, 92}, "icons/video");
  twice->setActive(false);
  after->setActive(false);

  // The prize pictures the revealed prize takes its look from.
  Element* prizes = place(box, "giftPrizePictures", at::centre, {0, 0}, {10, 10});
  imageNode(prizes, "giftCoinImage", at::centre, {0, 0}, {10, 10}, theme::coin);
  imageNode(prizes, "giftSearchImage", at::centre, {0, 0}, {10, 10}, "search");
  imageNode(prizes, "giftArrowImage", at::centre, {0, 0}, {10, 10}, "icons/arrow_hint");
  // These pictures are sources to read from, not to show: the holder is off, so their 10 by 10
  // size and shared position never appear on the card.
  prizes->setActive(false);
}

void buildWelcomePanel(Element* mainPanel) {
  Element* panel = modal(mainPanel, "welcomePanel", theme::dim);
  Element* box = card(panel, "welcomeCard", {900, 1160}, {0, 40});
  ribbon(box, "welcomeTitleRibbon", "welcomeTitleText", 760, "");
  imageNode(box, "welcomeGlowImage", at::centre, {0, 170}, {580, 580}, theme::glow);
  imageNode(box, "welcomeGiftImage", at::centre, {0, 170}, {310, 310}, "gift_gold");
  textNode(box, "welcomeGiftText", at::centre, {0, -135}, {780, 130}, "", 48, theme::cardText, theme::regular);
  // The row is 114 tall, from -211 to -325, which fits between the text ending at -200 and the
  // button starting at -355. A larger coin size uses up those gaps.
  amountRow(box, "welcomeGoldPanel", "welcomeGoldCoinImage", "welcomeGoldWhatText", -268, 104, 80);
  buttonNode(box, "welcomeCollectButton", at::centre, {0, -430}, {540, 150}, theme::buttonGreen, "", 60);
}

void buildRetentionPanel(Element* mainPanel) {
  Element* panel = modal(mainPanel, "retentionGoldPanel", theme::dim);
  Element* box = card(panel, "retentionCard", {900, 1160}, {0, 40});
  ribbon(box, "retentionTitleRibbon", "retentionTitleText", 760, "");
  imageNode(box, "retentionRotationBackImage", at::centre, {0, 170}, {600, 600}, theme::glow);
  imageNode(box, "retentionCoinImage", at::centre, {0, 170}, {280, 280}, theme::coin);
  textNode(box, "retentionGiftText", at::centre, {0, -135}, {780, 110}, "", 52, theme::cardText, theme::regular);
  textNode(box, "retentionWhatText", at::centre, {0, -268}, {780, 110}, "", 80, theme::goldDark);
  buttonNode(box, "retentionCollectButton", at::centre, {0, -430}, {540, 150}, theme::buttonGreen, "", 60);
}

}  // namespace quill::game::layout
