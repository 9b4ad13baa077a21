#pragma once
// GamePage: the main scene's page controller and the composition root of the game.
// It binds the scene's elements (one group per panel), owns the page state and the
// units that carry each part of the game, wires the buttons to them, and runs the
// frame duties. Operations other parts call on the page by name are one-line hand-overs
// to the unit that owns them.
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "game/content/StartupContent.h"
#include "game/motion/SingletonComponent.h"
#include "game/play/BoardModel.h"
#include "game/services/AdPacing.h"
#include "game/services/RemoteNumbers.h"
#include "game/shell/GameNumbers.h"
#include "game/shell/PageState.h"
#include "game/shell/scene/PageGroups.h"
#include "game/shell/scene/PlayGroups.h"

namespace quill::save {
class SaveManager;
}

namespace quill::text {
class PageTexts;
}
namespace quill::play {
class LevelLifecycle;
class BoardBuilder;
class WordJudging;
class Bucket;
class Hints;
class MeaningPanel;
class Tutorial;
class KeyboardPlay;
}  // namespace quill::play
namespace quill::progress {
class OneTimeRewards;
class DailyCalendar;
class SurpriseGift;
class RateAndShare;
class LevelCompletion;
}  // namespace quill::progress
namespace quill::services {
class RewardedOffers;
class WatchVideo;
}  // namespace quill::services
namespace quill::sdk {
class Sharing;
}

namespace quill::game {

class Sound;
class Settings;
class SplashScreen;
namespace shell {
class CoinCounter;
class LayerOwner;
class Navigation;
class Screen;
class FrameDuties;
class Notify;
class KeysHelp;
}  // namespace shell

// The groups of the main scene that several units share, bound by name: the pages, the
// top bar, the board and the controls around it. Each panel binds its own elements.
struct SharedGroups {
  scene::Pages pages;
  scene::HomePage home;
  scene::TopBar topBar;
  scene::Board board;
  scene::Hints hints;
  scene::Overlay overlay;
  scene::EarnCoins earnCoins;

  template <typename B>
  void bind(B& b) {
    pages.bind(b);
    home.bind(b);
    topBar.bind(b);
    board.bind(b);
    hints.bind(b);
    overlay.bind(b);
    earnCoins.bind(b);
  }
};

class GamePage : public motion::SingletonComponent<GamePage> {
 public:
  GamePage();
  ~GamePage() override;
  // The page is never copied from a template; a copy starts as a fresh page.
  std::unique_ptr<Component> clone() const override { return std::make_unique<GamePage>(); }

  // --- scene values (set by the scene's layout) ---
  std::string homepageBackground;  // the home page's picture
  std::string starImage;           // a chosen rating star
  // Settings of the build.
  std::string storeId;             // the app's store identifier
  std::string webStoreUrl;         // the app's web store page, in the share text

  // --- scene, state, content ---
  SharedGroups ui;
  PageState st;
  PageConfig config;
  services::AdPacingState ads;
  content::StartupContent content;
  play::BoardModel board;
  std::mt19937 rng;  // the app-wide generator; seeded from the wall clock at creation
  std::optional<std::uint32_t> seed;  // a fixed seed instead (tests, reproducible runs)

  // --- references ---
  save::SaveManager* _savemanager = nullptr;
  Ref<Sound> _sound;
  Ref<SplashScreen> _splashScreen;
  Ref<services::WatchVideo> _watchVideo;

  // The game's numbers in force: its own, tuned by the remote configuration at the first
  // run and at each level start (never in between: a flow keeps the numbers it began with).
  const GameNumbers& numbers() const { return numbers_; }
  // Takes the numbers the remote configuration serves now; true when one changed (the
  // labels that show them are set again).
  bool takeServedNumbers();

  // --- lifecycle ---
  void awake() override;              // set-up
  void start() override;              // first run
  void update(float dt) override;     // frame step
  void onApplicationPause(bool paused) override;
  void onApplicationFocus(bool focused) override;
  void onDestroy() override;

  // --- operations other parts call by name ---
  void LoadGamePage(std::string_view playType);
  void LoadHomePage();
  void HandleBackPress();
  void BackButtonClick();
  Routine DelayedLoadGamePage(float delay_time);
  void SetTexts();
  void SetLevelText(std::string_view playType, int level);
  Routine showWarning(std::string warning, float delay);
  void CloseKova();
  float getDensity() const;

  // Word judging (the wheel's two callbacks, and what the flights call back).
  void OnWordSelected(const std::string& _word);
  void OnSelectedLettersUpdated(const std::string& letters);
  void WordFound(const std::string& _word);
  void ColorWordGreen(const std::string& _word);
  void ColorWordGreenforHint(const std::string& _word);
  void ShakeAndColorWord(const std::string& _word);
  // Level completion: each starts its routine on the page.
  void DialogSuccess(float delaytime);
  void DialogSuccessSon(int where);

  // The level-end interstitial (routine on the ad wrapper), then the completion flow.
  void showInterstitial();
  // The rewarded-video offers (1 game page, 2 doubled claim, 3 daily unlock, 4 doubled
  // gift) and the game page's offer timer: its pause starts unless the button is on show.
  void watchVideoButtonClick(int _videoFor);
  void startWatchVideoOffTimer(float seconds);
  // The calendar, the gift and one-time rewards, rate and share. The panels Next may open
  // answer true when the panel opened (it then leads on by itself).
  void DailyPuzzleButtonClick();
  bool showDailyPuzzleUnlockPanel();
  // Records the daily puzzle just solved under the day and month it was started for.
  bool recordDailyPuzzleSolved();
  // Starts the daily puzzle's reward panel after `delaytime`.
  void DialogSuccessDailyPuzzle(float delaytime);
  bool showGift();
  bool ShowWelcomePanel();
  bool showRateUs();
  bool CheckIfAppInstalled();
  bool showWhatsappShare();
  // The platform's share sheet; null while none is registered.
  sdk::Sharing* shareTarget();

  // The tutorial's check of the level's step (levels 1 to 3), started on the page.
  void CheckTutorial(float time);
  // The bucket's pay-out at the end of a level (one coin per extra word), started on the page.
  void BucketReward();
  // A revealed cell finds the words it completes.
  void checkIfHintCompleteaWord(int _index);
  // In-place uniform shuffle with the page's generator.
  template <typename T>
  void Shuffle(std::vector<T>& list) {
    std::size_t n = list.size();
    while (n > 1) {
      std::uniform_int_distribution<std::size_t> pick(0, n - 1);
      const std::size_t k = pick(rng);
      --n;
      std::swap(list[k], list[n]);
    }
  }

  // The player's language changes (the settings panel's choice): the texts, the level
  // list, the dictionary and the progress row are the new language's; written through.
  // Leaves a level or the calendar for the home page. False when the save refused it.
  bool switchLanguage(std::string_view language);

  // Nothing could be saved: the player is told, at most once a minute of play time.
  void warnCannotSave(std::string_view reason);

  // The frame step's tutorial hand replay, every 2 s.
  void replayTutorialHand();

  // The board's tiles go (leaving a level, the level-complete panel).
  void destroyBoardTiles();
  // Leaving the calendar: its week rows and cells go.
  void clearCalendar();

  // Whether the ad service reports itself initialised; false until the ad service runs.
  bool adsInitialized() const;
  // Whether a rewarded video is ready to show.
  bool rewardedReady() const;

  // True once the first run has chosen the first page.
  bool started() const { return firstRunDone_; }

  // The one owner of what is on the screen, and the top bar's coin counter.
  shell::Screen& screen() { return *screen_; }
  shell::CoinCounter& coinCounter() { return *coinCounter_; }

  // The units (for tests and for one another).
  shell::Navigation& navigation() { return *navigation_; }
  shell::FrameDuties& frameDuties() { return *frameDuties_; }
  play::LevelLifecycle& levelLifecycle() { return *levelLifecycle_; }
  play::BoardBuilder& boardBuilder() { return *boardBuilder_; }
  play::WordJudging& wordJudging() { return *wordJudging_; }
  play::Bucket& bucket() { return *bucket_; }
  play::MeaningPanel& meaningPanel() { return *meaningPanel_; }
  play::Hints& hints() { return *hints_; }
  play::Tutorial& tutorial() { return *tutorial_; }
  play::KeyboardPlay& keyboardPlay() { return *keyboardPlay_; }
  progress::LevelCompletion& levelCompletion() { return *levelCompletion_; }
  services::RewardedOffers& rewardedOffers() { return *rewardedOffers_; }
  shell::Notify& notify() { return *notify_; }
  shell::KeysHelp& keysHelp() { return *keysHelp_; }
  progress::OneTimeRewards& oneTimeRewards() { return *oneTimeRewards_; }
  progress::DailyCalendar& dailyCalendar() { return *dailyCalendar_; }
  progress::SurpriseGift& surpriseGift() { return *surpriseGift_; }
  progress::RateAndShare& rateAndShare() { return *rateAndShare_; }

 private:
  void setUpWheelAndStrip();
  void bindWatchVideo();
  void rememberRestPlaces();
  // A resized window scales the canvas, and world positions with it: the places remembered
  // at first run (and the panel's) are scaled along, so buttons come back to where they
  // stand on the new screen.
  void followScreenHeight();

  std::unique_ptr<shell::Screen> screen_;
  std::unique_ptr<shell::CoinCounter> coinCounter_;
  std::unique_ptr<text::PageTexts> pageTexts_;
  std::unique_ptr<shell::Navigation> navigation_;
  std::unique_ptr<shell::FrameDuties> frameDuties_;
  std::unique_ptr<play::LevelLifecycle> levelLifecycle_;
  std::unique_ptr<play::BoardBuilder> boardBuilder_;
  std::unique_ptr<play::WordJudging> wordJudging_;
  std::unique_ptr<play::Bucket> bucket_;
  std::unique_ptr<play::MeaningPanel> meaningPanel_;
  std::unique_ptr<play::Hints> hints_;
  std::unique_ptr<play::Tutorial> tutorial_;
  std::unique_ptr<play::KeyboardPlay> keyboardPlay_;
  std::unique_ptr<progress::LevelCompletion> levelCompletion_;
  std::unique_ptr<progress::OneTimeRewards> oneTimeRewards_;
  std::unique_ptr<services::RewardedOffers> rewardedOffers_;
  std::unique_ptr<shell::Notify> notify_;
  std::unique_ptr<shell::KeysHelp> keysHelp_;
  std::unique_ptr<progress::DailyCalendar> dailyCalendar_;
  std::unique_ptr<progress::SurpriseGift> surpriseGift_;
  std::unique_ptr<progress::RateAndShare> rateAndShare_;
  // Panels the page makes that need no hand-over of their own (they are reached through the
  // screen and the list of panels Next opens).
  std::vector<std::unique_ptr<shell::LayerOwner>> panels_;
  GameNumbers numbers_;
  services::RemoteNumbers remoteNumbers_;
  bool bound_ = false;  // every element the game needs was found
  bool firstRunDone_ = false;
  float restScreenHeight_ = 0;  // the screen's height the rest places were taken at
  double lastCannotSaveWarning_ = -1;
};

}  // namespace quill::game
