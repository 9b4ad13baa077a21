#include "game/play/LevelLifecycle.h"

#include <algorithm>
#include <set>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/tween/ElementTweens.h"
#include "game/content/DailyPuzzles.h"
#include "game/input/LetterClass.h"
#include "game/play/BoardBuilder.h"
#include "game/play/BoardCheck.h"
#include "game/play/BoardGrid.h"
#include "game/play/Hints.h"
#include "game/play/Tutorial.h"
#include "game/shell/FrameDuties.h"
#include "game/progress/CityList.h"
#include "game/progress/LevelCompletion.h"
#include "game/progress/DailyCalendar.h"
#include "game/save/ContentGeneration.h"
#include "game/save/SaveManager.h"
#include "game/services/ServiceLinks.h"
#include "game/shell/CoinCounter.h"
#include "game/shell/GamePage.h"
#include "game/shell/SceneHelpers.h"
#include "game/shell/Screen.h"
#include "game/shell/Sound.h"

namespace quill::play {

using game::isShown;
using game::setScale;
using game::setShown;

std::string levelBackground(std::string_view playType, int level, int month) {
  if (playType == "daily") return fmt::format("months/{:02d}", month);
  return "city/" + std::string(progress::CityList::getCityImage(level));
}

LevelLifecycle::LevelLifecycle(game::GamePage& page)
    : page_(page),
      pages_(page.ui.pages),
      home_(page.ui.home),
      topBar_(page.ui.topBar),
      board_(page.ui.board),
      hints_(page.ui.hints) {
  page.screen().own(game::shell::Page::Level, *this);
  const Ref<game::GamePage> self(&page);
  game::onClick(home_.startButton, self, [](game::GamePage& p) { p.levelLifecycle().StartButtonClick(); });
}

void LevelLifecycle::leavePage() {
  setShown(pages_.gamePagePanel, false);
  page_.destroyBoardTiles();
  page_.tutorial().close();
}

void LevelLifecycle::StartButtonClick() {
  game::setInteractable(home_.startButton, false);
  if (page_._sound) page_._sound->PlayButtonSound();
  LoadGamePage("normal");
}

void LevelLifecycle::crossFadeBackground(int previousLevel) {
  Image* temp = pages_.backgroundTempImage.get();
  if (!temp) return;
  if (previousLevel == 1) {
    temp->setSprite(levelBackground("normal", 1, 1));
    return;
  }
  tween::fade(*temp, 0, 1.0f).onComplete([page = Ref<game::GamePage>(&page_)] {
    if (!page) return;
    if (Image* t = page->ui.pages.backgroundTempImage.get()) {
      t->setAlpha(1);
      t->setSprite(levelBackground(page->st.loadPlayType, page->st.userlevelno, page->engine().clock().nowLocal().month));
    }
  });
}

void LevelLifecycle::LoadGamePage(std::string_view playType) {
  auto& st = page_.st;
  auto& save = *page_._savemanager;
  if (playType == "daily" && !dailyPuzzleAvailable(st.selectedDayno)) {
    // The day has no puzzle (or one that cannot be played): it stays locked, rather
    // than showing another puzzle under its date.
    log::warning("day {} of this month has no puzzle to play; it stays locked", st.selectedDayno);
    return;
  }
  if (playType == "daily") page_.dailyCalendar().dailyPuzzleStarting();
  if (playType == "normal") skipUnplayableLevels();
  // A level of its own on the page: whatever the last page had up goes (the level-complete
  // panel, the panel Next opened).
  page_.screen().showPage(game::shell::Page::Level);
  // What the remote configuration tuned since applies from here on, never within a flow.
  page_.takeServedNumbers();
  st.loadPlayType = std::string(playType);
  page_.coinCounter().settle();  // whatever was still to fly in shows now
  crossFadeBackground(st.userlevelno);
  save.checkWatchedRewardedVideoDate();
  page_.ads.araReklamStartTime = page_.engine().time();
  page_.frameDuties().levelStarted();

  // Step 5; the other pages and the panels went with the screen's change of page.
  setShown(board_.LettersPanel, false);
  setShown(hints_.gamePageWatchVideoCompleteCoinPanel, false);
  setShown(topBar_.backButton, false);
  setShown(topBar_.settingsButton, false);
  setShown(pages_.gamePagePanel, true);
  setShown(hints_.hintPanel, true);
  setShown(topBar_.shopCoinPanel, true);
  setShown(hints_.shuffleButton, true);

  st.userlevelno = save.getUserLevel(st.user_language);
  const int month = page_.engine().clock().nowLocal().month;
  if (st.loadPlayType == "daily") page_.SetLevelText("daily", st.selectedDayno);
  else page_.SetLevelText("normal", st.userlevelno);
  if (pages_.backgroundImage) pages_.backgroundImage->setSprite(levelBackground(st.loadPlayType, st.userlevelno, month));

  const bool hintsShown = st.userlevelno > 2;
  setShown(hints_.arrowButton, hintsShown);
  setShown(hints_.searchButton, hintsShown);
  if (!hintsShown) setShown(hints_.hintBucketButton, false);

  preloadAdverts();

  if (st.loadPlayType == "normal" && st.totallevel < st.userlevelno) {
    page_.DialogSuccessSon(2);
    return;
  }
  page_.startRoutine(ResetGamePage());
  page_.startRoutine(PreparePage());
  page_.startRoutine(page_.boardBuilder().GetGrid(kBoardBuildDelaySeconds));
}

content::LogoPtr LevelLifecycle::dailyPuzzle(int day) const {
  const int month = page_.engine().clock().nowLocal().month;
  return content::findDailyPuzzle(page_.content.DailyPuzzleListForSelectedLanguage, day, month);
}

bool LevelLifecycle::dailyPuzzleAvailable(int day) const {
  const content::LogoPtr logo = dailyPuzzle(day);
  if (!logo) return false;
  if (auto problem = recordProblem(*logo)) {
    log::error("the daily puzzle of day {} cannot be played: {}", day, *problem);
    return false;
  }
  return true;
}

void LevelLifecycle::skipUnplayableLevels() {
  auto& st = page_.st;
  auto& save = *page_._savemanager;
  const auto& levels = page_.content.LogoListForSelectedLanguage;
  for (int level = save.getUserLevel(st.user_language); level >= 1 && level <= st.totallevel &&
                                                         static_cast<std::size_t>(level) <= levels.size();
       level = save.getUserLevel(st.user_language)) {
    const content::LogoPtr& logo = levels[static_cast<std::size_t>(level - 1)];
    const auto problem = logo ? recordProblem(*logo) : std::optional<std::string>("it is missing");
    if (!problem) return;
    log::error("level {} cannot be played ({}); the player moves on to level {}", level, *problem, level + 1);
    save.updateUserLevel(st.user_language);
  }
}

Routine LevelLifecycle::ResetGamePage() {
  auto& board = page_.board;
  ++board.levelSerial;
  board.wordsLocated = false;
  board.completed = false;
  // Tiles a flow left behind go now; the lists are emptied, never replaced.
  page_.hints().closePickerNow();
  for (auto* tiles : {&board.LetterButtons, &board.ArrowLetterButtons, &board.TutorialLetterButtons})
    for (const auto& tile : *tiles)
      if (tile) page_.engine().destroy(&tile->element());
  board.bucket_wordsList.clear();
  board.hintids.clear();
  board.o_lettersToType.clear();
  board.wordsIds.clear();
  board.FoundWords.clear();
  board.LetterButtons.clear();
  board.ArrowLetterButtons.clear();
  board.TutorialLetterButtons.clear();
  board.savedLevel = 0;
  page_.ads.arareklam = 0;

  setShown(board_.tutorialHandImage, false);
  setScale(board_.letterWheelContainer, 0);
  pushSideButtonsOff();
  co_await nextFrame();
}

void LevelLifecycle::pushSideButtonsOff() {
  const auto& st = page_.st;
  auto push = [this](const auto& button, float restingX) {
    if (!button) return;
    Element& e = button->element();
    e.setPosition({offScreenX(page_.engine(), restingX), e.position().y, 0});
  };
  push(hints_.arrowButton, st.arrowButtonPosition.x);
  push(hints_.hintBucketButton, st.kovaButtonPosition.x);
  push(hints_.searchButton, st.searchButtonPosition.x);
  push(hints_.gamePageWatchVideoButton, st.watchVideoButtonPosition.x);
}

void LevelLifecycle::choosePuzzle() {
  auto& st = page_.st;
  auto& board = page_.board;
  auto& save = *page_._savemanager;
  board.onEarlierList = false;
  // A row saved on earlier lists plays that list's record, with its own words.
  auto earlier = [&](content::LogoPtr logo) {
    if (!logo) return false;
    board.templogo = std::move(logo);
    board.onEarlierList = true;
    return true;
  };
  auto* lists = page_.content.earlierLists.get();
  if (st.loadPlayType == "daily") {
    const int generation = save.dailyListGeneration(st.selectedDayno, st.user_language);
    if (lists && generation < save::kCurrentContentGeneration &&
        earlier(lists->daily(generation, st.selectedDayno, page_.engine().clock().nowLocal().month)))
      return;
    if (content::LogoPtr logo = dailyPuzzle(st.selectedDayno)) board.templogo = std::move(logo);
    return;
  }
  if (lists && st.userlevelno >= 4) {
    const int generation = save.levelListGeneration(st.userlevelno, st.user_language);
    if (generation < save::kCurrentContentGeneration && earlier(lists->level(generation, st.userlevelno))) return;
  }
  const auto& levels = page_.content.LogoListForSelectedLanguage;
  if (levels.empty()) return;
  int index = st.userlevelno - 1;
  if (index < 0 || static_cast<std::size_t>(index) >= levels.size()) {
    log::error("the stored level {} is not a level of the list; level 1 is shown", st.userlevelno);
    index = 0;
  }
  board.templogo = levels[static_cast<std::size_t>(index)];
}

void LevelLifecycle::restoreSavedState() {
  auto& st = page_.st;
  auto& board = page_.board;
  auto& save = *page_._savemanager;
  const bool daily = st.loadPlayType == "daily";
  if (!board.templogo) return;
  if (daily ? !save.checkIfDailySaved(st.selectedDayno, st.user_language)
            : (st.userlevelno < 4 || !save.checkIfLevelSaved(st.userlevelno, st.user_language)))
    return;
  const int key = daily ? st.selectedDayno : st.userlevelno;
  const std::string what = daily ? fmt::format("day {}", key) : fmt::format("level {}", key);
  const auto& words = board.templogo->words;
  const std::vector<std::string> saved =
      daily ? save.getSavedDailyFoundWords(key, st.user_language) : save.getSavedLevelFoundWords(key, st.user_language);

  // Words the board does not have (another puzzle's, a garbled save) are dropped; the
  // rest of the progress is kept.
  std::vector<std::string> kept;
  std::vector<std::string> dropped;
  for (const std::string& w : saved) {
    const bool onBoard = std::find(words.begin(), words.end(), w) != words.end();
    if (!onBoard) dropped.push_back(w);
    else if (std::find(kept.begin(), kept.end(), w) == kept.end()) kept.push_back(w);
  }
  if (!dropped.empty())
    log::warning("{}: saved words not on its board are dropped: {}", what, fmt::join(dropped, ", "));
  if (kept.size() >= words.size()) {
    // Saved after its last word: the level starts fresh.
    log::info("{}: the saved state holds every word; the level starts fresh", what);
    return;
  }
  if (board.onEarlierList && kept.empty() && !saved.empty()) {
    // No saved word fits the earlier list's record either: the row is garbled, and the
    // level is the current list's, fresh.
    log::warning("{}: the state saved on earlier lists fits none of its words; the level starts fresh", what);
    daily ? save.deleteSavedDaily(key, st.user_language) : save.deleteSavedLevel(key, st.user_language);
    board.onEarlierList = false;
    choosePuzzle();
    if (board.templogo) board.o_lettersToType = splitGrid(*board.templogo);
    return;
  }
  board.FoundWords.assign(kept.begin(), kept.end());
  const std::vector<int> hints =
      daily ? save.getSavedDailyHintids(key, st.user_language) : save.getSavedLevelHintids(key, st.user_language);
  std::set<int> seen;
  for (int cell : hints) {
    const bool valid = cell >= 0 && static_cast<std::size_t>(cell) < board.o_lettersToType.size() &&
                       board.o_lettersToType[static_cast<std::size_t>(cell)] != kNoCell;
    if (!valid) log::warning("{}: the saved hint cell {} is not a cell of its board; dropped", what, cell);
    else if (seen.insert(cell).second) board.hintids.push_back(cell);
  }
  const std::vector<std::string> bucket =
      daily ? save.getSavedDailyBucketWords(key, st.user_language) : save.getSavedLevelBucketWords(key, st.user_language);
  board.bucket_wordsList.assign(bucket.begin(), bucket.end());
  board.savedLevel = 1;
}

Routine LevelLifecycle::PreparePage() {
  auto& board = page_.board;
  choosePuzzle();
  if (board.templogo) {
    board.o_lettersToType = splitGrid(*board.templogo);
    restoreSavedState();
    for (const std::string& word : unspellableWords(*board.templogo))
      log::warning("level {}: the wheel {} cannot spell the board word {}", board.templogo->level,
                   board.templogo->wheelword, word);
    page_.boardBuilder().layoutStep();
    if (input::LetterWheel* wheel = board_.letterWheel.get()) wheel->Setup(board.templogo->wheelword);
  }
  page_.hints().levelStarting();
  game::setText(hints_.hintBucketText, std::to_string(board.bucket_wordsList.size()));
  page_.levelCompletion().rememberPlaces(page_.st.userlevelno);
  co_await nextFrame();
}

Routine LevelLifecycle::SaveLevel() {
  const std::uint64_t level = page_.board.levelSerial;
  co_await wait(kSaveDelaySeconds);
  const auto& st = page_.st;
  const auto& board = page_.board;
  // A later level has its own saves, and a finished level's row was deleted at its end.
  if (board.levelSerial != level || board.completed || board.full()) co_return;
  if (st.loadPlayType != "normal" || st.userlevelno < 4) co_return;
  page_._savemanager->saveLevel(board.hintids, board.FoundWords, board.bucket_wordsList, st.userlevelno,
                                st.user_language);
}

Routine LevelLifecycle::SaveDaily() {
  const std::uint64_t level = page_.board.levelSerial;
  co_await wait(kSaveDelaySeconds);
  const auto& st = page_.st;
  const auto& board = page_.board;
  if (board.levelSerial != level || board.completed || board.full()) co_return;
  if (st.loadPlayType != "daily") co_return;
  page_._savemanager->saveDaily(board.hintids, board.FoundWords, board.bucket_wordsList, st.selectedDayno,
                                st.user_language);
}

// Under the day and month the puzzle was started for, not today's: a puzzle finished after
// midnight still counts for its own day.
void LevelLifecycle::recordDailySolved() { page_.recordDailyPuzzleSolved(); }

void LevelLifecycle::preloadAdverts() {
  auto& st = page_.st;
  auto* links = page_.engine().findService<services::ServiceLinks>();
  services::AdService* ads = links ? links->ads : nullptr;
  const bool daily = st.loadPlayType == "daily";
  const auto& numbers = page_.numbers();
  const int from = numbers.interstitialFromLevel;
  if ((st.userlevelno >= from && st.userlevelno % 2 == 1) || daily) page_.ads.weHaveInters = 0;
  const bool listed = std::find(numbers.interstitialLevels.begin(), numbers.interstitialLevels.end(), st.userlevelno) !=
                      numbers.interstitialLevels.end();
  if ((listed || daily || st.userlevelno >= from) && page_.ads.weHaveInters == 0 && ads && ads->isAdSDKInitialized())
    ads->LoadInterstitial();
  if (st.userlevelno >= 4 && ads && ads->isAdSDKInitialized()) {
    if (!ads->isRewardedReady()) ads->LoadRewardedAd();
    page_.startWatchVideoOffTimer(static_cast<float>(numbers.videoFirstPauseSeconds));
  }
}

}  // namespace quill::play
