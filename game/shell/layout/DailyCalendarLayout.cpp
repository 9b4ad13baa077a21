#include "engine/ui/Layout.h"
#include "game/shell/layout/MainSceneLayout.h"
#include "game/shell/layout/Theme.h"
#include "game/shell/layout/Widgets.h"

namespace quill::game::layout {

namespace {

constexpr float kCell = 122;      // a calendar cell
constexpr float kCellGap = 6;
constexpr float kBarWidth = 640;  // the month's progress bar

void buildProgress(Element* page) {
  Element* row = place(page, "dailyProgressPanel", at::top, {0, -810}, {900, 150});
  imageNode(row, "dailyProgressDisImage", at::centre, {40, 0}, {kBarWidth, 64}, "bar_dark");
  Element* bar = imageNode(row, "dailyProgressIcImage", at::centre, {40, 0}, {kBarWidth, 64}, "bar_white", theme::gold);
  auto* fillImage = bar->get<Image>();
  fillImage->setType(ImageType::Filled);
  fillImage->setFillMethod(FillMethod::Horizontal);
  fillImage->setFillAmount(0);
  textNode(row, "dailyProgressRatioText", at::centre, {40, 0}, {300, 60}, "0/31", 42, theme::textLight);
  imageNode(row, "dailyProgressStarImage", at::centre, {40 - kBarWidth / 2 - 70, 0}, {130, 130}, theme::star);
  // Milestone coins at 2, 10, 20 and every day solved, above a month of thirty days.
  const float left = 40 - kBarWidth / 2;
  const std::pair<const char*, float> marks[] = {{"dailyPuzzle25GoldImage", 2.0f / 30},
                                                 {"dailyPuzzle50GoldImage", 10.0f / 30},
                                                 {"dailyPuzzle100GoldImage", 20.0f / 30},
                                                 {"dailyPuzzle500GoldImage", 1.0f}};
  for (const auto& [name, at] : marks) imageNode(row, name, at::centre, {left + kBarWidth * at, 58}, {66, 66}, theme::coin);
}

void buildCalendar(Element* page) {
  Element* dates = place(page, "datesPanel", at::top, {0, -1300}, {7 * kCell + 6 * kCellGap + 60, 880});
  picture(dates, theme::card);
  for (int k = 1; k <= 7; ++k)
    textNode(dates, "weekdayText" + std::to_string(k), at::top,
             {(static_cast<float>(k) - 4) * (kCell + kCellGap), -60}, {kCell, 60}, "", 36, theme::textMuted);
  Element* month = place(dates, "monthPanel", at::top, {0, -110 - 370}, {7 * kCell + 6 * kCellGap, 740});
  auto* rows = month->add<VerticalLayoutGroup>();
  rows->setSpacing(kCellGap);
  rows->setChildAlignment(Alignment::UpperCenter);
}

void buildPlayButtons(Element* page) {
  Element* play = buttonNode(page, "dailyPuzzlePlayButton", at::bottom, {0, 330}, {600, 180}, theme::buttonGreen, "", 72);
  Element* date = place(play, "dailyButtonDatePanel", at::left, {90, 0}, {120, 120});
  picture(date, "icons/calendar");
  textNode(date, "dailyPlayButtonDayText", at::centre, {0, -14}, {100, 60}, "", 44, theme::textDark);
  Element* price = place(play, "dailyPlayButtonGoldPanel", at::centre, {0, 0}, {300, 120});
  imageNode(price, "dailyPlayButtonCoinImage", at::left, {60, 0}, {100, 100}, theme::coin);
  textNode(price, "dailyPlayButtonCoinText", at::right, {-90, 2}, {160, 100}, "", 72, theme::textLight);
  price->setActive(false);
  iconButton(page, "dailyPuzzleWatchButton", at::bottom, {410, 330}, 150, "icons/video")->setActive(false);
  buttonNode(page, "dailyLevelPlayButton", at::bottom, {0, 330}, {600, 180}, theme::buttonOrange, "", 66)
      ->setActive(false);
}

// The reward panel after a solved day: coins at the milestones, a star otherwise.
void buildReward(Element* page) {
  Element* panel = modal(page, "dailyTebriklerPanel", theme::dim);
  Element* box = card(panel, "dailyTebriklerCard", {860, 820}, {0, 80});
  ribbon(box, "dailyTebriklerRibbon", "dailyTebriklerText", 720, "");
  Element* coin = fill(box, "dailyCoinPanel");
  imageNode(coin, "dailyTebriklerCoinImage", at::centre, {0, 90}, {240, 240}, theme::coin);
  textNode(coin, "dailyCoinText", at::centre, {0, -100}, {400, 110}, "", 88, theme::goldDark);
  buttonNode(coin, "dailyCollectCoinButton", at::bottom, {0, 110}, {480, 150}, theme::buttonGreen, "", 60);
  Element* star = fill(box, "dailyStarPanel");
  imageNode(star, "dailyStarImage", at::centre, {0, 40}, {280, 280}, theme::star);
  buttonNode(star, "dailyCollectStarButton", at::bottom, {0, 110}, {480, 150}, theme::buttonGreen, "", 60);
  star->setActive(false);
}

}  // namespace

void buildDailyCalendar(Element* mainPanel) {
  Element* page = fill(mainPanel, "dailyPuzzlePanel");
  Element* header = place(page, "dailyMonthPanel", at::top, {0, -470}, {940, 440});
  picture(header, theme::card);
  imageNode(header, "dailyMonthImage", at::centre, {0, 0}, {910, 410}, "months/01");
  Element* title = imageNode(page, "monthRibbon", at::top, {0, -690}, {700, 150}, theme::ribbon);
  textNode(title, "monthText", at::centre, {0, 6}, {560, 100}, "", 66, theme::textLight);
  buildProgress(page);
  buildCalendar(page);
  buildPlayButtons(page);
  buildReward(page);
  page->setActive(false);
}

void buildDailyUnlockPanel(Element* mainPanel) {
  Element* panel = modal(mainPanel, "dailyPuzzleUnlockPanel", theme::dim);
  Element* box = card(panel, "dailyPuzzleUnlockCard", {900, 1000}, {0, 60});
  ribbon(box, "dailyPuzzleUnlockRibbon", "dailyPuzzleUnlockTitleText", 760, "");
  imageNode(box, "dailyPuzzleUnlockImage", at::top, {0, -370}, {300, 300}, "icons/calendar");
  textNode(box, "dailyPuzzleUnlockInfoText", at::top, {0, -640}, {800, 220}, "", 46, theme::cardText, theme::regular);
  buttonNode(box, "dailyPuzzleUnlockHomeButton", at::bottom, {-205, 110}, {380, 150}, theme::buttonBlue, "", 50);
  buttonNode(box, "dailyPuzzleUnlockContinueButton", at::bottom, {205, 110}, {380, 150}, theme::buttonGreen, "", 56);
}

}  // namespace quill::game::layout
