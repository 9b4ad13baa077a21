// quillmere in a browser: the page (app/web/index.html) has mounted the data directory
// (kept in IndexedDB) and preloaded the assets, the baked art and the fonts; this starts the
// game on the desktop backend inside the page's canvas, with the save in the browser's
// storage and the services on the page's own APIs, and returns: the page's animation frames
// run it from then on.
#include <emscripten.h>

#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/DesktopServices.h"
#include "app/GameProbe.h"
#include "app/script/ElementQuery.h"
#include "engine/Assets.h"
#include "engine/DataDir.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/sdl/SdlApp.h"
#include "engine/sdl/SdlError.h"
#include "game/save/BrowserFileSystem.h"
#include "game/shell/GamePage.h"
#include "game/shell/GameScenes.h"
#include "game/shell/RunStatus.h"
#include "game/shell/SceneLoader.h"
#include "game/shell/SplashScreen.h"
#include "sdk/Json.h"
#include "sdk/Settings.h"

namespace {

using namespace quill;

// Alive for the page's lifetime: main() returns while the frames go on.
struct Page {
  Engine engine;
  std::unique_ptr<sdl::SdlApp> app;
  save::BrowserFileSystem saves;
  std::unique_ptr<app::GameProbe> probe;
};
Page* g_page = nullptr;

EM_JS(void, quill_page_failed, (const char* message), {
  if (Module["onFailure"]) Module["onFailure"](UTF8ToString(message));
});

EM_JS(void, quill_page_notice, (const char* message), {
  if (Module["onNotice"]) Module["onNotice"](UTF8ToString(message));
});

std::string g_answer;

// Once the main page is up: a save that failed its check was kept aside and a new game
// began; the page says so (the desktop's log does too).
void noteSavesKeptAside(Engine& engine) {
  static Engine::HookId hook = 0;
  hook = engine.addPhaseHook(Phase::Update, [&engine](float) {
    game::GamePage* page = game::GamePage::Exists() ? game::GamePage::Instance() : nullptr;
    if (!page || !page->started()) return;
    engine.removePhaseHook(hook);
    for (const std::string& name : g_page->saves.renamedTo())
      if (name.find(".unreadable-") != std::string::npos) {
        const std::string file = std::filesystem::path(name).filename().string();
        const std::string text =
            page->st.user_language == "tr"
                ? fmt::format("Kayıtlı oyununuz okunamadı, bu yüzden yeni bir oyun başladı. Eski kayıt bu tarayıcıda {} "
                              "adıyla saklanıyor.", file)
                : fmt::format("Your saved game could not be read, so a new game has begun. The old save is kept in "
                              "this browser as {}.", file);
        quill_page_notice(text.c_str());
        return;
      }
  });
}

// A browser that keeps nothing for the page (some private modes): the game plays on with its
// progress in memory, as on a desktop whose saving is off, and the page tells the player once
// it is up.
void playWithoutSaving(Engine& engine) {
  constexpr const char* kWhy = "the browser keeps nothing for this page";
  if (auto* splash = engine.findFirst<game::SplashScreen>(true); splash && splash->saveFile) splash->saveFile->disableWrites(kWhy);
  static Engine::HookId hook = 0;
  hook = engine.addPhaseHook(Phase::Update, [&engine](float) {
    game::GamePage* page = game::GamePage::Exists() ? game::GamePage::Instance() : nullptr;
    if (!page || !page->started()) return;
    page->warnCannotSave(kWhy);
    engine.removePhaseHook(hook);
  });
}

}  // namespace

// For the page and its tests, as JSON: the level, the coins, the active scene, the level's
// words, a fatal error,
// where the wheel's letters of `word` are, and for each of the comma-separated `names`
// whether it is shown and its centre. Positions are fractions of the canvas from its top-left
// corner, so the page maps them to its own pixels. Read-only.
extern "C" EMSCRIPTEN_KEEPALIVE const char* quill_probe(const char* word, const char* names) {
  if (!g_page || !g_page->probe) return "{}";
  Engine& engine = g_page->engine;
  auto& probe = *g_page->probe;
  const Vec2 screen = engine.screenSize();
  auto fraction = [&](Vec2 pixels) { return fmt::format("[{:.4f},{:.4f}]", pixels.x / screen.x, 1.0f - pixels.y / screen.y); };
  std::string out = "{";
  if (auto level = probe.level(); level.ok()) out += fmt::format("\"level\":{},", *level.value);
  if (auto coins = probe.coins(); coins.ok()) out += fmt::format("\"coins\":{},", *coins.value);
  out += "\"scene\":" + sdk::json::quote(engine.scenes().activeName()) + ",";
  // The words of the level on the board.
  if (game::GamePage* page = game::GamePage::Exists() ? game::GamePage::Instance() : nullptr; page && page->board.templogo) {
    out += "\"words\":[";
    for (std::size_t i = 0; i < page->board.templogo->words.size(); ++i)
      out += (i ? "," : "") + sdk::json::quote(page->board.templogo->words[i]);
    out += "],";
  }
  if (word && *word) {
    auto path = probe.wheelPath(word);
    if (path.ok()) {
      out += "\"path\":[";
      for (std::size_t i = 0; i < path.value->size(); ++i)
        out += (i ? "," : "") + fraction((*path.value)[i]);  // screen pixels
      out += "],";
    } else {
      out += "\"whyNot\":" + sdk::json::quote(path.whyNot) + ",";
    }
  }
  out += "\"shown\":{";
  std::string_view list = names ? names : "";
  bool firstName = true;
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    const std::string name(list.substr(0, comma));
    list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
    const script::Lookup found = script::findElement(engine, name);
    if (!found.element) continue;
    const Element& e = *found.element;
    out += (firstName ? "" : ",") + sdk::json::quote(name) + ":{\"shown\":" +
           (script::visibility(e).shown ? "true" : "false") + ",\"at\":" + fraction(e.localToWorld(e.rect().center())) + "}";
    firstName = false;
  }
  const auto* run = engine.findService<game::RunStatus>();
  out += "},\"fatal\":" + sdk::json::quote(run ? run->fatal : "") + "}";
  g_answer = std::move(out);
  return g_answer.c_str();
}

int main() {
  setDataDir("/data");
  if (!startFileLog()) log::warning("the log stays in memory: the data directory cannot be written");
  try {
    g_page = new Page;
    Engine& engine = g_page->engine;
    auto& assets = engine.service<AssetStore>();
    log::info("assets from {}", assets.root().string());
    g_page->app = std::make_unique<sdl::SdlApp>(engine, assets, sdl::AppConfig{});
    game::GameConfig config = game::defaultGameConfig(dataDir());
    config.fileSystem = &g_page->saves;
    game::registerGameScenes(engine, config);
    app::installDesktopServices(engine, sdk::resolveServiceSettings(dataDir(), {}), dataDir());
    g_page->probe = std::make_unique<app::GameProbe>(engine);
    engine.scenes().loadNow(game::kSplashSceneIndex);
    if (!save::BrowserFileSystem::storageAvailable()) playWithoutSaving(engine);
    else noteSavesKeptAside(engine);
    g_page->app->runInBrowser();
  } catch (const std::exception& e) {
    log::error("{}", e.what());
    quill_page_failed(e.what());
    return 1;
  }
  return 0;
}
