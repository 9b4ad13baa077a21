#pragma once
// The daily calendar's elements, its reward panel and the daily-unlock panel, bound by the calendar.
#include "engine/Element.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/shell/scene/SceneIndex.h"

namespace quill::game::scene {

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

}  // namespace quill::game::scene
