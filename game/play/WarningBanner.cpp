#include "game/play/WarningBanner.h"

#include "engine/tween/ElementTweens.h"
#include "game/shell/GamePage.h"

namespace quill::play {

Routine showWarning(game::GamePage& page, std::string warning, float delay) {
  // `page` is the routine's owner: the routine ends with it.
  Element* panel = page.ui.topBar.warningPanel.get();
  Element* bar = page.ui.topBar.topBarPanel.get();
  if (!panel || !bar) co_return;
  tween::moveY(*panel, bar->position().y, kWarningSlideSeconds).ease(page.config.animationEase);
  if (page.ui.topBar.warningText) page.ui.topBar.warningText->setText(warning);
  co_await wait(delay);
  if (Element* p = page.ui.topBar.warningPanel.get())
    tween::moveY(*p, page.st.tuteskiyer, kWarningSlideSeconds).ease(page.config.animationEase);
}

}  // namespace quill::play
