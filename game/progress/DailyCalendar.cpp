#include "game/progress/DailyCalendar.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/tween/ElementTweens.h"
#include "game/motion/CollectCoins.h"
#include "game/play/LevelLifecycle.h"
#include "game/save/SaveManager.h"
#include "game/services/RewardedOffers.h"
#include "game/shell/CoinCounter.h"
#include "game/shell/scene/DailyGroup.h"
#include "game/shell/GamePage.h"
#include "game/shell/SceneHelpers.h"
#include "game/shell/Sound.h"
#include "game/text/LevelText.h"
#include "game/text/Localizable.h"
#include "game/text/WeekdayNames.h"

namespace quill::progress {

using game::DailyMilestone;
using game::setButtonText;
using game::setInteractable;
using game::setShown;
using game::setText;

namespace {

constexpr const char* kPastDay = "images/daily_number_back";
constexpr const char* kActiveDay = "images/daily_number_back_active";
constexpr const char* kStarFull = "images/daily_star_full";
constexpr const char* kStarEmpty = "images/daily_star_bos";
constexpr float kLockedDayAlpha = 0.35f;  // a future day's number, faint on the card

bool contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

std::string dayCellName(int day) { return "dayCell" + std::to_string(day); }

DailyCalendar::DailyCalendar(game::GamePage& page, game::scene::Binder& binder)
    : page_(page),
      own_(std::make_unique<game::scene::Daily>()),
      daily_(*own_),
      pages_(page.ui.pages),
      home_(page.ui.home),
      topBar_(page.ui.topBar) {
  daily_.bind(binder);
  auto& screen = page.screen();
  screen.own(game::shell::Layer::DailyReward, *this);
  screen.own(game::shell::Layer::DailyUnlock, *this);
  screen.own(game::shell::Page::Calendar, *this);
  const Ref<game::GamePage> self(&page);
  game::onClick(home_.dailyPuzzleButton, self, [](game::GamePage& p) { p.DailyPuzzleButtonClick(); });
  game::onClick(daily_.dailyPuzzlePlayButton, self, [](game::GamePage& p) { p.dailyCalendar().DailyPlayButtonClick(); });
  game::onClick(daily_.dailyPuzzleWatchButton, self, [](game::GamePage& p) { p.dailyCalendar().DailyPuzzleWatchButtonClick(); });
  game::onClick(daily_.dailyLevelPlayButton, self, [](game::GamePage& p) { p.levelLifecycle().StartButtonClick(); });
  game::onClick(daily_.dailyCollectCoinButton, self, [](game::GamePage& p) { p.dailyCalendar().DailyCollectCoinButtonClick(); });
  game::onClick(daily_.dailyCollectStarButton, self, [](game::GamePage& p) { p.dailyCalendar().DailyCollectStarButtonClick(); });
  game::onClick(daily_.dailyPuzzleUnlockHomeButton, self,
                [](game::GamePage& p) { p.dailyCalendar().DailyPuzzleUnlockHomeButtonClick(); });
  game::onClick(daily_.dailyPuzzleUnlockContinueButton, self,
                [](game::GamePage& p) { p.dailyCalendar().DailyPuzzleUnlockContinueButtonClick(); });
  // The calendar knows the day's state: one unlock row, and the puzzle started.
  page.rewardedOffers().offer(3, {{}, [this] { return page_.screen().page() == game::shell::Page::Calendar; },
                                  [this] { selectedDayUnlockedByVideo(); }, {}});
}

DailyCalendar::~DailyCalendar() = default;

void DailyCalendar::setTexts() {
  auto t = [this](std::string_view key) { return std::string(text::Localizable::getString(key, page_.st.user_language)); };
  setButtonText(daily_.dailyCollectCoinButton, t("collect"));
  setButtonText(daily_.dailyCollectStarButton, t("collect"));
  setButtonText(daily_.dailyPuzzlePlayButton, t("play"));
  setText(daily_.dailyPuzzleUnlockTitleText, t("dailypuzzlesmall"));
  setText(daily_.dailyPuzzleUnlockInfoText, t("dailypuzzleunlock"));
  setButtonText(daily_.dailyPuzzleUnlockHomeButton, t("anasayfa"));
  setButtonText(daily_.dailyPuzzleUnlockContinueButton, t("next"));
  setText(daily_.dailyPlayButtonCoinText, std::to_string(page_.numbers().dailyPastDayPrice));
}

NextPanel DailyCalendar::unlockAfterLevel() {
  return {[this](int n) { return n == page_.numbers().dailyUnlockLevel; }, {},
          [this](int) { return showDailyPuzzleUnlockPanel(); }};
}

void DailyCalendar::leavePage() {
  setShown(daily_.dailyPuzzlePanel, false);
  page_.destroyBoardTiles();
  clearCalendar();
}

void DailyCalendar::closeLayer(game::shell::Layer layer) {
  Element* panel =
      layer == game::shell::Layer::DailyReward ? daily_.dailyTebriklerPanel.get() : daily_.dailyPuzzleUnlockPanel.get();
  if (!panel) return;
  tween::kill(*panel);
  panel->setActive(false);
  panel->setLocalScale({1, 1, 1});
}

LocalDate DailyCalendar::today() const { return dateOf(page_.engine().clock().nowLocal()); }

std::vector<int> DailyCalendar::solvedDays(int month, int days) const {
  return countedDays(page_._savemanager->getSolvedDailyPuzzleDayList(page_.st.user_language, month), days);
}

void DailyCalendar::checkStoredDays(std::optional<LocalDate> lastVisit) {
  auto& save = *page_._savemanager;
  const std::string& lang = page_.st.user_language;
  save.checkNewMonth(lang);
  const LocalDate now = today();
  if (lastVisit && storedMonthMayBeAnEarlierYear(*lastVisit, now) && save.getDailyPuzzleMonth(lang) == now.month) {
    log::info("the calendar's days naming month {} are from an earlier year (last visit {}-{:02}); they are dropped",
              now.month, lastVisit->year, lastVisit->month);
    save.clearDailyPuzzleDays();
  }
}

// --- the calendar ---

void DailyCalendar::DailyPuzzleButtonClick() {
  setInteractable(home_.dailyPuzzleButton, false);
  if (page_._sound) page_._sound->PlayButtonSound();
  page_.screen().showPage(game::shell::Page::Calendar);
  setShown(topBar_.settingsButton, false);
  setShown(topBar_.backButton, true);
  setShown(daily_.dailyPuzzlePanel, true);
  setInteractable(daily_.dailyPuzzlePlayButton, true);
  setShown(daily_.dailyTebriklerPanel, false);
  page_.startRoutine(AddMonthPanel());
}

Element* DailyCalendar::addWeekRow() {
  Element* month = daily_.monthPanel.get();
  Element* templ = daily_.WeekPanelTemplate.get();
  if (!month || !templ) return nullptr;
  Element* row = page_.engine().instantiate(*templ, month);
  row->setLocalScale({1, 1, 1});
  monthPanelList.emplace_back(row);
  row->setName("weekRow" + std::to_string(monthPanelList.size()));
  return row;
}

void DailyCalendar::addBlankCell(Element& row) {
  if (Element* templ = daily_.DayInvisiblePanelTemplate.get()) {
    Element* cell = page_.engine().instantiate(*templ, &row);
    cell->setLocalScale({1, 1, 1});
    DayClass blank;
    blank.cell = cell;
    dayPanelList.push_back(blank);
  }
}

void DailyCalendar::addDayCell(Element& row, int d, int todayDay) {
  Element* templ = daily_.DayVisiblePanelTemplate.get();
  if (!templ) return;
  Element* cell = page_.engine().instantiate(*templ, &row);
  cell->setLocalScale({1, 1, 1});
  cell->setName(dayCellName(d));
  DayClass day;
  day.cell = cell;
  if (Element* e = cell->find("DayImage")) day.DayImage = e->get<Image>();
  if (Element* e = cell->find("DayText")) day.DayText = e->get<TextLabel>();
  if (Element* e = cell->find("DayStarImage")) day.DayStarImage = e->get<Image>();
  day.DayButton = cell->get<Button>();

  const DayState state = dayState(d, todayDay, solvedPuzzleDayList, {});
  const bool future = state == DayState::Locked;
  if (Image* star = day.DayStarImage.get()) {
    star->element().setActive(!future);
    star->setSprite(state == DayState::Solved ? kStarFull : kStarEmpty);
  }
  if (Button* button = day.DayButton.get()) {
    button->setInteractable(state != DayState::Solved && !future);
    button->onClick.addListener([page = Ref<game::GamePage>(&page_), d] {
      if (page) page->startRoutine(page->dailyCalendar().DayPanelButtonClick(d));
    });
  }
  if (Image* back = day.DayImage.get()) {
    back->element().setActive(!future);
    // The chosen day (today when the calendar opens) has the active look, also for a cell
    // made after a day was chosen while the rows were still coming.
    back->setSprite(d == page_.st.selectedDayno ? kActiveDay : kPastDay);
  }
  setText(day.DayText, std::to_string(d));
  if (TextLabel* number = day.DayText.get()) number->setAlpha(future ? kLockedDayAlpha : 1.0f);
  dayPanelList.push_back(day);
}

void DailyCalendar::setWeekdayHeader() {
  const auto names = text::shortWeekdayNames(page_.st.user_language);
  for (int k = 0; k < game::scene::Daily::kWeekdays; ++k)
    setText(daily_.weekdayText[k], names[static_cast<std::size_t>(k)]);
}

// The marks along the month's bar: one per award of the game's numbers at its day, with its
// coins, shown until reached; the month's at the bar's end while the month is not complete.
void DailyCalendar::showMilestones(int solved, int days) {
  const Image* bar = daily_.dailyProgressIcImage.get();
  const auto& numbers = page_.numbers();
  auto place = [&](const Ref<Image>& mark, float along, int coins, bool shown) {
    if (!mark) return;
    Element& e = mark->element();
    e.setActive(shown);
    if (bar) {
      const Element& b = bar->element();
      const float width = b.sizeDelta().x;
      e.setAnchoredPosition({b.anchoredPosition().x - width / 2 + width * along, e.anchoredPosition().y});
    }
    if (TextLabel* amount = e.getInChildren<TextLabel>(true)) amount->setText(std::to_string(coins));
  };
  const Ref<Image>* marks[] = {&daily_.dailyPuzzle25GoldImage, &daily_.dailyPuzzle50GoldImage,
                               &daily_.dailyPuzzle100GoldImage};
  const float month = static_cast<float>(std::max(days, 1));
  for (std::size_t i = 0; i < std::size(marks); ++i) {
    const bool has = i < numbers.dailyMilestones.size();
    const DailyMilestone m = has ? numbers.dailyMilestones[i] : DailyMilestone{};
    place(*marks[i], static_cast<float>(m.day) / month, m.coins, has && solved < m.day);
  }
  place(daily_.dailyPuzzle500GoldImage, 1.0f, numbers.dailyMonthCoins, solved != days);
}

void DailyCalendar::clearCalendar() {
  ++buildGeneration_;
  Engine& engine = page_.engine();
  for (auto& row : monthPanelList)
    if (row) engine.destroy(row.get());
  for (auto& cell : dayPanelList)
    if (cell.cell) engine.destroy(cell.cell.get());
  monthPanelList.clear();
  dayPanelList.clear();
  if (Element* month = daily_.monthPanel.get()) engine.destroyChildren(*month);
}

Routine DailyCalendar::AddMonthPanel() {
  auto& st = page_.st;
  auto& save = *page_._savemanager;
  const std::string lang = st.user_language;
  auto t = [&](std::string_view key) { return std::string(text::Localizable::getString(key, lang)); };

  // 1-2: the play button's date, a fresh grid, the month's solved days.
  setShown(daily_.dailyPuzzleWatchButton, false);
  setShown(daily_.dailyPlayButtonGoldPanel, false);
  setShown(daily_.dailyButtonDatePanel, true);
  clearCalendar();
  const int build = buildGeneration_;
  solvedPuzzleDayList.clear();
  freePlayablePuzzleDayList.clear();

  // 3: the date, read once for the whole calendar; every build of a calendar first drops
  // the days of a month that is over (the reward after a puzzle finished past midnight at a
  // month's end builds the new month's).
  calendarDate_ = today();
  labelMonth_ = calendarDate_.month;
  save.checkNewMonth(lang);
  const int D = daysInMonth(calendarDate_.year, calendarDate_.month);
  const int T = calendarDate_.day;
  // Only this month's rows count, each day once and within the month.
  solvedPuzzleDayList = solvedDays(calendarDate_.month, D);
  st.selectedDayno = T;

  // 4: the month bar and the milestones not yet reached.
  const int n = static_cast<int>(solvedPuzzleDayList.size());
  if (Image* fill = daily_.dailyProgressIcImage.get()) fill->setFillAmount(D > 0 ? float(n) / float(D) : 0.f);
  setText(daily_.dailyProgressRatioText, fmt::format("{}/{}", n, D));
  showMilestones(n, D);

  // 5: play today, or go on with the levels once today is solved.
  if (contains(solvedPuzzleDayList, T)) {
    setShown(daily_.dailyPuzzlePlayButton, false);
    setShown(daily_.dailyLevelPlayButton, true);
    setButtonText(daily_.dailyLevelPlayButton, t("level") + " " + std::to_string(save.getUserLevel(lang)));
  } else {
    setShown(daily_.dailyPuzzlePlayButton, true);
    setButtonText(daily_.dailyPuzzlePlayButton, t("play"));
    setShown(daily_.dailyLevelPlayButton, false);
  }

  // The labels of step 9, set before the rows so no label of the last build shows meanwhile.
  setText(daily_.dailyPlayButtonDayText, std::to_string(T));
  setText(daily_.monthText, std::string(text::GetMonthName(calendarDate_.month, lang)));
  if (Image* picture = daily_.dailyMonthImage.get()) picture->setSprite(fmt::format("months/{:02d}", calendarDate_.month));
  setWeekdayHeader();
  page_.SetLevelText("daily", T);

  // 6-8: one week row a frame, blank cells before the 1st and after the last day.
  for (const WeekRow& week : monthGrid(calendarDate_.year, calendarDate_.month)) {
    Element* row = addWeekRow();
    co_await nextFrame();
    if (build != buildGeneration_ || !row) co_return;  // a newer build or leaving the calendar took over
    for (int d : week) {
      if (d == 0) addBlankCell(*row);
      else addDayCell(*row, d, T);
    }
  }
}

// --- choosing and playing a day ---

Routine DailyCalendar::DayPanelButtonClick(int dayno) {
  co_await nextFrame();
  auto& st = page_.st;
  const std::string dayText = std::to_string(dayno);
  for (DayClass& cell : dayPanelList)
    if (cell.DayImage) cell.DayImage->setSprite(cell.DayText && cell.DayText->text() == dayText ? kActiveDay : kPastDay);

  setText(daily_.dailyPlayButtonDayText, dayText);
  setShown(daily_.dailyLevelPlayButton, false);
  setShown(daily_.dailyPuzzlePlayButton, true);

  freePlayablePuzzleDayList = page_._savemanager->getFreePlayableDailyPuzzleDayList(st.user_language);
  page_.SetLevelText("daily", dayno);

  if (dayno == calendarDate_.day || contains(freePlayablePuzzleDayList, dayno)) {
    setShown(daily_.dailyPlayButtonGoldPanel, false);
    setShown(daily_.dailyButtonDatePanel, true);
    setButtonText(daily_.dailyPuzzlePlayButton, std::string(text::Localizable::getString("play", st.user_language)));
    setShown(daily_.dailyPuzzleWatchButton, false);
  } else {
    setShown(daily_.dailyPlayButtonGoldPanel, true);
    setShown(daily_.dailyButtonDatePanel, false);
    setButtonText(daily_.dailyPuzzlePlayButton, "");
    setShown(daily_.dailyPuzzleWatchButton, page_.adsInitialized() && page_.rewardedReady());
  }
  st.selectedDayno = dayno;
}

void DailyCalendar::DailyPlayButtonClick() {
  auto& st = page_.st;
  auto& save = *page_._savemanager;
  setInteractable(daily_.dailyPuzzlePlayButton, false);
  if (page_._sound) page_._sound->PlayButtonSound();

  // A calendar left open over midnight shows yesterday: build today's instead of charging
  // for a day it showed as free (or playing a day of the wrong month).
  if (today() != calendarDate_) {
    log::info("the date changed while the calendar was open; it is built afresh");
    page_.startRoutine(AddMonthPanel());
    setInteractable(daily_.dailyPuzzlePlayButton, true);
    return;
  }

  freePlayablePuzzleDayList = save.getFreePlayableDailyPuzzleDayList(st.user_language);
  const DayState state = dayState(st.selectedDayno, calendarDate_.day, solvedPuzzleDayList, freePlayablePuzzleDayList);
  if (!canStart(state)) {
    setInteractable(daily_.dailyPuzzlePlayButton, true);
    return;
  }
  if (state == DayState::ForSale) {
    const int price = page_.numbers().dailyPastDayPrice;
    if (save.getUserCoin(st.user_language) < price) {
      page_.startRoutine(page_.showWarning(std::string(text::Localizable::getString("nocoins", st.user_language)), 3));
      setInteractable(daily_.dailyPuzzlePlayButton, true);
      return;
    }
    save.updateUserCoin(-price, st.user_language);
    page_.coinCounter().show();
    save.addDailyPuzzleSolvedDay(st.selectedDayno, 0, st.user_language);
  }
  page_.LoadGamePage("daily");
}

bool DailyCalendar::canStart(DayState state) const {
  const int day = page_.st.selectedDayno;
  // Future days are locked and solved days closed; a day the content has no puzzle for
  // stays locked, before anything is charged for it.
  if (state == DayState::Locked || state == DayState::Solved || day < 1) return false;
  return page_.levelLifecycle().dailyPuzzleAvailable(day);
}

void DailyCalendar::DailyPuzzleWatchButtonClick() { page_.watchVideoButtonClick(3); }

void DailyCalendar::selectedDayUnlockedByVideo() {
  auto& st = page_.st;
  auto& save = *page_._savemanager;
  if (today() != calendarDate_) {
    // Midnight passed during the video: the day it was for belongs to another calendar.
    log::info("the date changed during the video; the calendar is built afresh");
    page_.startRoutine(AddMonthPanel());
    return;
  }
  freePlayablePuzzleDayList = save.getFreePlayableDailyPuzzleDayList(st.user_language);
  const DayState state = dayState(st.selectedDayno, calendarDate_.day, solvedPuzzleDayList, freePlayablePuzzleDayList);
  if (!canStart(state)) return;
  // One unlock row a day, however often the reward arrives.
  if (state == DayState::ForSale) save.addDailyPuzzleSolvedDay(st.selectedDayno, 0, st.user_language);
  page_.LoadGamePage("daily");
}

void DailyCalendar::dailyPuzzleStarting() {
  const LocalDate now = today();
  const int day = page_.st.selectedDayno;
  playing_ = PlayingDay{{now.year, now.month, day}, day == now.day};
  labelMonth_ = now.month;
  solvedAtStart_ = static_cast<int>(solvedDays(now.month, daysInMonth(now.year, now.month)).size());
}

// --- a solved day ---

bool DailyCalendar::recordDailyPuzzleSolved() {
  if (!playing_) return false;
  auto& save = *page_._savemanager;
  const std::string& lang = page_.st.user_language;
  const PlayingDay& p = *playing_;
  if (contains(save.getSolvedDailyPuzzleDayList(lang, p.date.month), p.date.day)) return false;
  // A past day turns its unlock row into a solved one; today's (or a past day whose unlock
  // row is gone) gets a solved row of its own.
  save.together([&] {
    if (!p.wasToday && contains(save.getFreePlayableDailyPuzzleDayList(lang), p.date.day))
      save.updateDailyPuzzleSolvedDay(p.date.day, p.date.month, lang);
    else
      save.addDailyPuzzleSolvedDay(p.date.day, p.date.month, lang);
    keepMilestone();
  });
  return true;
}

// A milestone of the month the puzzle was started in is paid with the solve that reaches
// it. Only a day this puzzle added counts, so a milestone pays once.
void DailyCalendar::keepMilestone() {
  awardKept_ = 0;
  const LocalDate played = playing_->date;
  const int D = daysInMonth(played.year, played.month);
  const int n = static_cast<int>(solvedDays(played.month, D).size());
  const bool added = n > solvedAtStart_;
  solvedAtStart_ = n;
  const int amount = added ? page_.numbers().dailyAward(n, D) : 0;
  if (amount <= 0) return;
  page_._savemanager->updateUserCoin(amount, page_.st.user_language);
  page_.coinCounter().toLand(amount);
  awardKept_ = amount;
}

Routine DailyCalendar::DialogSuccessDailyPuzzle(float delaytime) {
  auto& screen = page_.screen();
  const std::uint64_t visit = screen.visit();
  // 1: the bucket's coins fly first, if it holds words.
  if (page_.board.bucket_wordsList.empty()) {
    co_await wait(delaytime);
  } else {
    page_.BucketReward();
    co_await wait(delaytime + 0.3f);
  }
  if (!screen.stillOn(visit)) co_return;  // the player went elsewhere meanwhile
  recordDailyPuzzleSolved();  // nothing when the solve is recorded already

  // 2-3: back to the calendar, which already counts the day just solved.
  screen.showPage(game::shell::Page::Calendar);
  setShown(daily_.dailyPuzzlePanel, true);
  setShown(topBar_.settingsButton, false);
  setShown(topBar_.backButton, true);
  setInteractable(daily_.dailyPuzzlePlayButton, true);
  page_.startRoutine(AddMonthPanel());

  // 4-5: the coins of a milestone the solve reached (paid with it), a star otherwise.
  setText(daily_.dailyTebriklerText, std::string(text::Localizable::getString("congs1", page_.st.user_language)));
  const int award = awardKept_;
  awardKept_ = 0;
  screen.open(game::shell::Layer::DailyReward);
  if (award > 0) showCoinAward(award);
  else showStarAward();
  // 6: the panel pops in.
  if (Element* panel = daily_.dailyTebriklerPanel.get()) {
    panel->setLocalScale({0, 0, 1});
    tween::scale(*panel, 1.0f, 0.5f);
  }
}

void DailyCalendar::showCoinAward(int amount) {
  setShown(daily_.dailyTebriklerPanel, true);
  setShown(daily_.dailyCoinPanel, true);
  setShown(daily_.dailyCollectCoinButton, true);
  setInteractable(daily_.dailyCollectCoinButton, true);
  setShown(daily_.dailyStarPanel, false);
  dailypuzzlekazanilanaltin = amount;
  setText(daily_.dailyCoinText, "+" + std::to_string(amount));
}

void DailyCalendar::showStarAward() {
  setShown(daily_.dailyTebriklerPanel, true);
  setShown(daily_.dailyStarPanel, true);
  setInteractable(daily_.dailyCollectStarButton, true);
  setShown(daily_.dailyStarImage, true);
  setShown(daily_.dailyCoinPanel, false);
}

namespace {

// The reward panel shrinks away and is then put back, hidden, for its next showing.
void closeRewardPanel(game::GamePage& page, Element& panel, float after) {
  tween::scale(panel, 0.0f, 0.5f).delay(after).onComplete([page = Ref<game::GamePage>(&page), ref = Ref<Element>(&panel)] {
    if (!ref || !page) return;
    ref->setActive(false);
    ref->setLocalScale({1, 1, 1});
    page->screen().closed(game::shell::Layer::DailyReward);
  });
}

}  // namespace

void DailyCalendar::DailyCollectCoinButtonClick() {
  setInteractable(daily_.dailyCollectCoinButton, false);
  motion::CollectCoins(page_, page_.st.user_language, "dailycoin", dailypuzzlekazanilanaltin,
                       game::elementOf(daily_.dailyTebriklerCoinImage));
  if (Element* panel = daily_.dailyTebriklerPanel.get()) closeRewardPanel(page_, *panel, 1.5f);
  if (page_._sound) page_._sound->CollectCoinSound(0.5f);
}

void DailyCalendar::DailyCollectStarButtonClick() {
  if (page_._sound) page_._sound->CoinSlideSound();
  setInteractable(daily_.dailyCollectStarButton, false);
  Image* star = daily_.dailyStarImage.get();
  Image* target = daily_.dailyProgressStarImage.get();
  Element* panel = daily_.dailyTebriklerPanel.get();
  if (star && target && panel && star->element().activeInHierarchy()) motion::CollectCoins(page_, *star, *target, *panel);
  if (panel) closeRewardPanel(page_, *panel, 0.5f);
}

// --- the unlock panel after level 8 ---

bool DailyCalendar::showDailyPuzzleUnlockPanel() {
  auto& screen = page_.screen();
  screen.close(game::shell::Layer::LevelComplete);
  if (!screen.open(game::shell::Layer::DailyUnlock)) return false;
  setShown(topBar_.settingsButton, false);
  setShown(topBar_.backButton, false);
  setShown(daily_.dailyPuzzleUnlockPanel, true);
  return true;
}

void DailyCalendar::DailyPuzzleUnlockContinueButtonClick() { page_.LoadGamePage("normal"); }

void DailyCalendar::DailyPuzzleUnlockHomeButtonClick() {
  if (page_._sound) page_._sound->PlayButtonSound();
  page_.LoadHomePage();  // the panel goes with the page
}

}  // namespace quill::progress
