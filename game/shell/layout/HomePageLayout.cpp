#include "game/shell/layout/MainSceneLayout.h"
#include "game/shell/layout/Theme.h"
#include "game/shell/layout/Widgets.h"

namespace quill::game::layout {

void buildHomePage(Element* mainPanel) {
  Element* home = fill(mainPanel, "homePagePanel");
  imageNode(home, "homeLogoImage", at::top, {0, -620}, {560, 560}, "images/logo");
  textNode(home, "homeTitleText", at::top, {0, -1000}, {1000, 170}, "", 132, theme::textLight);

  home->setActive(false);  // the first run chooses the first page
  buttonNode(home, "startButton", at::bottom, {0, 860}, {640, 200}, theme::buttonGreen, "", 92);
  Element* daily = buttonNode(home, "dailyPuzzleButton", at::bottom, {0, 600}, {640, 170}, theme::buttonPurple, "", 58);
  Element* badge = imageNode(daily, "dailyPuzzleNewBadge", at::topRight, {-30, -8}, {190, 84}, theme::buttonRed);
  textNode(badge, "dailyPuzzleNewText", at::centre, {0, 4}, {160, 70}, "", 44, theme::textLight);
}

}  // namespace quill::game::layout
