#include "game/shell/layout/MainSceneLayout.h"
#include "game/shell/layout/Theme.h"
#include "game/shell/layout/Widgets.h"

namespace quill::game::layout {

void buildHomePage(Element* mainPanel) {
  Element* home = fill(mainPanel, "homePagePanel");
  // The emblem, the title and the two buttons stand as one group a little below the
  // middle, so the page does not end in an empty third.
  imageNode(home, "homeLogoImage", at::top, {0, -680}, {560, 560}, "images/logo");
  textNode(home, "homeTitleText", at::top, {0, -1060}, {1000, 170}, "", 132, theme::textLight);

  home->setActive(false);  // the first run chooses the first page
  buttonNode(home, "startButton", at::bottom, {0, 780}, {640, 200}, theme::buttonGreen, "", 92);
  Element* daily = buttonNode(home, "dailyPuzzleButton", at::bottom, {0, 520}, {640, 170}, theme::buttonPurple, "", 58);
  Element* badge = imageNode(daily, "dailyPuzzleNewBadge", at::topRight, {-30, -8}, {190, 84}, theme::buttonRed);
  textNode(badge, "dailyPuzzleNewText", at::centre, {0, 4}, {160, 70}, "", 44, theme::textLight);
}

}  // namespace quill::game::layout
