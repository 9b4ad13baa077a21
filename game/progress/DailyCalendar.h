#pragma once
// The daily puzzle calendar: the month on screen with its stars and milestone coins, the
// choice of a day and its price, the start of a day's puzzle, the reward panel after a
// solved day, and the panel that unlocks the calendar after level 8.
//
// Dates are read once and kept: the calendar remembers the date it was built for, and a
// puzzle the day and month it was started for, so a day that changes at midnight neither
// charges for a day shown as free nor records a solve under the wrong day or month.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/progress/DailyRules.h"
#include "game/progress/NextPanel.h"
#include "game/shell/Screen.h"
#include "game/shell/scene/PageGroups.h"

namespace quill::game {
class GamePage;
}
namespace quill::game::scene {
struct Daily;
class Binder;
}  // namespace quill::game::scene

namespace quill::progress {

// One calendar cell; a blank cell has only `cell`.
struct DayClass {
  Ref<Image> DayImage;
  Ref<TextLabel> DayText;
  Ref<Image> DayStarImage;
  Ref<Button> DayButton;
  Ref<Element> cell;
};

// The calendar's cell of a day is named after it ("dayCell9", in "weekRow2"), so scripted
// play can tap days; a month has at most kMaxDays.
inline constexpr int kMaxDays = 31;
std::string dayCellName(int day);

// The day a daily puzzle was started for.
struct PlayingDay {
  LocalDate date;
  bool wasToday = false;  // today's free puzzle (else a past day, paid for or unlocked by video)
};

class DailyCalendar : public game::shell::LayerOwner, public game::shell::PageOwner {
 public:
  // Binds the calendar's elements, wires its buttons and registers its video offer.
  DailyCalendar(game::GamePage& page, game::scene::Binder& binder);
  ~DailyCalendar() override;

  // The reward of a solved day, or the unlock panel after level 8.
  void closeLayer(game::shell::Layer layer) override;
  // The calendar page goes: its panel and its rows and cells.
  void leavePage() override;
  void setTexts();
  // The daily unlock, after level 8.
  NextPanel unlockAfterLevel();

  // At the page's first run, before anything stamps the last visit: the month roll-over of
  // the stored days, and rows naming this month that are from an earlier year.
  void checkStoredDays(std::optional<LocalDate> lastVisit);

  void DailyPuzzleButtonClick();
  Routine AddMonthPanel();
  Routine DayPanelButtonClick(int dayno);
  void DailyPlayButtonClick();
  // The video button of a past day (rewarded offer 3).
  void DailyPuzzleWatchButtonClick();
  // The rewarded video for the selected day paid: the day is unlocked and played.
  void selectedDayUnlockedByVideo();

  // A daily puzzle starts (the level lifecycle's load of the chosen day): its day and month
  // are fixed here, and how many days of that month were solved before it.
  void dailyPuzzleStarting();
  // The day in play was solved: records it under the day and month it was started for
  // (once; true when this call recorded it).
  bool recordDailyPuzzleSolved();
  Routine DialogSuccessDailyPuzzle(float delaytime);
  void DailyCollectCoinButtonClick();
  void DailyCollectStarButtonClick();

  bool showDailyPuzzleUnlockPanel();
  void DailyPuzzleUnlockContinueButtonClick();
  void DailyPuzzleUnlockHomeButtonClick();

  // Leaving the calendar: its rows and cells go, and a build still running stops.
  void clearCalendar();

  const std::optional<PlayingDay>& playingDay() const { return playing_; }
  LocalDate calendarDate() const { return calendarDate_; }
  // The month of the days the page names ("31 OCAK"): the calendar's, or the puzzle's in
  // play; 0 before either (the label then takes this month).
  int labelMonth() const { return labelMonth_; }

  int dailypuzzlekazanilanaltin = 0;
  std::vector<int> solvedPuzzleDayList;        // this month's solved days, as the calendar was built
  std::vector<int> freePlayablePuzzleDayList;  // the days paid for, read before each choice
  std::vector<Ref<Element>> monthPanelList;
  std::vector<DayClass> dayPanelList;

 private:
  LocalDate today() const;
  Element* addWeekRow();
  void addBlankCell(Element& row);
  void addDayCell(Element& row, int d, int today);
  void setWeekdayHeader();
  void showMilestones(int solved, int days);
  // The chosen day can be played: not locked, not solved, with a puzzle to show.
  bool canStart(DayState state) const;
  // Solved days of `month` that count, for a month of `days` days.
  std::vector<int> solvedDays(int month, int days) const;
  void keepMilestone();
  void showCoinAward(int amount);
  void showStarAward();

  game::GamePage& page_;
  std::unique_ptr<game::scene::Daily> own_;  // the calendar's elements
  game::scene::Daily& daily_;
  game::scene::Pages& pages_;
  game::scene::HomePage& home_;
  game::scene::TopBar& topBar_;

  LocalDate calendarDate_{};
  int labelMonth_ = 0;
  int buildGeneration_ = 0;
  std::optional<PlayingDay> playing_;
  int solvedAtStart_ = 0;  // solved days of the playing month when its puzzle started
  int awardKept_ = 0;      // the milestone the last solve paid, for its reward panel
};

}  // namespace quill::progress
