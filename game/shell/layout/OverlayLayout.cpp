#include "game/shell/layout/MainSceneLayout.h"
#include "game/shell/layout/Theme.h"
#include "game/shell/layout/Widgets.h"

namespace quill::game::layout {

// The dark overlay of the arrow picker and the tutorials. What must show above it is
// moved into it at run time (the wheel, the hint buttons, tile copies).
void buildOverlay(Element* mainPanel) {
  Element* overlay = fill(mainPanel, "arrowPanel");
  group(overlay, 1);
  veil(overlay, "arrowPanelVeil", Color{0.03f, 0.04f, 0.10f, 0.78f});

  iconButton(overlay, "arrowCloseButton", at::bottom, {410, 410}, 160, "icons/close", theme::coral);

  Element* info = card(overlay, "arrowInfoPanel", {900, 200}, {0, 860});
  textNode(info, "arrowInfoPanelInfoText", at::centre, {0, 0}, {820, 160}, "", 52, theme::cardText);

  Element* swipe = card(overlay, "arrowSwipePanel", {940, 220}, {0, -120});
  textNode(swipe, "arrowPanelSwipeText", at::centre, {0, 0}, {860, 180}, "", 52, theme::cardText);

  Element* hint = card(overlay, "arrowHintPanel", {900, 420}, {0, 150});
  textNode(hint, "arrowHintPanelInfoText", at::top, {0, -150}, {800, 220}, "", 54, theme::cardText);
  buttonNode(hint, "arrowHintPanelCloseButton", at::bottom, {0, 90}, {420, 130}, theme::buttonGreen, "", 56);

  Element* bucket = card(overlay, "arrowBucketPanel", {900, 420}, {0, 150});
  textNode(bucket, "arrowBucketPanelInfoText", at::top, {0, -150}, {800, 220}, "", 50, theme::cardText);
  buttonNode(bucket, "arrowBucketPanelCloseButton", at::bottom, {0, 90}, {420, 130}, theme::buttonGreen, "", 56);

  for (Element* e : {info, swipe, hint, bucket}) e->setActive(false);
  overlay->setActive(false);
}

}  // namespace quill::game::layout
