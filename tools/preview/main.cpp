// quillmere-preview: renders one screen of the game headless into a PNG, for reviewing the
// layout at any screen size (`quillmere-preview home 1080x2400 out.png`). Panels whose
// flows are not reachable by play yet are shown as laid out, filled with their texts.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "engine/DataDir.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/sdl/SdlApp.h"
#include "engine/Clock.h"
#include "game/progress/DailyCalendar.h"
#include "game/progress/OneTimeRewards.h"
#include "game/progress/RateAndShare.h"
#include "game/progress/SurpriseGift.h"
#include "game/save/SaveManager.h"
#include "game/save/FirstStart.h"
#include "game/save/PosixFileSystem.h"
#include "game/save/SaveFile.h"
#include "game/shell/GamePage.h"
#include "game/shell/GameScenes.h"
#include "game/shell/SceneHelpers.h"
#include "game/shell/SceneLoader.h"
#include "game/shell/Screen.h"
#include "game/shell/Settings.h"
#include "game/shell/scene/SceneIndex.h"

namespace {

using namespace quill;

// Waits for the page's first run, then sets the screen up.
class PreviewDirector : public ComponentOf<PreviewDirector> {
 public:
  std::string screen;
  bool done = false;
  int settleFrames = 0;
  // A second step, once the level set up by the first has built its board.
  std::function<void()> later;
  int laterIn = 0;
  void update(float) override {
    if (later && --laterIn <= 0) {
      auto step = std::move(later);
      later = nullptr;
      step();
    }
    if (done) return;
    // Looked up quietly: the page does not exist while the splash shows.
    game::GamePage* page = engine().findFirst<game::GamePage>();
    if (!page || !page->started()) return;
    // The first page settles first (a new player's level 1 builds its board 0.1 s in).
    if (++settleFrames < 60) return;
    done = true;
    // The level-complete panel is a flow's middle: its elements are found by name.
    const game::scene::SceneIndex index(page->element());
    auto named = [&index](const char* name) { return index.find(name); };
    auto show = [&named](const char* name) { game::setShown(named(name), true); };
    auto hide = [&named](const char* name) { game::setShown(named(name), false); };
    auto open = [page] { page->screen().open(game::shell::Layer::LevelComplete); };
    auto& save = *page->_savemanager;
    const std::string lang = page->st.user_language;
    // A player past level 8 (the calendar's days below are of February 2027).
    auto reachLevel = [&](int level) {
      while (save.getUserLevel(lang) < level) save.updateUserLevel(lang);
    };
    // The level after `level` loads, and the panel Next opens after `level` comes once its
    // board stands (as when the level was played to its end).
    auto afterLevel = [&](int level, std::function<void(game::GamePage&)> open) {
      reachLevel(level + 1);
      page->LoadGamePage("normal");
      later = [page, level, open] {
        page->st.userlevelno = level;
        open(*page);
      };
      laterIn = 60;
    };
    if (screen == "home" || screen == "daily-home") {
      reachLevel(9);
      page->LoadHomePage();
    } else if (screen == "settings") {
      reachLevel(9);
      page->LoadHomePage();
      if (auto* s = page->element().getInChildren<game::Settings>(true)) s->SettingsButtonClick();
    } else if (screen == "game") {
      // level 1 as a new player sees it
    } else if (screen == "success") {
      open();
      show("successPanel");
      show("levelSuccessPanel");
      for (const char* n : {"successSonPanel", "completeRestartButton", "completeHomeButton"}) hide(n);
    } else if (screen == "success-claim") {
      open();
      for (const char* n : {"successPanel", "claimButtonPanel", "claimCollectx2Button"}) show(n);
      for (const char* n : {"completeNextButton", "successSonPanel", "completeRestartButton", "completeHomeButton"}) hide(n);
    } else if (screen == "end") {
      open();
      show("successPanel");
      hide("levelSuccessPanel");
      show("successSonPanel");
    } else if (screen == "daily" || screen == "daily-pastday" || screen == "dailyreward" || screen == "dailystar") {
      reachLevel(9);
      for (int d : {1, 2, 4, 5, 8}) save.addDailyPuzzleSolvedDay(d, 2, lang);
      save.addDailyPuzzleSolvedDay(6, 0, lang);
      if (screen == "dailystar") save.addDailyPuzzleSolvedDay(9, 2, lang);
      page->LoadHomePage();
      page->DailyPuzzleButtonClick();
      if (screen == "daily-pastday") page->startRoutine(page->dailyCalendar().DayPanelButtonClick(3));
      if (screen == "dailyreward" || screen == "dailystar") {
        // Today's puzzle solved: as the 6th solved day it gives a star, as the 10th 50 coins.
        if (screen == "dailyreward")
          for (int d : {3, 6, 7, 9}) save.addDailyPuzzleSolvedDay(d, 2, lang);
        page->dailyCalendar().DailyPlayButtonClick();
        page->recordDailyPuzzleSolved();
        page->DialogSuccessDailyPuzzle(0.2f);
      }
    } else if (screen == "gift" || screen == "gift-pick") {
      const bool pick = screen == "gift-pick";
      afterLevel(7, [pick](game::GamePage& p) {
        p.showGift();
        if (pick) {
          p.rng.seed(2);
          p.surpriseGift().GiftSelected(1);
        }
      });
    } else if (screen == "welcome") {
      afterLevel(13, [](game::GamePage& p) { p.ShowWelcomePanel(); });
    } else if (screen == "retention") {
      page->LoadHomePage();
      page->oneTimeRewards().ShowRetentionGold();
    } else if (screen == "rate" || screen == "rate-stars") {
      const bool stars = screen == "rate-stars";
      afterLevel(16, [stars](game::GamePage& p) {
        p.showRateUs();
        if (stars) p.rateAndShare().RateStarButtonClick(3);
      });
    } else if (screen == "share") {
      afterLevel(25, [](game::GamePage& p) { p.showWhatsappShare(); });
    } else if (screen == "unlock") {
      afterLevel(8, [](game::GamePage& p) { p.showDailyPuzzleUnlockPanel(); });
    } else {
      static const std::map<std::string, std::string> panels = {
          {"bucket", "kovaPanel"},   {"praise", "harikaPanel"},     {"cover", "splashPanel"},
          {"hint", "arrowHintPanel"}, {"bucketinfo", "arrowBucketPanel"}, {"pick", "arrowInfoPanel"},
          {"swipe", "arrowSwipePanel"}, {"video", "gamePageWatchVideoCompleteCoinPanel"}};
      auto it = panels.find(screen);
      if (it == panels.end()) {
        log::error("unknown screen {}", screen);
        engine().quit();
        return;
      }
      Element* e = page->element().find(it->second);
      for (Element* p = page->element().root(); p && !e;) break;
      if (!e) {
        // find by name anywhere under the canvas
        std::vector<Element*> stack{&page->element()};
        while (!stack.empty() && !e) {
          Element* top = stack.back();
          stack.pop_back();
          if (top->name() == it->second) e = top;
          for (const auto& c : top->children()) stack.push_back(c.get());
        }
      }
      if (e) {
        for (Element* p = e; p; p = p->parent()) p->setActive(true);
        if (it->second.rfind("arrow", 0) == 0) game::setShown(page->ui.overlay.arrowPanel, true);
      }
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: quillmere-preview SCREEN WIDTHxHEIGHT OUT.png\n");
    return 2;
  }
  const std::string screen = argv[1];
  int width = 0, height = 0;
  if (std::sscanf(argv[2], "%dx%d", &width, &height) != 2) return 2;
  const auto dir = std::filesystem::temp_directory_path() / ("quillmere-preview-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  setDataDir(dir);
  startFileLog();
  int status = 0;
  // The calendar's screens show February 2027 on the 10th, whatever today is.
  FakeWallClock clock({2027, 2, 10, 12, 0, 0});
  WallClock* previousClock = setWallClock(&clock);
  {
    Engine engine;
    auto& assets = engine.service<AssetStore>();
    const int frames = screen == "splash" ? 90 : 480;
    sdl::SdlApp app(engine, assets, {true, width, height, frames, std::filesystem::path(argv[3]), false, {}});
    // Past the tutorial, so the first page is the home page; "game" shows level 1 as a
    // new player sees it.
    if (screen != "game" && screen != "splash") {
      save::Database db = save::makeFirstStartDatabase(engine.clock().nowLocal());
      for (auto& row : db.userTable)
        if (row.language && *row.language == "tr") row.level = 9;
      save::PosixFileSystem fs;
      save::SaveFile(fs, dir.string()).save(db);
    }
    game::registerGameScenes(engine, game::defaultGameConfig(dir));
    engine.scenes().loadNow(game::kSplashSceneIndex);
    Element* director = engine.createRoot("PreviewDirector");
    director->add<PreviewDirector>()->screen = screen;
    engine.dontDestroyOnLoad(director);
    status = app.run();
  }
  setWallClock(previousClock);
  std::filesystem::remove_all(dir);
  return status;
}
