#include "game/shell/layout/MainSceneLayout.h"
#include "game/shell/layout/Theme.h"
#include "game/shell/layout/Widgets.h"

namespace quill::game::layout {

void buildTopBar(Element* mainPanel) {
  // 170 high: the board starts 200 units below the top, so its first row keeps clear.
  Element* bar = band(mainPanel, "topBarPanel", 1, -85, 170);
  picture(bar, theme::solid, theme::topBarShade);
  iconButton(bar, "backButton", at::left, {90, 0}, 124, "icons/back", theme::violet);
  iconButton(bar, "settingsButton", at::right, {-90, 0}, 124, "icons/settings", theme::violet);
  TextLabel* level = textNode(bar, "levelText", at::left, {355, 0}, {360, 120}, "", 54, theme::textLight, theme::bold,
                              Alignment::MiddleLeft)->get<TextLabel>();
  level->setWrap(false);
  level->setShrinkToFit(36);
  // The count to the coin's right, clear of it; the panel reaches to the level label's box.
  Element* coins = place(bar, "shopCoinPanel", at::right, {-345, 0}, {300, 106});
  picture(coins, theme::card, Color{0.05f, 0.06f, 0.16f, 0.55f});
  imageNode(coins, "userCoinImage", at::left, {40, 0}, {112, 112}, theme::coin);
  // Up to 9,999,999 on one line: a long count is drawn smaller.
  TextLabel* count = textNode(coins, "coinText", at::centre, {50, 2}, {190, 100}, "", 54, theme::textLight)->get<TextLabel>();
  count->setWrap(false);
  count->setShrinkToFit(30);

  // The warning banner rests just above the screen and slides down over the top bar.
  Element* warning = band(mainPanel, "warningPanel", 1, 130, 210);
  picture(warning, theme::solid, Color{0.91f, 0.27f, 0.33f, 0.96f});
  text(fill(warning, "warningText", {40, 40, 10, 10}), "", 46, theme::textLight);
}

}  // namespace quill::game::layout
