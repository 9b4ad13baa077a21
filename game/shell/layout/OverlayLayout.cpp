#include "game/shell/layout/MainSceneLayout.h"
#include "game/shell/layout/Theme.h"
#include "game/shell/layout/Widgets.h"

namespace quill::game::layout {

// The dark overlay of the arrow picker and the tutorials. What must show above it is
// moved into it at run time (the wheel, the hint buttons, tile copies).
void buildOverlay(Element* mainPanel) {
  Element* overlay = fill(mainPanel, "arrowPanel");
  group(overlay, 1);
  pageVeil(overlay, "arrowPanelVeil", Color{0.03f, 0.04f, 0.10f, 0.78f});

  iconButton(overlay, "arrowCloseButton", at::bottom, {410, 410}, 160, "icons/close", theme::coral);

  // The explanations stand between the board and the buttons they explain, over the
  // dimmed wheel: clear of the hint and bucket buttons. The picker's instruction takes the
  // strip's place, below the tallest board's bottom edge (890 above the page's bottom),
  // since the cells it asks to pick are laid over the overlay.
  Element* info = imageNode(overlay, "arrowInfoPanel", at::bottom, {0, 800}, {900, 170}, theme::card);
  textNode(info, "arrowInfoPanelInfoText", at::centre, {0, 0}, {820, 140}, "", 52, theme::cardText);

  Element* swipe = card(overlay, "arrowSwipePanel", {940, 220}, {0, -120});
  textNode(swipe, "arrowPanelSwipeText", at::centre, {0, 0}, {860, 180}, "", 52, theme::cardText);

  Element* hint = imageNode(overlay, "arrowHintPanel", at::bottom, {0, 780}, {900, 360}, theme::card);
  textNode(hint, "arrowHintPanelInfoText", at::top, {0, -110}, {800, 150}, "", 54, theme::cardText);
  buttonNode(hint, "arrowHintPanelCloseButton", at::bottom, {0, 80}, {420, 120}, theme::buttonGreen, "", 56);

  Element* bucket = imageNode(overlay, "arrowBucketPanel", at::bottom, {0, 780}, {900, 400}, theme::card);
  textNode(bucket, "arrowBucketPanelInfoText", at::top, {0, -130}, {820, 200}, "", 50, theme::cardText);
  buttonNode(bucket, "arrowBucketPanelCloseButton", at::bottom, {0, 80}, {420, 120}, theme::buttonGreen, "", 56);

  for (Element* e : {info, swipe, hint, bucket}) e->setActive(false);
  overlay->setActive(false);
}

}  // namespace quill::game::layout
