#include "game/shell/layout/MainSceneLayout.h"
#include "game/shell/layout/Theme.h"
#include "game/shell/layout/Widgets.h"
#include "game/shell/scene/KeysHelpGroup.h"

namespace quill::game::layout {

void buildKeysHelpPanel(Element* mainPanel) {
  Element* panel = modal(mainPanel, "keysHelpPanel", theme::dim);
  constexpr int rows = scene::KeysHelp::kRows;
  constexpr float rowHeight = 112, top = -240;
  Element* box = card(panel, "keysHelpCard", {900, 290 + rows * rowHeight}, {0, 40});
  ribbon(box, "keysHelpRibbon", "keysHelpTitleText", 700, "");
  for (int i = 0; i < rows; ++i) {
    const float y = top - static_cast<float>(i) * rowHeight;
    // The key on the left, in the settings' violet; what it does beside it.
    textNode(box, "keyText" + std::to_string(i), at::top, {-195, y}, {350, 100}, "", 46, theme::violet, theme::bold,
             Alignment::MiddleLeft);
    textNode(box, "keyInfoText" + std::to_string(i), at::top, {200, y}, {420, 100}, "", 42, theme::cardText,
             theme::regular, Alignment::MiddleLeft);
  }
  iconButton(box, "keysHelpCloseButton", at::topRight, {-30, -30}, 120, "icons/close", theme::coral);
}

}  // namespace quill::game::layout
