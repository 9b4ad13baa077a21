#include "game/text/PageTexts.h"

#include <string>

#include "engine/Engine.h"
#include "game/save/SaveManager.h"
#include "game/play/Bucket.h"
#include "game/progress/DailyCalendar.h"
#include "game/progress/LevelCompletion.h"
#include "game/progress/OneTimeRewards.h"
#include "game/progress/RateAndShare.h"
#include "game/progress/SurpriseGift.h"
#include "game/shell/CoinCounter.h"
#include "game/shell/GamePage.h"
#include "game/shell/KeysHelp.h"
#include "game/shell/SceneHelpers.h"
#include "game/text/LevelText.h"
#include "game/text/Localizable.h"

namespace quill::text {

using game::setButtonText;
using game::setText;

void PageTexts::SetTexts() {
  auto& ui = page_.ui;
  const std::string& lang = page_.st.user_language;
  auto t = [&](std::string_view key) { return std::string(Localizable::getString(key, lang)); };

  SetLevelText("normal", page_.st.userlevelno);
  page_.coinCounter().show();

  // The shared parts of the page.
  setButtonText(ui.home.startButton, t("start"));
  setText(ui.home.homeTitleText, t("app_name"));
  setButtonText(ui.home.dailyPuzzleButton, t("dailypuzzle"));
  setText(ui.home.dailyPuzzleNewText, t("new"));
  setText(ui.hints.searchLetterCoinText, std::to_string(page_.numbers().searchPrice));
  setText(ui.hints.arrowCoinText, std::to_string(page_.numbers().arrowPrice));
  setButtonText(ui.overlay.arrowHintPanelCloseButton, t("gotit"));
  setButtonText(ui.overlay.arrowBucketPanelCloseButton, t("gotit"));
  setText(ui.overlay.arrowHintPanelInfoText, t("ifyoustuck"));
  setText(ui.overlay.arrowInfoPanelInfoText, t("tapatile"));
  setText(ui.overlay.arrowBucketPanelInfoText, t("bucketinfo"));

  // Each panel its own.
  page_.bucket().setTexts();
  page_.levelCompletion().setTexts();
  page_.dailyCalendar().setTexts();
  page_.surpriseGift().setTexts();
  page_.oneTimeRewards().setTexts();
  page_.rateAndShare().setTexts();
  page_.keysHelp().setTexts();
}

void PageTexts::SetLevelText(std::string_view playType, int level) {
  // A day keeps the month of the calendar or puzzle it belongs to, also after midnight.
  const int shown = playType == "daily" ? page_.dailyCalendar().labelMonth() : 0;
  const int month = shown > 0 ? shown : page_.engine().clock().nowLocal().month;
  if (auto caption = levelText(playType, level, page_.st.user_language, month))
    setText(page_.ui.topBar.levelText, std::move(*caption));
}

}  // namespace quill::text
