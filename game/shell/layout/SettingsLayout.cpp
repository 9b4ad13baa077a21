#include "game/shell/layout/MainSceneLayout.h"
#include "game/shell/layout/Theme.h"
#include "game/shell/layout/Widgets.h"

namespace quill::game::layout {

namespace {
// One switch row: icon, label, and the switch button whose picture shows on or off.
void switchRow(Element* box, float y, const std::string& label, const std::string& button, const char* icon) {
  imageNode(box, label + "Icon", at::top, {-330, y}, {96, 96}, icon, theme::violet);
  textNode(box, label, at::top, {-40, y}, {420, 110}, "", 58, theme::cardText, theme::bold, Alignment::MiddleLeft);
  Element* b = place(box, button, at::top, {280, y}, {200, 104});
  picture(b, SceneValues::onImage, Color::white(), true);
  b->add<Button>();
}
}  // namespace

void buildSettingsPanel(Element* mainPanel) {
  Element* panel = modal(mainPanel, "settingsPanel", theme::dim);
  // As tall as its rows need: the privacy button sits 115 above the card's foot.
  Element* box = card(panel, "settingsCard", {880, 1250}, {0, 40});
  ribbon(box, "settingsRibbon", "settingsText", 700, "");
  switchRow(box, -260, "musicText", "musicButton", "icons/music");
  switchRow(box, -420, "soundText", "soundButton", "icons/sound");
  switchRow(box, -580, "notificationText", "notificationButton", "icons/notification");
  // The language: each button names its language in that language. The pair starts where
  // the labels above start and ends where the switches end.
  imageNode(box, "languageIcon", at::top, {-330, -740}, {96, 96}, "icons/globe", theme::violet);
  buttonNode(box, "languageTrButton", at::top, {-115, -740}, {270, 110}, SceneValues::languageOff, "Türkçe", 46,
             theme::textLight);
  buttonNode(box, "languageEnButton", at::top, {245, -740}, {270, 110}, SceneValues::languageOff, "English", 46,
             theme::textLight);
  // Every key the game answers to (the keys help).
  buttonNode(box, "keysButton", at::top, {0, -910}, {600, 120}, theme::buttonPurple, "", 52);
  buttonNode(box, "privacyButton", at::top, {0, -1070}, {600, 130}, theme::buttonBlue, "", 52);
  textNode(box, "deviceIDText", at::bottom, {0, 70}, {760, 70}, "", 34, theme::textMuted, theme::regular);
  iconButton(box, "closeSetButton", at::topRight, {-30, -30}, 120, "icons/close", theme::coral);
}

}  // namespace quill::game::layout
