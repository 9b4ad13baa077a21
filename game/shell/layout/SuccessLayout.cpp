/*
 * Builds the success panel, which holds two results under one modal: the level-complete card with
 * its progress bars and buttons, and the end-of-content card with its restart and home buttons.
 * Both sets are created together, and the active flags decide what is seen; only some parts start
 * switched off. Bars start empty and labels blank, to be filled in when the panel is used.
 */
#include "game/shell/layout/MainSceneLayout.h"
#include "game/shell/layout/Theme.h"
#include "game/shell/layout/Widgets.h"

namespace quill::game::layout {

namespace {

// A progress bar: the empty track, the fill above it and its count label.
void progressBar(Element* row, const std::string& dis, const std::string& ic, const std::string& word, Color fillColour) {
  // Track and fill share one rectangle, so the fill covers the track exactly as it grows. Centred
  // 300 from the row's left edge and 560 wide, the bar spans 20 to 580, leaving the rest of an 860
  // row for the reward picture.
  imageNode(row, dis, at::left, {300, 0}, {560, 70}, "bar_dark");
  Element* fillElement = imageNode(row, ic, at::left, {300, 0}, {560, 70}, "bar_white", fillColour);
  auto* fillImage = fillElement->get<Image>();
  fillImage->setType(ImageType::Filled);
  fillImage->setFillMethod(FillMethod::Horizontal);
  // Zero hides the coloured part until progress is set; an amount of 0.3 would uncover 168 of the
  // 560 units.
  fillImage->setFillAmount(0);
  textNode(row, word, at::left, {300, 0}, {520, 64}, "", 46, theme::textLight);
}

void buildLevelComplete(Element* success) {
  Element* level = fill(success, "levelSuccessPanel");
  imageNode(level, "levelSuccessPanelBackImage", at::centre, {0, 120}, {940, 1140}, theme::card);
  // The large glow turns behind a won coin or picture, on the card.
  imageNode(level, "RotationBackImage", at::centre, {0, 260}, {980, 980}, theme::glow)->setActive(false);
  imageNode(level, "congratsRibbon", at::centre, {0, 690}, {860, 190}, theme::ribbon);
  textNode(level, "congratsText", at::centre, {0, 700}, {760, 130}, "", 84, theme::textLight);

  // The coin bar: 50 coins every ten levels.
  Element* gold = place(level, "goldProgressPanel", at::centre, {0, 400}, {860, 220});
  progressBar(gold, "goldProgressDisImage", "goldProgressIcImage", "goldProgressWordText", theme::gold);
  // Centred 130 from the right edge of the 860 row, the glow starts at 580, just where the bar
  // ends. It is added before the coin so that it stays behind it.
  imageNode(gold, "goldProgressRotateImage", at::right, {-130, 0}, {300, 300}, theme::glow);
  imageNode(gold, "goldProgressCoinImage", at::right, {-130, 10}, {150, 150}, theme::coin);
  textNode(gold, "goldProgressCoinAmountText", at::right, {-130, -92}, {220, 70}, "", 50, theme::goldDark);

  // The city bar: the next background picture.
  Element* city = place(level, "backgroundProgressPanel", at::centre, {0, 120}, {860, 260});
  progressBar(city, "backgroundProgressDisImage", "backgroundProgressIcImage", "backgroundProgressWordText",
              theme::accent);
  imageNode(city, "backgroundProgressRotateImage", at::right, {-130, 0}, {320, 320}, theme::glow);
  Element* frame = place(city, "backgroundProgressCityPanel", at::right, {-130, 14}, {230, 170});
  picture(frame, theme::card);
  // The picture is 24 smaller than its frame each way and raised by 6, giving a border of 6 above,
  // 18 below and 12 at each side.
  imageNode(frame, "backgroundProgressCityImage", at::centre, {0, 6}, {206, 146}, "city/thumb/bali1");
  textNode(frame, "backgroundProgressCityText", at::bottom, {0, -40}, {300, 56}, "", 38, theme::cardText);

  // Where a won coin or picture comes to rest, large, in the middle of the card.
  place(level, "goldBigCoinImage", at::centre, {0, 260}, {20, 20});
  // The markers are given names here and looked up by those names below, so a rename has to be
  // made in both places.
  place(level, "goldBigCoinText", at::centre, {0, 20}, {20, 20});
  // The images of these two markers are never drawn; they only mark places.
  level->find("goldBigCoinImage")->add<Image>()->setColor(Color{1, 1, 1, 0});
  level->find("goldBigCoinText")->add<TextLabel>();

  // This panel and completeNextButton are both centred at -300 and overlap, so they work as
  // alternatives. The claim pair starts off and Next starts on; showing the pair means hiding
  // Next.
  Element* claim = place(level, "claimButtonPanel", at::centre, {0, -300}, {700, 380});
  buttonNode(claim, "claimCollectButton", at::centre, {0, 90}, {560, 160}, theme::buttonGreen, "", 64);
  Element* twice = buttonNode(claim, "claimCollectx2Button", at::centre, {0, -90}, {560, 160}, theme::buttonPurple, "", 58);
  imageNode(twice, "claimCollectx2Icon", at::left, {70, 0}, {90, 90}, "icons/video");
  claim->setActive(false);

  buttonNode(level, "completeNextButton", at::centre, {0, -300}, {560, 180}, theme::buttonGreen, "", 76);
}

void buildEndOfContent(Element* success) {
  Element* son = card(success, "successSonPanel", {920, 1100}, {0, 160});
  imageNode(son, "successSonKupaImage", at::top, {0, -280}, {380, 380}, "icons/trophy");
  textNode(son, "successSonInfoText", at::top, {0, -680}, {800, 420}, "", 48, theme::cardText, theme::regular);
  son->setActive(false);
  // These two buttons belong to the success panel rather than to the card, so switching
  // successSonPanel on or off leaves them as they are. They sit 90 below the card's lower edge.
  buttonNode(success, "completeRestartButton", at::centre, {-230, -560}, {420, 160}, theme::buttonOrange, "", 50);
  buttonNode(success, "completeHomeButton", at::centre, {230, -560}, {420, 160}, theme::buttonBlue, "", 50);
}

}  // namespace

void buildSuccessPanel(Element* mainPanel) {
  Element* success = modal(mainPanel, "successPanel", theme::dim);
  buildLevelComplete(success);
  buildEndOfContent(success);
}

}  // namespace quill::game::layout
