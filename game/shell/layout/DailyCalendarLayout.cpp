#include <iterator>

#include "engine/ui/Layout.h"
#include "game/shell/GameNumbers.h"
#include "game/shell/layout/MainSceneLayout.h"
#include "game/shell/layout/Theme.h"
#include "game/shell/layout/Widgets.h"

namespace quill::game::layout {

namespace {

constexpr float kCell = 116;      // a calendar cell (as the cell templates are)
constexpr float kCellGap = 6;
constexpr float kGridWidth = 7 * kCell + 6 * kCellGap;
constexpr float kBarWidth = 640;  // the month's progress bar

// The month's bar: the star the collected stars fly into, the fill with its count, and the
// award coins along it, each with its amount under the bar: laid out here for the game's
// own awards in a month of thirty days; the calendar places them for the numbers in force
// and the month on screen.
void buildProgress(Element* page) {
  Element* row = place(page, "dailyProgressPanel", at::top, {0, -800}, {900, 170});
  constexpr float barX = 50, barH = 58;
  imageNode(row, "dailyProgressDisImage", at::centre, {barX, 0}, {kBarWidth, barH}, "bar_dark");
  Element* bar = imageNode(row, "dailyProgressIcImage", at::centre, {barX, 0}, {kBarWidth, barH}, "bar_white", theme::gold);
  auto* fillImage = bar->get<Image>();
  fillImage->setType(ImageType::Filled);
  fillImage->setFillMethod(FillMethod::Horizontal);
  fillImage->setFillAmount(0);
  textNode(row, "dailyProgressRatioText", at::centre, {barX, 1}, {300, barH}, "0/31", 40, theme::textLight);
  imageNode(row, "dailyProgressStarImage", at::centre, {barX - kBarWidth / 2 - 80, 4}, {140, 140}, theme::star);
  const float left = barX - kBarWidth / 2;
  // Element names the scene has always used (the amounts in them are the first defaults): the
  // first, second and third award, and the month's. Labels and places come from the numbers.
  const GameNumbers own;
  const char* names[] = {"dailyPuzzle25GoldImage", "dailyPuzzle50GoldImage", "dailyPuzzle100GoldImage"};
  auto mark = [&](const char* name, float along, int coins) {
    Element* coin = imageNode(row, name, at::centre, {left + kBarWidth * along, 0}, {70, 70}, theme::coin);
    textNode(coin, std::string(name) + "Amount", at::centre, {0, -62}, {120, 44}, std::to_string(coins), 34,
             theme::goldLight);
  };
  for (std::size_t i = 0; i < std::size(names); ++i) {
    const DailyMilestone m = i < own.dailyMilestones.size() ? own.dailyMilestones[i] : DailyMilestone{};
    mark(names[i], static_cast<float>(m.day) / 30, m.coins);
  }
  mark("dailyPuzzle500GoldImage", 1.0f, own.dailyMonthCoins);
}

// The weekday header (Monday first) and the week rows under it, on a card that hugs the
// four to six rows of the month (its top edge stays put).
void buildCalendar(Element* page) {
  Element* dates = place(page, "datesPanel", at::top, {0, -880}, {kGridWidth + 110, 900});
  dates->setPivot({0.5f, 1});
  picture(dates, theme::card);
  auto* column = dates->add<VerticalLayoutGroup>();
  column->setPadding({0, 0, 34, 58});
  column->setSpacing(4);
  column->setChildAlignment(Alignment::UpperCenter);
  column->setChildControlSize(false, true);
  dates->add<ContentSizeFitter>()->setVerticalFit(ContentSizeFitter::Fit::PreferredSize);

  Element* header = place(dates, "weekdayRow", at::top, {0, 0}, {kGridWidth, 64});
  auto* headerSize = header->add<LayoutElement>();
  headerSize->preferredHeight = 64;
  for (int k = 1; k <= 7; ++k)
    textNode(header, "weekdayText" + std::to_string(k), at::centre,
             {(static_cast<float>(k) - 4) * (kCell + kCellGap), 0}, {kCell, 60}, "", 36, theme::textMuted);
  Element* month = place(dates, "monthPanel", at::top, {0, 0}, {kGridWidth, 0});
  auto* rows = month->add<VerticalLayoutGroup>();
  rows->setSpacing(kCellGap);
  rows->setChildAlignment(Alignment::UpperCenter);
}

void buildPlayButtons(Element* page) {
  Element* play = buttonNode(page, "dailyPuzzlePlayButton", at::bottom, {0, 330}, {600, 180}, theme::buttonGreen, "", 72);
  // The chosen day on a small white leaf, its top edge in the calendar's violet.
  Element* date = place(play, "dailyButtonDatePanel", at::left, {95, 6}, {118, 118});
  picture(date, "tile_white");
  imageNode(date, "dailyButtonDateBand", at::top, {0, -16}, {104, 24}, theme::solid, theme::violet);
  textNode(date, "dailyPlayButtonDayText", at::centre, {0, -12}, {100, 64}, "", 48, theme::textDark);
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
  Element* box = card(panel, "dailyTebriklerCard", {860, 840}, {0, 80});
  ribbon(box, "dailyTebriklerRibbon", "dailyTebriklerText", 720, "");
  imageNode(box, "dailyTebriklerGlowImage", at::centre, {0, 70}, {560, 560}, theme::glow);
  Element* coin = fill(box, "dailyCoinPanel");
  imageNode(coin, "dailyTebriklerCoinImage", at::centre, {0, 90}, {240, 240}, theme::coin);
  textNode(coin, "dailyCoinText", at::centre, {0, -100}, {400, 110}, "", 88, theme::goldDark);
  buttonNode(coin, "dailyCollectCoinButton", at::bottom, {0, 130}, {480, 150}, theme::buttonGreen, "", 60);
  Element* star = fill(box, "dailyStarPanel");
  imageNode(star, "dailyStarImage", at::centre, {0, 40}, {280, 280}, theme::star);
  buttonNode(star, "dailyCollectStarButton", at::bottom, {0, 130}, {480, 150}, theme::buttonGreen, "", 60);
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
  imageNode(box, "dailyPuzzleUnlockGlowImage", at::centre, {0, 190}, {540, 540}, theme::glow);
  Element* disc = imageNode(box, "dailyPuzzleUnlockDisc", at::centre, {0, 190}, {270, 270}, theme::roundButton, theme::violet);
  imageNode(disc, "dailyPuzzleUnlockImage", at::centre, {0, 0}, {170, 170}, "icons/calendar");
  textNode(box, "dailyPuzzleUnlockInfoText", at::centre, {0, -120}, {800, 230}, "", 46, theme::cardText, theme::regular);
  buttonNode(box, "dailyPuzzleUnlockHomeButton", at::centre, {-195, -360}, {360, 150}, theme::buttonBlue, "", 50);
  buttonNode(box, "dailyPuzzleUnlockContinueButton", at::centre, {195, -360}, {360, 150}, theme::buttonGreen, "", 56);
}

}  // namespace quill::game::layout
