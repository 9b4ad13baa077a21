#include "game/shell/GamePage.h"

#include <chrono>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/graphics/ScreenMetrics.h"
#include "engine/ui/Canvas.h"
#include "game/input/LetterClass.h"
#include "game/play/BoardBuilder.h"
#include "game/play/BoardLayout.h"
#include "game/play/Bucket.h"
#include "game/play/Hints.h"
#include "game/play/KeyboardPlay.h"
#include "game/play/LevelLifecycle.h"
#include "game/play/Tutorial.h"
#include "game/play/WarningBanner.h"
#include "engine/tween/ElementTweens.h"
#include "game/play/WordJudging.h"
#include "game/progress/DailyCalendar.h"
#include "game/progress/LevelCompletion.h"
#include "game/progress/OneTimeRewards.h"
#include "game/play/MeaningPanel.h"
#include "game/progress/RateAndShare.h"
#include "game/progress/SurpriseGift.h"
#include "game/save/SaveManager.h"
#include "game/services/Applovin.h"
#include "game/services/RewardedOffers.h"
#include "game/services/ServiceLinks.h"
#include "game/services/WatchVideo.h"
#include "game/shell/CoinCounter.h"
#include "game/shell/FrameDuties.h"
#include "game/shell/KeysHelp.h"
#include "game/shell/Navigation.h"
#include "game/shell/Notify.h"
#include "game/shell/PlayedLanguage.h"
#include "game/shell/RunStatus.h"
#include "game/shell/Screen.h"
#include "game/shell/SceneHelpers.h"
#include "game/shell/Settings.h"
#include "game/shell/Sound.h"
#include "game/shell/scene/SceneIndex.h"
#include "game/shell/SplashScreen.h"
#include "game/text/Localizable.h"
#include "game/text/PageTexts.h"

namespace quill::game {

GamePage::GamePage() = default;
GamePage::~GamePage() = default;

void GamePage::awake() {
  SetInstance();
  // Set-up, step 1: the frame rate and the banner flag.
  engine().setTargetFrameRate(60);
  ads.bannershow = 0;
  rng.seed(seed ? *seed
                : static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::seconds>(
                                                 engine().clock().nowUtc().time_since_epoch())
                                                 .count()));

  // Step 2: the start-up controller (owner of the save) and the page's references.
  _splashScreen = engine().findFirst<SplashScreen>(true);
  if (_splashScreen) _savemanager = _splashScreen->_savemanager.get();
  if (!_savemanager) {
    reportFatal(engine(), "the main scene started without the start-up controller that owns the save");
    return;
  }
  // The shared groups, then each unit its own elements, all through one binder: a layout
  // without what the game needs names every missing element at once, and nothing runs.
  const scene::SceneIndex index(element());
  scene::Binder binder(index);
  ui.bind(binder);
  _sound = element().getInChildren<Sound>(true);
  if (_sound) _sound->_savemanager = _savemanager;

  screen_ = std::make_unique<shell::Screen>();
  coinCounter_ = std::make_unique<shell::CoinCounter>(
      ui.topBar.coinText, [this] { return _savemanager->getUserCoin(st.user_language); });
  pageTexts_ = std::make_unique<text::PageTexts>(*this);
  // The offers first: the panels register theirs.
  rewardedOffers_ = std::make_unique<services::RewardedOffers>(*this);
  navigation_ = std::make_unique<shell::Navigation>(*this);
  frameDuties_ = std::make_unique<shell::FrameDuties>(*this);
  levelLifecycle_ = std::make_unique<play::LevelLifecycle>(*this);
  boardBuilder_ = std::make_unique<play::BoardBuilder>(*this);
  wordJudging_ = std::make_unique<play::WordJudging>(*this, binder);
  bucket_ = std::make_unique<play::Bucket>(*this, binder);
  meaningPanel_ = std::make_unique<play::MeaningPanel>(*this, binder);
  hints_ = std::make_unique<play::Hints>(*this);
  tutorial_ = std::make_unique<play::Tutorial>(*this);
  keyboardPlay_ = std::make_unique<play::KeyboardPlay>(*this);
  levelCompletion_ = std::make_unique<progress::LevelCompletion>(*this, binder);
  oneTimeRewards_ = std::make_unique<progress::OneTimeRewards>(*this, binder);
  dailyCalendar_ = std::make_unique<progress::DailyCalendar>(*this, binder);
  surpriseGift_ = std::make_unique<progress::SurpriseGift>(*this, binder);
  rateAndShare_ = std::make_unique<progress::RateAndShare>(*this, binder);
  notify_ = std::make_unique<shell::Notify>(*this);
  keysHelp_ = std::make_unique<shell::KeysHelp>(*this, binder);
  // What Next may open after a level, in the order it asks.
  levelCompletion_->setNextPanels({dailyCalendar_->unlockAfterLevel(), oneTimeRewards_->welcomeAfterLevel(),
                                   rateAndShare_->rateAfterLevel(), rateAndShare_->shareAfterLevel(),
                                   surpriseGift_->afterLevel()});
  auto* settings = element().getInChildren<Settings>(true);
  if (settings) settings->panel.bind(binder);
  try {
    binder.check(kMainSceneName);
  } catch (const scene::SceneError& e) {
    reportFatal(engine(), e.what());  // a layout without what the game needs: nothing can run
    return;
  }
  bound_ = true;
  bindWatchVideo();

  // The saves' storage-full warning shows on this page while it is up.
  _savemanager->setHooks({
      [page = Ref<GamePage>(this)] { return bool(page); },
      [page = Ref<GamePage>(this)](std::string_view key, std::string_view language, double seconds) {
        if (page) page->startRoutine(page->showWarning(std::string(text::Localizable::getString(key, language)),
                                                        static_cast<float>(seconds)));
      },
      [page = Ref<GamePage>(this)](std::string_view reason) {
        if (page) page->warnCannotSave(reason);
      },
  });

  // Step 3 and 4: the buttons (each unit wires its own).
  if (settings) {
    settings->settingsButton = ui.topBar.settingsButton;
    settings->backButton = ui.topBar.backButton;
    settings->_savemanager = _savemanager;
    settings->_sound = _sound;
    settings->page = this;
    settings->wire();
  }

  // Step 5: the wheel and its two callbacks, and the strip.
  setUpWheelAndStrip();

  // Step 6: the notch panel hidden; the main panel's top edge pinned.
  setShown(ui.pages.notchPanel, false);
  if (Element* main = ui.pages.mainPanel.get()) setTopOffset(*main, 0);
}

void GamePage::bindWatchVideo() {
  _watchVideo = element().getInChildren<services::WatchVideo>(true);
  if (services::WatchVideo* timer = _watchVideo.get()) {
    timer->LettersPanel = ui.board.LettersPanel;
    timer->gamePagePanel = ui.pages.gamePagePanel;
    timer->gamePageWatchVideoButton = ui.hints.gamePageWatchVideoButton;
    timer->watchButtonTimeCountText = ui.hints.watchButtonTimeCountText;
    timer->watchButtonShineImage = ui.hints.watchButtonShineImage;
    timer->_gamePage = this;
  }
}

void GamePage::setUpWheelAndStrip() {
  if (input::LetterWheel* wheel = ui.board.letterWheel.get()) {
    wheel->random = &rng;
    wheel->levelInPlay = [page = Ref<GamePage>(this)] {
      return page && page->board.templogo && page->board.FoundWords.size() < page->board.templogo->words.size();
    };
    wheel->shuffleButton = ui.hints.shuffleButton;
    wheel->letterSound = [page = Ref<GamePage>(this)](int selected) {
      if (page && page->_sound) page->_sound->PlayNoteSound(selected);
    };
    wheel->backSound = [page = Ref<GamePage>(this)] {
      if (page && page->_sound) page->_sound->PlayBackSlideSound();
    };
    wheel->Initialize();
    wheel->OnWordSelected = [page = Ref<GamePage>(this)](const std::string& word) {
      if (page) page->OnWordSelected(word);
    };
    wheel->OnSelectedLettersUpdated = [page = Ref<GamePage>(this)](const std::string& letters) {
      if (page) page->OnSelectedLettersUpdated(letters);
    };
    wheel->OnSelectionCancelled = [page = Ref<GamePage>(this)] {
      if (page && page->ui.board.selectedLetters) page->ui.board.selectedLetters->FadeOutContainer();
    };
  }
  if (input::SelectedLetters* strip = ui.board.selectedLetters.get()) strip->page = this;
}

void GamePage::start() {
  if (!bound_) return;  // set-up stopped on a fatal error
  takeServedNumbers();
  try {
    // First run, step 1: the remote switch for the easy level lists.
    const auto* links = engine().findService<services::ServiceLinks>();
    const std::int64_t easy = links && links->remote ? links->remote->getLong("database_easy", 0) : 0;
    // Steps 2 and 3: the content of the player's language (Turkish when it cannot be
    // played), then the player.
    const auto* assets = engine().findService<AssetStore>();
    const AssetStore fallback;
    content = quill::shell::loadPlayedContent(assets ? *assets : fallback, easy, *_savemanager);
    st.user_language = _savemanager->getUserLanguage();
    st.userlevelno = _savemanager->getUserLevel(st.user_language);
    st.DatabaseEasyValue = content.DatabaseEasyValue;
    st.totallevel = content.totallevel;
  } catch (const std::exception& e) {
    reportFatal(engine(), std::string("the game's content could not be loaded: ") + e.what());
    return;
  }

  // Step 4: the home picture under the cross-fade layer.
  if (ui.pages.backgroundTempImage) ui.pages.backgroundTempImage->setSprite(homepageBackground);
  // Step 5: the banner reserve.
  if (st.userlevelno >= numbers_.noAdsLevel) {
    const float dpi = engine().service<gfx::ScreenMetrics>().dpi;
    const float scale = Canvas::kReferenceHeight > 0 ? engine().screenSize().y / Canvas::kReferenceHeight : 1;
    st.bannerHeight = play::bannerReserve(dpi, scale, false, false);
  }
  // Step 6: rest places.
  rememberRestPlaces();
  // Step 7: every label.
  SetTexts();
  if (auto* settings = element().getInChildren<Settings>(true)) settings->firstRun();
  // Reminders left from an earlier run go when the player has turned them off.
  if (_savemanager->getUserNotification() != 1) notify_->cancelPending();
  // Step 8: the first page. The calendar's stored days are checked first, against the last
  // visit as it stood before this run.
  dailyCalendar_->checkStoredDays(oneTimeRewards_->readLastVisit());
  oneTimeRewards_->checkRetentionGold();
  // Step 9: the music.
  if (_sound) _sound->PlayMusicSound();
  firstRunDone_ = true;
  // What the start-up could not keep (a save it had to set aside), now that the banner can show it.
  _savemanager->tellPlayer();
}

void GamePage::rememberRestPlaces() {
  engine().rebuildLayout();
  auto pos = [](const auto& ref) { return ref ? ref->element().position() : Vec3{}; };
  st.arrowButtonPosition = pos(ui.hints.arrowButton);
  st.searchButtonPosition = pos(ui.hints.searchButton);
  st.kovaButtonPosition = pos(ui.hints.hintBucketButton);
  st.watchVideoButtonPosition = pos(ui.hints.gamePageWatchVideoButton);
  if (ui.topBar.warningPanel) st.tuteskiyer = ui.topBar.warningPanel->position().y;
  if (ui.hints.hintBucketText) st.tutKovaTextYer = ui.hints.hintBucketText->element().localPosition().y;
  restScreenHeight_ = engine().screenSize().y;
}

void GamePage::followScreenHeight() {
  // The main canvas is scaled by the screen's height and fills its width, so a world
  // position is canvas units times that scale: a new height scales every remembered one.
  const float height = engine().screenSize().y;
  if (restScreenHeight_ <= 0 || height == restScreenHeight_) return;
  const float ratio = height / restScreenHeight_;
  restScreenHeight_ = height;
  for (Vec3* place : {&st.arrowButtonPosition, &st.searchButtonPosition, &st.kovaButtonPosition, &st.watchVideoButtonPosition})
    *place = *place * ratio;
  st.tuteskiyer *= ratio;
  if (levelCompletion_) levelCompletion_->rescalePlaces(ratio);
}

void GamePage::update(float dt) {
  followScreenHeight();
  if (firstRunDone_) frameDuties_->frameStep(dt);
}

void GamePage::onApplicationPause(bool paused) {
  if (!bound_) return;
  frameDuties_->backgroundChange(paused);
  // Not before the first run: its return-visit check reads the date this would stamp.
  if (notify_ && firstRunDone_) notify_->backgroundChange(paused);
}

void GamePage::onApplicationFocus(bool focused) {
  if (bound_) rateAndShare_->applicationFocus(focused);
}

void GamePage::onDestroy() {
  if (_savemanager) _savemanager->setHooks({});
}

bool GamePage::takeServedNumbers() {
  const auto* links = engine().findService<services::ServiceLinks>();
  GameNumbers next = remoteNumbers_.tune(services::servedBy(links ? links->remote : nullptr));
  if (next == numbers_) return false;
  for (const services::NumberKey& k : services::numberKeys()) {
    const std::string before = services::numberText(numbers_, k.key), after = services::numberText(next, k.key);
    if (before != after) log::info("the game's numbers: {} is {} (was {})", k.key, after, before);
  }
  const bool prizesChanged = next.giftPrizes != numbers_.giftPrizes;
  numbers_ = std::move(next);
  if (prizesChanged) surpriseGift_->numbersChanged();
  // The first run sets every label itself.
  if (firstRunDone_) SetTexts();
  return true;
}

// --- hand-overs ---

void GamePage::LoadGamePage(std::string_view playType) { levelLifecycle_->LoadGamePage(playType); }
void GamePage::LoadHomePage() { navigation_->LoadHomePage(); }
void GamePage::HandleBackPress() { navigation_->HandleBackPress(); }
void GamePage::BackButtonClick() { navigation_->BackButtonClick(); }
Routine GamePage::DelayedLoadGamePage(float delay_time) { return navigation_->DelayedLoadGamePage(delay_time); }
void GamePage::SetTexts() { pageTexts_->SetTexts(); }
void GamePage::SetLevelText(std::string_view playType, int level) { pageTexts_->SetLevelText(playType, level); }
Routine GamePage::showWarning(std::string warning, float delay) {
  return play::showWarning(*this, std::move(warning), delay);
}
void GamePage::CloseKova() { bucket_->CloseKova(); }
float GamePage::getDensity() const { return play::densityFromDpi(engine().service<gfx::ScreenMetrics>().dpi); }
void GamePage::watchVideoButtonClick(int _videoFor) { rewardedOffers_->watchVideoButtonClick(_videoFor); }

void GamePage::startWatchVideoOffTimer(float seconds) {
  services::WatchVideo* timer = _watchVideo.get();
  if (!timer || timer->ontimerIsRunning) return;
  timer->offtimerIsRunning = true;
  timer->offtimeRemainings = seconds;
}

void GamePage::showInterstitial() {
  if (services::Applovin::Exists()) {
    services::Applovin& ads = *services::Applovin::Instance();
    ads.startRoutine(ads.showInterstitial());
    return;
  }
  // No ad wrapper at all: the level goes straight on, as after an advert.
  services::Applovin::startCompletionFlow(*this);
}

bool GamePage::switchLanguage(std::string_view language) {
  if (language == st.user_language) return true;
  content::StartupContent next;
  try {
    const auto* assets = engine().findService<AssetStore>();
    const AssetStore fallback;
    next = content::loadStartupContent(assets ? *assets : fallback, st.DatabaseEasyValue, language);
  } catch (const std::exception& e) {
    log::error("the content of language \"{}\" could not be loaded: {}", language, e.what());
    return false;
  }
  // Kept in memory also when it cannot be written (the player was told).
  _savemanager->updateUserLanguage(language);
  st.user_language = std::string(language);
  st.userlevelno = _savemanager->getUserLevel(st.user_language);
  content = std::move(next);
  st.totallevel = content.totallevel;
  SetTexts();
  if (auto* settings = element().getInChildren<Settings>(true)) settings->firstRun();
  // Whatever the old language had up goes with it (settings stays): the home page.
  LoadHomePage();
  return true;
}

void GamePage::warnCannotSave(std::string_view reason) {
  log::error("progress could not be saved: {}", reason);
  const double now = engine().time();
  if (lastCannotSaveWarning_ >= 0 && now - lastCannotSaveWarning_ < 60) return;
  lastCannotSaveWarning_ = now;
  startRoutine(showWarning(std::string(text::Localizable::getString("cannotsave", st.user_language)), 10));
}

void GamePage::replayTutorialHand() { tutorial_->replayTutorialHand(); }

void GamePage::destroyBoardTiles() {
  for (auto& tile : board.LetterButtons)
    if (tile) engine().destroy(&tile->element());
}

// --- word judging and completion ---

void GamePage::OnWordSelected(const std::string& _word) { wordJudging_->OnWordSelected(_word); }
void GamePage::OnSelectedLettersUpdated(const std::string& letters) { wordJudging_->OnSelectedLettersUpdated(letters); }
void GamePage::WordFound(const std::string& _word) { wordJudging_->WordFound(_word); }
void GamePage::ColorWordGreen(const std::string& _word) { wordJudging_->ColorWordGreen(_word); }
void GamePage::ColorWordGreenforHint(const std::string& _word) { wordJudging_->ColorWordGreenforHint(_word); }
void GamePage::ShakeAndColorWord(const std::string& _word) { wordJudging_->ShakeAndColorWord(_word); }
void GamePage::DialogSuccess(float delaytime) { startRoutine(levelCompletion_->DialogSuccess(delaytime)); }
void GamePage::DialogSuccessSon(int where) { startRoutine(levelCompletion_->DialogSuccessSon(where)); }

// --- the calendar, gifts and one-time rewards, rate and share ---

void GamePage::clearCalendar() { dailyCalendar_->clearCalendar(); }

void GamePage::DailyPuzzleButtonClick() { dailyCalendar_->DailyPuzzleButtonClick(); }
bool GamePage::recordDailyPuzzleSolved() { return dailyCalendar_->recordDailyPuzzleSolved(); }
void GamePage::DialogSuccessDailyPuzzle(float delaytime) {
  startRoutine(dailyCalendar_->DialogSuccessDailyPuzzle(delaytime));
}
bool GamePage::showDailyPuzzleUnlockPanel() { return dailyCalendar_->showDailyPuzzleUnlockPanel(); }
bool GamePage::showGift() { return surpriseGift_->showGift(); }
bool GamePage::ShowWelcomePanel() { return oneTimeRewards_->ShowWelcomePanel(); }
bool GamePage::showRateUs() { return rateAndShare_->showRateUs(); }
bool GamePage::CheckIfAppInstalled() { return rateAndShare_->CheckIfAppInstalled(); }
bool GamePage::showWhatsappShare() { return rateAndShare_->showWhatsappShare(); }

sdk::Sharing* GamePage::shareTarget() {
  auto* links = engine().findService<services::ServiceLinks>();
  return links ? links->share : nullptr;
}

void GamePage::CheckTutorial(float time) { startRoutine(tutorial_->CheckTutorial(time)); }
void GamePage::BucketReward() { startRoutine(bucket_->BucketReward()); }
void GamePage::checkIfHintCompleteaWord(int _index) { hints_->checkIfHintCompleteaWord(_index); }

bool GamePage::adsInitialized() const {
  const auto* links = engine().findService<services::ServiceLinks>();
  return links && links->ads && links->ads->isAdSDKInitialized();
}

bool GamePage::rewardedReady() const {
  const auto* links = engine().findService<services::ServiceLinks>();
  return links && links->ads && links->ads->isRewardedReady();
}

}  // namespace quill::game
