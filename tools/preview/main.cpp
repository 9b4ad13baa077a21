// quillmere-preview: renders one screen of the game headless into a PNG, for reviewing the
// layout at any screen size (`quillmere-preview home 1080x2400 out.png`). Panels whose
// flows are not reachable by play yet are shown as laid out, filled with their texts.
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "engine/DataDir.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/sdl/SdlApp.h"
#include "game/shell/GamePage.h"
#include "game/shell/GameScenes.h"
#include "game/shell/SceneHelpers.h"
#include "game/shell/SceneLoader.h"
#include "game/shell/Settings.h"

namespace {

using namespace quill;

// Waits for the page's first run, then sets the screen up.
class PreviewDirector : public ComponentOf<PreviewDirector> {
 public:
  std::string screen;
  bool done = false;
  void update(float) override {
    if (done) return;
    // Looked up quietly: the page does not exist while the splash shows.
    game::GamePage* page = engine().findFirst<game::GamePage>();
    if (!page || !page->started()) return;
    done = true;
    auto& ui = page->ui;
    auto show = [](const auto& target) { game::setShown(target, true); };
    if (screen == "home" || screen == "daily-home") {
      page->st.userlevelno = 9;
      page->LoadHomePage();
    } else if (screen == "settings") {
      page->st.userlevelno = 9;
      page->LoadHomePage();
      if (auto* s = page->element().getInChildren<game::Settings>(true)) s->SettingsButtonClick();
    } else if (screen == "game") {
      // level 1 as a new player sees it
    } else if (screen == "success") {
      show(ui.success.successPanel);
      show(ui.success.levelSuccessPanel);
      game::setShown(ui.success.successSonPanel, false);
      game::setShown(ui.success.completeRestartButton, false);
      game::setShown(ui.success.completeHomeButton, false);
    } else if (screen == "success-claim") {
      show(ui.success.successPanel);
      show(ui.success.claimButtonPanel);
      show(ui.success.claimCollectx2Button);
      game::setShown(ui.success.completeNextButton, false);
      game::setShown(ui.success.successSonPanel, false);
      game::setShown(ui.success.completeRestartButton, false);
      game::setShown(ui.success.completeHomeButton, false);
    } else if (screen == "end") {
      show(ui.success.successPanel);
      game::setShown(ui.success.levelSuccessPanel, false);
      show(ui.success.successSonPanel);
    } else if (screen == "daily") {
      page->st.userlevelno = 9;
      page->LoadHomePage();
      game::setShown(ui.pages.homePagePanel, false);
      show(ui.daily.dailyPuzzlePanel);
    } else {
      static const std::map<std::string, std::string> panels = {
          {"gift", "giftPanel"},     {"welcome", "welcomePanel"},   {"retention", "retentionGoldPanel"},
          {"rate", "rateUsPanel"},   {"share", "whatsappSharePanel"}, {"unlock", "dailyPuzzleUnlockPanel"},
          {"bucket", "kovaPanel"},   {"praise", "harikaPanel"},     {"cover", "splashPanel"},
          {"hint", "arrowHintPanel"}, {"bucketinfo", "arrowBucketPanel"}, {"pick", "arrowInfoPanel"},
          {"swipe", "arrowSwipePanel"}, {"dailyreward", "dailyTebriklerPanel"}, {"video", "gamePageWatchVideoCompleteCoinPanel"}};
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
        if (it->second.rfind("arrow", 0) == 0) game::setShown(ui.overlay.arrowPanel, true);
        if (it->second == "dailyTebriklerPanel") show(ui.daily.dailyPuzzlePanel);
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
  {
    Engine engine;
    auto& assets = engine.service<AssetStore>();
    const int frames = screen == "splash" ? 90 : 330;
    sdl::SdlApp app(engine, assets, {true, width, height, frames, std::filesystem::path(argv[3])});
    game::registerGameScenes(engine, game::defaultGameConfig(dir));
    engine.scenes().loadNow(game::kSplashSceneIndex);
    Element* director = engine.createRoot("PreviewDirector");
    director->add<PreviewDirector>()->screen = screen;
    engine.dontDestroyOnLoad(director);
    status = app.run();
  }
  std::filesystem::remove_all(dir);
  return status;
}
