#include <algorithm>

#include "game/shell/layout/MainSceneLayout.h"
#include "game/shell/layout/Theme.h"
#include "game/shell/layout/Widgets.h"
#include "game/shell/scene/SettingsGroup.h"
#include "game/text/Languages.h"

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
constexpr float kLanguageRowY = -740;
constexpr float kLanguageRowHeight = 130;  // a button of 110 and the gap under it

// One button per language of the registry, each naming its language in that language. They
// start where the labels above start and end where the switches end: two to a row as wide as
// the switches, three narrower ones from a third language on, more rows below. Returns how
// many rows they take.
int languageChoices(Element* box) {
  const auto languages = text::Languages::all();
  const std::size_t perRow = languages.size() <= 2 ? 2 : 3;
  constexpr float left = -250, right = 380;
  const float gap = perRow == 2 ? 90 : 24;
  const int fontSize = perRow == 2 ? 46 : 38;  // three names as long as "Deutsch" fit at one size
  const float width = (right - left - gap * static_cast<float>(perRow - 1)) / static_cast<float>(perRow);
  for (std::size_t i = 0; i < languages.size(); ++i) {
    const float x = left + width / 2 + static_cast<float>(i % perRow) * (width + gap);
    const float y = kLanguageRowY - static_cast<float>(i / perRow) * kLanguageRowHeight;
    buttonNode(box, scene::languageButtonName(languages[i]->code), at::top, {x, y}, {width, 110},
               SceneValues::languageOff, languages[i]->name, fontSize, theme::textLight);
  }
  return static_cast<int>(std::max<std::size_t>(1, (languages.size() + perRow - 1) / perRow));
}

}  // namespace

void buildSettingsPanel(Element* mainPanel) {
  Element* panel = modal(mainPanel, "settingsPanel", theme::dim);
  Element* box = card(panel, "settingsCard", {880, 1250}, {0, 40});
  ribbon(box, "settingsRibbon", "settingsText", 700, "");
  switchRow(box, -260, "musicText", "musicButton", "icons/music");
  switchRow(box, -420, "soundText", "soundButton", "icons/sound");
  switchRow(box, -580, "notificationText", "notificationButton", "icons/notification");
  imageNode(box, "languageIcon", at::top, {-330, kLanguageRowY}, {96, 96}, "icons/globe", theme::violet);
  // As tall as its rows need: the privacy button sits 115 above the card's foot.
  const float below = static_cast<float>(languageChoices(box) - 1) * kLanguageRowHeight;
  box->setSizeDelta({880, 1250 + below});
  // Every key the game answers to (the keys help).
  buttonNode(box, "keysButton", at::top, {0, -910 - below}, {600, 120}, theme::buttonPurple, "", 52);
  buttonNode(box, "privacyButton", at::top, {0, -1070 - below}, {600, 130}, theme::buttonBlue, "", 52);
  textNode(box, "deviceIDText", at::bottom, {0, 70}, {760, 70}, "", 34, theme::textMuted, theme::regular);
  iconButton(box, "closeSetButton", at::topRight, {-30, -30}, 120, "icons/close", theme::coral);
}

}  // namespace quill::game::layout
