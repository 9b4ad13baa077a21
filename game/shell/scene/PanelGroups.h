#pragma once
// The main scene's panels above the pages: settings, level completion, the daily
// calendar and the reward panels.
#include "engine/Element.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/shell/scene/SceneIndex.h"

namespace quill::game::scene {

struct SettingsPanel {
  Ref<Element> settingsPanel;
  Ref<Button> closeSetButton;
  Ref<Button> musicButton;
  Ref<Button> soundButton;
  Ref<Button> notificationButton;
  Ref<Button> privacyButton;
  Ref<Button> languageTrButton;
  Ref<Button> languageEnButton;
  Ref<TextLabel> settingsText;
  Ref<TextLabel> musicText;
  Ref<TextLabel> soundText;
  Ref<TextLabel> notificationText;
  Ref<TextLabel> deviceIDText;

  template <typename B>
  void bind(B& b) {
    QUILL_BIND(b, settingsPanel);
    QUILL_BIND(b, closeSetButton);
    QUILL_BIND(b, musicButton);
    QUILL_BIND(b, soundButton);
    QUILL_BIND(b, notificationButton);
    QUILL_BIND(b, privacyButton);
    QUILL_BIND(b, languageTrButton);
    QUILL_BIND(b, languageEnButton);
    QUILL_BIND(b, settingsText);
    QUILL_BIND(b, musicText);
    QUILL_BIND(b, soundText);
    QUILL_BIND(b, notificationText);
    QUILL_BIND(b, deviceIDText);
  }
};

// The level-complete panel and the end-of-content panel.
struct Success {
  Ref<Element> successPanel;
  Ref<Element> levelSuccessPanel;
  Ref<Image> levelSuccessPanelBackImage;
  Ref<TextLabel> congratsText;
  // The coin bar.
  Ref<Element> goldProgressPanel;
  Ref<Image> goldProgressDisImage;
  Ref<Image> goldProgressIcImage;
  Ref<TextLabel> goldProgressWordText;
  Ref<Image> goldProgressRotateImage;
  Ref<Image> goldProgressCoinImage;
  Ref<TextLabel> goldProgressCoinAmountText;
  // The city bar.
  Ref<Element> backgroundProgressPanel;
  Ref<Image> backgroundProgressDisImage;
  Ref<Image> backgroundProgressIcImage;
  Ref<TextLabel> backgroundProgressWordText;
  Ref<Image> backgroundProgressRotateImage;
  Ref<Element> backgroundProgressCityPanel;
  Ref<Image> backgroundProgressCityImage;
  Ref<TextLabel> backgroundProgressCityText;
  // Reward presentation and buttons.
  Ref<Image> RotationBackImage;
  Ref<Image> goldBigCoinImage;
  Ref<TextLabel> goldBigCoinText;
  Ref<Element> claimButtonPanel;
  Ref<Button> claimCollectButton;
  Ref<Button> claimCollectx2Button;
  Ref<Button> completeNextButton;
  Ref<Button> completeHomeButton;
  Ref<Button> completeRestartButton;
  // End of content.
  Ref<Element> successSonPanel;
  Ref<Image> successSonKupaImage;
  Ref<TextLabel> successSonInfoText;

  template <typename B>
  void bind(B& b) {
    QUILL_BIND(b, successPanel);
    QUILL_BIND(b, levelSuccessPanel);
    QUILL_BIND(b, levelSuccessPanelBackImage);
    QUILL_BIND(b, congratsText);
    QUILL_BIND(b, goldProgressPanel);
    QUILL_BIND(b, goldProgressDisImage);
    QUILL_BIND(b, goldProgressIcImage);
    QUILL_BIND(b, goldProgressWordText);
    QUILL_BIND(b, goldProgressRotateImage);
    QUILL_BIND(b, goldProgressCoinImage);
    QUILL_BIND(b, goldProgressCoinAmountText);
    QUILL_BIND(b, backgroundProgressPanel);
    QUILL_BIND(b, backgroundProgressDisImage);
    QUILL_BIND(b, backgroundProgressIcImage);
    QUILL_BIND(b, backgroundProgressWordText);
    QUILL_BIND(b, backgroundProgressRotateImage);
    QUILL_BIND(b, backgroundProgressCityPanel);
    QUILL_BIND(b, backgroundProgressCityImage);
    QUILL_BIND(b, backgroundProgressCityText);
    QUILL_BIND(b, RotationBackImage);
    QUILL_BIND(b, goldBigCoinImage);
    QUILL_BIND(b, goldBigCoinText);
    QUILL_BIND(b, claimButtonPanel);
    QUILL_BIND(b, claimCollectButton);
    QUILL_BIND(b, claimCollectx2Button);
    QUILL_BIND(b, completeNextButton);
    QUILL_BIND(b, completeHomeButton);
    QUILL_BIND(b, completeRestartButton);
    QUILL_BIND(b, successSonPanel);
    QUILL_BIND(b, successSonKupaImage);
    QUILL_BIND(b, successSonInfoText);
  }
};

// The month calendar, its reward panel and the daily-unlock panel.
struct Daily {
  Ref<Element> dailyPuzzlePanel;
  Ref<TextLabel> monthText;
  Ref<Image> dailyMonthImage;  // the month's picture above the calendar
  Ref<Element> datesPanel;     // the weekday header and the calendar grid
  static constexpr int kWeekdays = 7;
  Ref<TextLabel> weekdayText[kWeekdays];  // the header, Monday first
  Ref<Element> monthPanel;     // holds the week rows
  Ref<Image> dailyProgressIcImage;
  Ref<TextLabel> dailyProgressRatioText;
  Ref<Image> dailyProgressStarImage;
  Ref<Image> dailyPuzzle25GoldImage;
  Ref<Image> dailyPuzzle50GoldImage;
  Ref<Image> dailyPuzzle100GoldImage;
  Ref<Image> dailyPuzzle500GoldImage;
  Ref<Button> dailyPuzzlePlayButton;
  Ref<Element> dailyButtonDatePanel;
  Ref<TextLabel> dailyPlayButtonDayText;
  Ref<Element> dailyPlayButtonGoldPanel;
  Ref<TextLabel> dailyPlayButtonCoinText;
  Ref<Button> dailyPuzzleWatchButton;
  Ref<Button> dailyLevelPlayButton;
  Ref<Element> DayVisiblePanelTemplate;
  Ref<Element> DayInvisiblePanelTemplate;
  Ref<Element> WeekPanelTemplate;
  // The reward panel after a solved day.
  Ref<Element> dailyTebriklerPanel;
  Ref<TextLabel> dailyTebriklerText;
  Ref<Image> dailyTebriklerCoinImage;
  Ref<Element> dailyCoinPanel;
  Ref<TextLabel> dailyCoinText;
  Ref<Button> dailyCollectCoinButton;
  Ref<Element> dailyStarPanel;
  Ref<Image> dailyStarImage;
  Ref<Button> dailyCollectStarButton;
  // The unlock panel after level 8.
  Ref<Element> dailyPuzzleUnlockPanel;
  Ref<TextLabel> dailyPuzzleUnlockTitleText;
  Ref<TextLabel> dailyPuzzleUnlockInfoText;
  Ref<Button> dailyPuzzleUnlockHomeButton;
  Ref<Button> dailyPuzzleUnlockContinueButton;

  template <typename B>
  void bind(B& b) {
    QUILL_BIND(b, dailyPuzzlePanel);
    QUILL_BIND(b, monthText);
    QUILL_BIND(b, dailyMonthImage);
    QUILL_BIND(b, datesPanel);
    b(weekdayText, "weekdayText", 1);
    QUILL_BIND(b, monthPanel);
    QUILL_BIND(b, dailyProgressIcImage);
    QUILL_BIND(b, dailyProgressRatioText);
    QUILL_BIND(b, dailyProgressStarImage);
    QUILL_BIND(b, dailyPuzzle25GoldImage);
    QUILL_BIND(b, dailyPuzzle50GoldImage);
    QUILL_BIND(b, dailyPuzzle100GoldImage);
    QUILL_BIND(b, dailyPuzzle500GoldImage);
    QUILL_BIND(b, dailyPuzzlePlayButton);
    QUILL_BIND(b, dailyButtonDatePanel);
    QUILL_BIND(b, dailyPlayButtonDayText);
    QUILL_BIND(b, dailyPlayButtonGoldPanel);
    QUILL_BIND(b, dailyPlayButtonCoinText);
    QUILL_BIND(b, dailyPuzzleWatchButton);
    QUILL_BIND(b, dailyLevelPlayButton);
    QUILL_BIND(b, DayVisiblePanelTemplate);
    QUILL_BIND(b, DayInvisiblePanelTemplate);
    QUILL_BIND(b, WeekPanelTemplate);
    QUILL_BIND(b, dailyTebriklerPanel);
    QUILL_BIND(b, dailyTebriklerText);
    QUILL_BIND(b, dailyTebriklerCoinImage);
    QUILL_BIND(b, dailyCoinPanel);
    QUILL_BIND(b, dailyCoinText);
    QUILL_BIND(b, dailyCollectCoinButton);
    QUILL_BIND(b, dailyStarPanel);
    QUILL_BIND(b, dailyStarImage);
    QUILL_BIND(b, dailyCollectStarButton);
    QUILL_BIND(b, dailyPuzzleUnlockPanel);
    QUILL_BIND(b, dailyPuzzleUnlockTitleText);
    QUILL_BIND(b, dailyPuzzleUnlockInfoText);
    QUILL_BIND(b, dailyPuzzleUnlockHomeButton);
    QUILL_BIND(b, dailyPuzzleUnlockContinueButton);
  }
};

struct Gift {
  Ref<Element> giftPanel;
  Ref<TextLabel> giftTitleText;
  Ref<TextLabel> giftCongText;
  Ref<TextLabel> giftInfoText;
  Ref<Button> gift1Button;
  Ref<Button> gift2Button;
  Ref<Button> gift3Button;
  Ref<Element> giftAfterClickPanel;
  Ref<Image> giftShowImage;
  Ref<Image> giftRotationBackImage;
  Ref<TextLabel> giftWhatText;
  Ref<Button> giftCollectButton;
  Ref<Button> giftCollectx2Button;
  // The prize pictures giftShowImage takes from.
  Ref<Image> giftCoinImage;
  Ref<Image> giftSearchImage;
  Ref<Image> giftArrowImage;

  template <typename B>
  void bind(B& b) {
    QUILL_BIND(b, giftPanel);
    QUILL_BIND(b, giftTitleText);
    QUILL_BIND(b, giftCongText);
    QUILL_BIND(b, giftInfoText);
    QUILL_BIND(b, gift1Button);
    QUILL_BIND(b, gift2Button);
    QUILL_BIND(b, gift3Button);
    QUILL_BIND(b, giftAfterClickPanel);
    QUILL_BIND(b, giftShowImage);
    QUILL_BIND(b, giftRotationBackImage);
    QUILL_BIND(b, giftWhatText);
    QUILL_BIND(b, giftCollectButton);
    QUILL_BIND(b, giftCollectx2Button);
    QUILL_BIND(b, giftCoinImage);
    QUILL_BIND(b, giftSearchImage);
    QUILL_BIND(b, giftArrowImage);
  }
};

struct Welcome {
  Ref<Element> welcomePanel;
  Ref<TextLabel> welcomeTitleText;
  Ref<TextLabel> welcomeGiftText;
  Ref<TextLabel> welcomeGoldWhatText;
  Ref<Button> welcomeCollectButton;

  template <typename B>
  void bind(B& b) {
    QUILL_BIND(b, welcomePanel);
    QUILL_BIND(b, welcomeTitleText);
    QUILL_BIND(b, welcomeGiftText);
    QUILL_BIND(b, welcomeGoldWhatText);
    QUILL_BIND(b, welcomeCollectButton);
  }
};

// The return-visit reward.
struct Retention {
  Ref<Element> retentionGoldPanel;
  Ref<TextLabel> retentionTitleText;
  Ref<TextLabel> retentionGiftText;
  Ref<TextLabel> retentionWhatText;
  Ref<Image> retentionRotationBackImage;
  Ref<Button> retentionCollectButton;

  template <typename B>
  void bind(B& b) {
    QUILL_BIND(b, retentionGoldPanel);
    QUILL_BIND(b, retentionTitleText);
    QUILL_BIND(b, retentionGiftText);
    QUILL_BIND(b, retentionWhatText);
    QUILL_BIND(b, retentionRotationBackImage);
    QUILL_BIND(b, retentionCollectButton);
  }
};

struct RateUs {
  static constexpr int kStars = 5;
  Ref<Element> rateUsPanel;
  Ref<TextLabel> rateTitleText;
  Ref<TextLabel> rateInfoText;
  Ref<Button> rateStarButtons[kStars];
  Ref<Button> rateButton;
  Ref<Button> rateCloseButton;

  template <typename B>
  void bind(B& b) {
    QUILL_BIND(b, rateUsPanel);
    QUILL_BIND(b, rateTitleText);
    QUILL_BIND(b, rateInfoText);
    b(rateStarButtons, "rateStarButton");
    QUILL_BIND(b, rateButton);
    QUILL_BIND(b, rateCloseButton);
  }
};

// A found word's short meaning, over the game page; a tap anywhere or the back key closes it.
struct Meaning {
  Ref<Button> meaningPanel;  // the whole screen, so any tap closes it
  Ref<TextLabel> meaningWordText;
  Ref<TextLabel> meaningKindText;
  Ref<TextLabel> meaningText;

  template <typename B>
  void bind(B& b) {
    QUILL_BIND(b, meaningPanel);
    QUILL_BIND(b, meaningWordText);
    QUILL_BIND(b, meaningKindText);
    QUILL_BIND(b, meaningText);
  }
};

struct Share {
  Ref<Element> whatsappSharePanel;
  Ref<TextLabel> whatsappShareTitleText;
  Ref<TextLabel> whatsappShareInfoText;
  Ref<Image> whatsappShareCoinImage;
  Ref<TextLabel> whatsappShareCoinText;
  Ref<Button> whatsappShareButton;
  Ref<Button> whatsappShareIconButton;
  Ref<Button> whatsappShareCancelButton;
  Ref<Button> whatsappShareNextButton;

  template <typename B>
  void bind(B& b) {
    QUILL_BIND(b, whatsappSharePanel);
    QUILL_BIND(b, whatsappShareTitleText);
    QUILL_BIND(b, whatsappShareInfoText);
    QUILL_BIND(b, whatsappShareCoinImage);
    QUILL_BIND(b, whatsappShareCoinText);
    QUILL_BIND(b, whatsappShareButton);
    QUILL_BIND(b, whatsappShareIconButton);
    QUILL_BIND(b, whatsappShareCancelButton);
    QUILL_BIND(b, whatsappShareNextButton);
  }
};

}  // namespace quill::game::scene
