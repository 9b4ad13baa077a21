// quillmere: the game on the desktop.
#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DesktopServices.h"
#include "engine/Assets.h"
#include "engine/DataDir.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/sdl/SdlApp.h"
#include "engine/sdl/SdlError.h"
#include "game/shell/GameScenes.h"
#include "game/shell/RunStatus.h"
#include "game/shell/SceneLoader.h"
#include "game/shell/scene/SceneIndex.h"

int main(int argc, char** argv) {
  using namespace quill;
  const std::string program = "quillmere";
  const app::ParseResult parsed = app::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.ok()) {
    std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", program.c_str(), parsed.error.c_str(), program.c_str());
    return 2;
  }
  const app::Options& options = parsed.options;
  if (options.help) {
    std::fputs(app::usage(program).c_str(), stdout);
    return 0;
  }

  if (options.dataDir) setDataDir(*options.dataDir);
  if (!startFileLog()) {
    std::fprintf(stderr, "%s: cannot use the data directory %s (see the messages above)\n", program.c_str(),
                 dataDir().string().c_str());
    return 1;
  }
  try {
    game::checkMainSceneLayout();
  } catch (const game::scene::SceneError& e) {
    log::error("{}", e.what());
    std::fprintf(stderr, "%s: %s\n", program.c_str(), e.what());
    return 1;
  }
  try {
    Engine engine;
    auto& assets = engine.service<AssetStore>();
    sdl::SdlApp desktop(engine, assets, {options.headless, options.width, options.height, options.frames, options.screenshot});
    game::registerGameScenes(engine, game::defaultGameConfig(dataDir()));
    app::installDesktopServices(engine, sdk::resolveServiceSettings(dataDir(), options.services), dataDir());
    engine.scenes().loadNow(game::kSplashSceneIndex);
    const int status = desktop.run();
    if (const auto* run = engine.findService<game::RunStatus>(); run && !run->fatal.empty()) {
      std::fprintf(stderr, "%s: %s\n", program.c_str(), run->fatal.c_str());
      return 1;
    }
    return status;
  } catch (const sdl::SdlError& e) {
    log::error("{}", e.what());
    std::fprintf(stderr, "%s: %s%s\n", program.c_str(), e.what(), options.headless ? "" : "\n(--headless runs without a window)");
    return 1;
  }
}
