// The game's start and its page controller, played through the real scenes: the splash
// and its two waits, the first page, the back key, the texts, settings, background and
// return, and the idle hint nudge.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/tween/ElementTweens.h"
#include "game/services/ServiceLinks.h"
#include "game/shell/GamePage.h"
#include "game/shell/GameScenes.h"
#include "game/shell/RunStatus.h"
#include "game/shell/SceneLoader.h"
#include "game/shell/Settings.h"
#include "game/shell/Sound.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "game/text/Localizable.h"
#include "tests/support/GameSession.h"

namespace quill::game {
namespace {

using test::GameSession;
using test::GameSessionOptions;

// Ads and remote configuration as a test wants them.
struct StubServices final : services::AdService, services::RemoteSettings {
  bool initialised = true, appOpenReady = true, remoteReady = true;
  int appOpenShown = 0, appOpenRequests = 0;
  bool isAdSDKInitialized() const override { return initialised; }
  bool isTablet() const override { return false; }
  bool isRewardedReady() const override { return false; }
  bool isAppOpenReady() const override { return appOpenReady; }
  void RequestBanner() override {}
  void LoadInterstitial() override {}
  void LoadRewardedAd() override {}
  void RequestInterstitialAppOpen() override { ++appOpenRequests; }
  void showAppOpen() override { ++appOpenShown; }
  bool isRemoteConfigInitialized() const override { return remoteReady; }
  std::int64_t getLong(std::string_view, std::int64_t fallback) const override { return fallback; }

  void install(Engine& engine) {
    auto& links = engine.service<services::ServiceLinks>();
    links.ads = this;
    links.remote = this;
  }
};

GameSessionOptions atLevel(int level) {
  GameSessionOptions o;
  o.fresh = false;
  o.level = level;
  return o;
}

TEST(StartUp, AFirstStartFillsTheBarForFourSecondsAndGoesStraightToLevelOne) {
  GameSession game;
  game.play.waitUntilShown("LoadingProgressPanel", 0.2);
  game.play.wait(3.8);
  game.play.expectShown("LoadingProgressPanel");  // still the splash just before 4 s
  game.play.waitUntilShown("gamePagePanel", 0.5);
  game.play.expectHidden("homePagePanel");
  game.play.expectText("levelText", "SEVİYE 1");
  game.play.expectCoins(200);
  // Nothing has changed yet, so nothing is written: a restart is again a first start.
  EXPECT_FALSE(game.saveFileExists());
}

TEST(StartUp, ReadyServicesCutTheBarShortAndTheMainSceneLoadsOnce) {
  GameSession game(atLevel(5));
  StubServices services;
  services.install(game.engine);
  game.play.waitUntilShown("homePagePanel", 0.5);
  GamePage* first = &game.page();
  game.play.wait(5);  // the four-second fill ends meanwhile and changes nothing
  EXPECT_EQ(&game.page(), first);
  game.play.expectShown("homePagePanel");
}

TEST(StartUp, AnExistingSaveIsLoadedAndWrittenBackBeforeTheBar) {
  GameSession game(atLevel(7));
  game.play.wait(0.1);
  ASSERT_TRUE(game.saveFileExists());
  EXPECT_EQ(game.savedPlayer().level, 7);
}

// A layout without an element the page binds stops the start: the run's failure names it
// and the game quits instead of playing on without it.
TEST(StartUp, AMainSceneWithoutAnElementThePageNeedsStopsTheStartNamingIt) {
  GameSession game(atLevel(5));
  const GameConfig config = defaultGameConfig(game.saveDirectory());
  game.engine.scenes().registerScene(kMainSceneIndex, kMainSceneName, [config](Engine& e) {
    buildMainScene(e, config, [](Element& canvas) {
      std::vector<Element*> open{&canvas};
      while (!open.empty()) {
        Element* e = open.back();
        open.pop_back();
        if (e->name() == "coinText") e->setName("coinTextRenamed");
        for (const auto& child : e->children()) open.push_back(child.get());
      }
    });
  });
  for (int i = 0; i < 600 && !game.engine.quitRequested(); ++i) game.engine.tick(1.0f / 60);
  ASSERT_TRUE(game.engine.quitRequested());
  const auto* run = game.engine.findService<RunStatus>();
  ASSERT_NE(run, nullptr);
  EXPECT_NE(run->fatal.find("coinText: no element of that name"), std::string::npos) << run->fatal;
  EXPECT_FALSE(GamePage::Exists() && GamePage::Instance()->started());
}

TEST(HomePage, TheDailyButtonShowsFromLevelNine) {
  for (const auto& [level, shown] : std::vector<std::pair<int, bool>>{{8, false}, {9, true}}) {
    GameSession game(atLevel(level));
    game.play.waitUntilShown("homePagePanel", 6);
    game.play.wait(0.6);
    if (shown) game.play.expectShown("dailyPuzzleButton");
    else game.play.expectHidden("dailyPuzzleButton");
    game.play.expectText("levelText", "SEVİYE " + std::to_string(level));
  }
}

TEST(BackKey, ClosesSettingsThenQuitsOnTheHomePage) {
  GameSession game(atLevel(9));
  game.play.waitUntilShown("homePagePanel", 6);
  game.play.tap("settingsButton");
  game.play.expectShown("settingsPanel");
  game.play.expectShown("backButton");
  game.play.back();
  game.play.expectHidden("settingsPanel");
  game.play.expectHidden("backButton");
  game.play.expectShown("settingsButton");
  EXPECT_FALSE(game.play.gameQuit());
  game.play.back();
  EXPECT_TRUE(game.play.gameQuit());
}

TEST(Texts, EveryFixedLabelShowsItsTurkishText) {
  GameSession game(atLevel(9));
  game.play.waitUntilShown("homePagePanel", 6);
  auto tr = [](std::string_view key) { return std::string(text::Localizable::getString(key, "tr")); };
  const GameNumbers n;  // the amounts the labels show
  auto number = [](int value) { return std::to_string(value); };
  const std::vector<std::pair<std::string, std::string>> labels{
      {"startButton", tr("start")},
      {"retentionTitleText", tr("retentionTitle")},
      {"retentionGiftText", number(n.returnCoins) + " altınınız burada."},
      {"retentionCollectButton", tr("collect")},
      {"dailyCollectCoinButton", tr("collect")},
      {"dailyCollectStarButton", tr("collect")},
      {"giftCollectButton", tr("collect")},
      {"claimCollectButton", tr("collect")},
      {"welcomeCollectButton", tr("collect")},
      {"kovaTitleText", tr("wordBucket")},
      {"wordsInfoText", tr("wordsinfo")},
      {"congratsText", tr("congs1")},
      {"giftCongText", tr("congs1")},
      {"welcomeTitleText", tr("congs1")},
      {"completeNextButton", tr("next")},
      {"dailyPuzzleUnlockContinueButton", tr("next")},
      {"searchLetterCoinText", number(n.searchPrice)},
      {"arrowCoinText", number(n.arrowPrice)},
      {"dailyPuzzlePlayButton", tr("play")},
      {"dailyPuzzleUnlockTitleText", tr("dailypuzzlesmall")},
      {"dailyPuzzleUnlockInfoText", tr("dailypuzzleunlock")},
      {"dailyPuzzleUnlockHomeButton", tr("anasayfa")},
      {"completeHomeButton", tr("anasayfa")},
      {"dailyPlayButtonCoinText", number(n.dailyPastDayPrice)},
      {"dailyPuzzleButton", tr("dailypuzzle")},
      {"dailyPuzzleNewText", tr("new")},
      {"giftTitleText", tr("surprisegift")},
      {"giftInfoText", tr("pickgift")},
      {"completeRestartButton", tr("yenidenbasla")},
      {"welcomeGiftText", tr("enjoygift")},
      {"rateTitleText", tr("ratetitle")},
      {"rateInfoText", tr("rateinfo")},
      {"rateButton", tr("oyla")},
      {"arrowHintPanelCloseButton", tr("gotit")},
      {"arrowBucketPanelCloseButton", tr("gotit")},
      {"arrowHintPanelInfoText", tr("ifyoustuck")},
      {"arrowInfoPanelInfoText", tr("tapatile")},
      {"arrowBucketPanelInfoText", tr("bucketinfo")},
      {"retentionWhatText", "+" + number(n.returnCoins) + " Altın"},
      {"welcomeGoldWhatText", "+" + number(n.welcomeCoins)},
      {"giftCollectx2Button", tr("collect") + " x " + number(n.giftVideoMultiplier)},
      {"claimCollectx2Button", "TOPLA x " + number(n.levelVideoMultiplier)},
      {"coinText", number(n.startCoins)},
      {"musicText", "Müzik"},
      {"soundText", "Ses"},
      {"notificationText", "Bildirim"},
      {"settingsText", "AYARLAR"},
      {"privacyButton", "Privacy Policy"},
  };
  for (const auto& [name, expected] : labels) {
    SCOPED_TRACE(name);
    game.play.expectText(name, expected);
  }
}

TEST(Settings, SwitchesAreWrittenThroughAndSoundOffStillClicks) {
  GameSession game(atLevel(9));
  game.play.waitUntilShown("homePagePanel", 6);
  game.play.tap("settingsButton");
  game.play.tap("soundButton");
  game.play.tap("musicButton");
  game.play.tap("notificationButton");
  auto db = game.saved();
  ASSERT_TRUE(db);
  EXPECT_EQ(db->sound, 0);
  EXPECT_EQ(db->music, 0);
  EXPECT_EQ(db->notification, 0);
  auto* sound = game.page()._sound.get();
  ASSERT_NE(sound, nullptr);
  EXPECT_FALSE(sound->player(Sound::kMusic)->isPlaying());
  game.play.tap("musicButton");
  EXPECT_TRUE(sound->player(Sound::kMusic)->isPlaying());
  EXPECT_EQ(game.saved()->music, 1);
  game.play.tap("closeSetButton");
  game.play.expectHidden("settingsPanel");
}

TEST(Background, TheAppOpenAdvertShowsBehindTheCoverOnlyAfterMoreThanTwoMinutes) {
  for (const auto& [seconds, shows] : std::vector<std::pair<double, bool>>{{120, false}, {121, true}}) {
    SCOPED_TRACE(seconds);
    GameSession game(atLevel(9));
    StubServices services;
    services.install(game.engine);
    game.play.waitUntilShown("homePagePanel", 6);
    game.play.background(seconds);
    EXPECT_EQ(services.appOpenRequests, 1);
    if (!shows) {
      game.play.expectHidden("splashPanel");
      game.play.wait(1.5);
      EXPECT_EQ(services.appOpenShown, 0);
      continue;
    }
    game.play.expectShown("splashPanel");
    game.play.wait(1.0);
    EXPECT_EQ(services.appOpenShown, 0);  // the cover fills for 1.2 s first
    game.play.wait(0.4);
    game.play.expectHidden("splashPanel");
    EXPECT_EQ(services.appOpenShown, 1);
    EXPECT_EQ(game.page().ads.intersforapplicationpause, 1);
  }
}

TEST(IdleNudge, ShakesSearchThenArrowThenSearchEveryThirtySeconds) {
  GameSession game(atLevel(5));
  game.play.waitUntilShown("homePagePanel", 6);
  game.play.tap("startButton");
  game.play.expectShown("gamePagePanel");
  game.play.wait(1.0);  // the board's build slides both buttons in
  auto& search = game.play.element("searchButton");
  auto& arrow = game.play.element("arrowButton");
  std::vector<std::string> shaken;
  for (int i = 0; i < 94 * 60; ++i) {
    const bool s = tween::isTweening(search), a = tween::isTweening(arrow);
    game.play.wait(1.0 / 60);
    if (!s && tween::isTweening(search)) shaken.emplace_back("search");
    if (!a && tween::isTweening(arrow)) shaken.emplace_back("arrow");
  }
  EXPECT_EQ(shaken, (std::vector<std::string>{"search", "arrow", "search"}));
}

}  // namespace
}  // namespace quill::game

namespace quill::game {
namespace {

std::uint64_t soundsStarted() {
  auto* silent = dynamic_cast<audio::SilentAudioBackend*>(&audio::backend());
  return silent ? silent->startCount() : 0;
}

TEST(Sound, EveryEffectReadsTheSwitchWhenItPlays) {
  GameSession game(atLevel(9));
  game.play.waitUntilShown("homePagePanel", 6);
  Sound& sound = *game.page()._sound;
  ASSERT_NE(dynamic_cast<audio::SilentAudioBackend*>(&audio::backend()), nullptr);

  // The wheel's notes play from the start of a run, before any other effect has played.
  auto before = soundsStarted();
  sound.PlayNoteSound(1);
  EXPECT_EQ(soundsStarted(), before + 1);
  // Numbers outside the clips play nothing.
  before = soundsStarted();
  sound.PlayNoteSound(13);
  sound.ProgressSound(4);
  EXPECT_EQ(soundsStarted(), before);

  // Turning sound off still clicks that press; after it, notes and effects are silent.
  game.play.tap("settingsButton");
  before = soundsStarted();
  game.play.tap("soundButton");
  EXPECT_EQ(soundsStarted(), before + 1);
  before = soundsStarted();
  sound.PlayNoteSound(2);
  sound.CorrectSound();
  EXPECT_EQ(soundsStarted(), before);
  // Turning it on again plays no click for that press, and the notes come back at once.
  game.play.tap("soundButton");
  EXPECT_EQ(soundsStarted(), before);
  sound.PlayNoteSound(3);
  EXPECT_EQ(soundsStarted(), before + 1);
}

}  // namespace
}  // namespace quill::game

namespace quill::game {
namespace {

TEST(Language, TheSettingsChoiceSwitchesTextsLevelsAndProgressAndIsWrittenThrough) {
  GameSession game(atLevel(9));
  game.play.waitUntilShown("homePagePanel", 6);
  game.play.tap("settingsButton");
  game.play.tap("languageEnButton");
  EXPECT_EQ(game.saved()->userLanguage, "en");
  game.play.expectText("settingsText", "SETTINGS");
  game.play.expectText("startButton", "START");
  game.play.expectText("levelText", "LEVEL 1");  // the English player starts from level 1
  EXPECT_EQ(game.page().content.LogoListForSelectedLanguage.size(),
            static_cast<std::size_t>(game.page().content.totallevel));
  game.play.tap("closeSetButton");
  game.play.tap("startButton");
  game.play.expectShown("gamePagePanel");
  EXPECT_EQ(game.page().board.templogo, game.page().content.LogoListForSelectedLanguage.front());

  // Back to Turkish from the game page: its level and texts return.
  game.play.wait(1);
  game.play.tap("settingsButton");
  game.play.tap("languageTrButton");
  game.play.tap("closeSetButton");
  game.play.expectShown("homePagePanel");
  game.play.expectText("levelText", "SEVİYE 9");
  game.play.expectText("startButton", "BAŞLA");
  EXPECT_EQ(game.saved()->userLanguage, "tr");
}

}  // namespace
}  // namespace quill::game

namespace quill::game {
namespace {

TEST(HomePage, LeavingTheGamePageAnyWayTakesItsOverlaysAlong) {
  GameSession game;  // a first start: level 1, its lesson over the dimmed page
  game.play.waitUntilShown("arrowSwipePanel", 8);
  game.page().LoadHomePage();
  game.play.wait(0.2);
  game.play.expectShown("homePagePanel");
  game.play.expectHidden("arrowPanel");
  game.play.expectHidden("tutorialHandImage");
  EXPECT_EQ(game.play.element("letterWheelContainer").parent(), &game.play.element("gamePagePanel"));
}

}  // namespace
}  // namespace quill::game
