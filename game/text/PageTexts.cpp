#include "game/text/PageTexts.h"

#include <string>

#include "engine/Engine.h"
#include "game/save/SaveManager.h"
#include "game/progress/DailyCalendar.h"
#include "game/shell/CoinCounter.h"
#include "game/shell/GamePage.h"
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

  setButtonText(ui.home.startButton, t("start"));
  setText(ui.home.homeTitleText, t("app_name"));
  setText(ui.retention.retentionTitleText, t("retentionTitle"));
  setText(ui.retention.retentionGiftText, t("retentionGift"));
  for (const auto* b : {&ui.retention.retentionCollectButton, &ui.daily.dailyCollectCoinButton,
                        &ui.daily.dailyCollectStarButton, &ui.gift.giftCollectButton, &ui.success.claimCollectButton,
                        &ui.welcome.welcomeCollectButton})
    setButtonText(*b, t("collect"));
  setText(ui.bucket.kovaTitleText, t("wordBucket"));
  setText(ui.bucket.wordsInfoText, t("wordsinfo"));
  for (const auto* l : {&ui.success.congratsText, &ui.gift.giftCongText, &ui.welcome.welcomeTitleText})
    setText(*l, t("congs1"));
  setButtonText(ui.success.completeNextButton, t("next"));
  setButtonText(ui.daily.dailyPuzzleUnlockContinueButton, t("next"));
  setText(ui.hints.searchLetterCoinText, t("searchLetterCoin"));
  setText(ui.hints.arrowCoinText, t("arrowLetterCoin"));
  setButtonText(ui.daily.dailyPuzzlePlayButton, t("play"));
  setText(ui.daily.dailyPuzzleUnlockTitleText, t("dailypuzzlesmall"));
  setText(ui.daily.dailyPuzzleUnlockInfoText, t("dailypuzzleunlock"));
  setButtonText(ui.daily.dailyPuzzleUnlockHomeButton, t("anasayfa"));
  setButtonText(ui.success.completeHomeButton, t("anasayfa"));
  setText(ui.daily.dailyPlayButtonCoinText, t("dailyOldDayPlayCoin"));
  setButtonText(ui.home.dailyPuzzleButton, t("dailypuzzle"));
  setText(ui.home.dailyPuzzleNewText, t("new"));
  setText(ui.gift.giftTitleText, t("surprisegift"));
  setText(ui.gift.giftInfoText, t("pickgift"));
  setButtonText(ui.success.completeRestartButton, t("yenidenbasla"));
  setText(ui.welcome.welcomeGiftText, t("enjoygift"));
  setText(ui.rateUs.rateTitleText, t("ratetitle"));
  setText(ui.rateUs.rateInfoText, t("rateinfo"));
  setButtonText(ui.rateUs.rateButton, t("oyla"));
  setButtonText(ui.overlay.arrowHintPanelCloseButton, t("gotit"));
  setButtonText(ui.overlay.arrowBucketPanelCloseButton, t("gotit"));
  setText(ui.overlay.arrowHintPanelInfoText, t("ifyoustuck"));
  setText(ui.overlay.arrowInfoPanelInfoText, t("tapatile"));
  setText(ui.overlay.arrowBucketPanelInfoText, t("bucketinfo"));

  setText(ui.retention.retentionWhatText, "+" + t("ratecoin") + " " + t("coins"));
  setText(ui.welcome.welcomeGoldWhatText, "+" + t("welcomegift500"));
  setButtonText(ui.gift.giftCollectx2Button, t("collect") + " x 2");
  setButtonText(ui.success.claimCollectx2Button, t("collect") + " x 2");
}

void PageTexts::SetLevelText(std::string_view playType, int level) {
  // A day keeps the month of the calendar or puzzle it belongs to, also after midnight.
  const int shown = playType == "daily" ? page_.dailyCalendar().labelMonth() : 0;
  const int month = shown > 0 ? shown : page_.engine().clock().nowLocal().month;
  if (auto caption = levelText(playType, level, page_.st.user_language, month))
    setText(page_.ui.topBar.levelText, std::move(*caption));
}

}  // namespace quill::text
