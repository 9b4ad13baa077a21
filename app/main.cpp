// quillmere: the game on the desktop.
#include <SDL.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "app/CommandLine.h"
#include "app/DesktopServices.h"
#include "app/GameProbe.h"
#include "app/script/ScriptProbe.h"
#include "app/script/ScriptSession.h"
#include "app/script/SdlScriptHost.h"
#include "engine/Assets.h"
#include "engine/Clock.h"
#include "engine/DataDir.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SafeFile.h"
#include "engine/sdl/SdlApp.h"
#include "engine/sdl/SdlError.h"
#include "sdk/Settings.h"
#include "game/save/DataDirectoryLock.h"
#include "game/save/SaveFile.h"
#include "game/shell/GameScenes.h"
#include "game/shell/RunStatus.h"
#include "game/shell/SceneLoader.h"

namespace {

using namespace quill;

// A scripted run without --data-dir plays in a fresh directory of its own, so a test
// script never reads or writes the player's real save.
std::optional<std::filesystem::path> makeScratchDataDir() {
  std::error_code ec;
  std::string pattern = (std::filesystem::temp_directory_path(ec) / "quillmere-script-XXXXXX").string();
  if (ec || !::mkdtemp(pattern.data())) return std::nullopt;
  return std::filesystem::path(pattern);
}

// The desktop stand-ins of the outside services, from services.json and the command line
// (the share sheet's "installed" and address among them: --share-installed).
void installServices(const app::Options& options, Engine& engine) {
  app::installDesktopServices(engine, sdk::resolveServiceSettings(dataDir(), options.services), dataDir());
}

// The session (and with it the script's clock) exists before the services and the first
// scene, so both see the script's time from their first moment.
int runScript(const app::Options& options, Engine& engine, sdl::SdlApp& desktop) {
  app::GameProbe probe(engine);
  script::SessionOptions session;
  session.start = options.now;
  script::ScriptHost host = script::sdlScriptHost(desktop);
  // A checkpoint keeps the save file as the game last wrote it (every change is written
  // through), so a test reads the player's state at that moment with quillmere-save.
  host.keepSave = [](const std::filesystem::path& to) {
    const std::filesystem::path save = dataDir() / save::kSaveFileName;
    std::string bytes;
    if (const std::error_code e = safefile::readFile(save.string(), save::kMaxSaveFileBytes, bytes)) {
      if (e == std::errc::no_such_file_or_directory) throw std::runtime_error("the game has written no save file yet");
      throw std::runtime_error(save.string() + ": " + e.message());
    }
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush())
      throw std::runtime_error("cannot write " + to.string());
  };
  script::ScriptSession player(engine, probe, std::move(host), session);
  installServices(options, engine);
  engine.scenes().loadNow(game::kSplashSceneIndex);
  const script::ScriptOutcome outcome = player.runFile(*options.script);
  std::fprintf(outcome.exitCode() == 0 ? stdout : stderr, "%s\n", outcome.message.c_str());
  return outcome.exitCode();
}

}  // namespace

int main(int argc, char** argv) {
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
  if (options.version) {
    std::puts(app::versionLine(program).c_str());
    return 0;
  }

  std::optional<std::filesystem::path> scratch;
  if (options.dataDir) {
    setDataDir(*options.dataDir);
  } else if (options.script) {
    scratch = makeScratchDataDir();
    if (!scratch) {
      std::fprintf(stderr, "%s: cannot make a data directory for the script under %s\n", program.c_str(),
                   std::filesystem::temp_directory_path().string().c_str());
      return 1;
    }
    setDataDir(*scratch);
  }
  if (!startFileLog()) {
    std::fprintf(stderr, "%s: cannot use the data directory %s (see the messages above)\n", program.c_str(),
                 dataDir().string().c_str());
    return 1;
  }
  // One copy of the game owns a data directory at a time; a second one would write over
  // the first one's progress.
  const auto lock = save::DataDirectoryLock::acquire(dataDir().string());
  if (lock.status() == save::DataDirectoryLock::Status::HeldByAnother) {
    log::error("{}", lock.message());
    std::fprintf(stderr, "%s: %s\n", program.c_str(), lock.message().c_str());
    return 1;
  }
  if (lock.status() == save::DataDirectoryLock::Status::Failed) log::warning("{}", lock.message());
  // Outside a script the clock is the machine's, moved to --now when given; a script
  // brings its own clock that advances with play time.
  std::unique_ptr<OffsetWallClock> movedClock;
  if (options.now && !options.script) {
    movedClock = std::make_unique<OffsetWallClock>(*options.now);
    setWallClock(movedClock.get());
  }
  int status = 1;
  try {
    Engine engine;
    auto& assets = engine.service<AssetStore>();
    log::info("assets from {}", assets.root().string());
    sdl::AppConfig screen{options.headless, options.width, options.height, options.frames, options.screenshot, false, {}};
    // A window of the size asked for is neither fitted to the screen nor remembered.
    screen.sizeGiven = options.sizeGiven;
    if (!options.headless && !options.sizeGiven) screen.windowFile = dataDir() / sdl::kWindowStateFile;
    sdl::SdlApp desktop(engine, assets, screen);
    game::GameConfig config = game::defaultGameConfig(dataDir());
    config.seed = options.seed;
    game::registerGameScenes(engine, config);
    if (options.script) {
      status = runScript(options, engine, desktop);
    } else {
      installServices(options, engine);
      engine.scenes().loadNow(game::kSplashSceneIndex);
      status = desktop.run();
    }
    // A game that stopped on a fatal error fails the run, also when a script saw it quit.
    if (const auto* run = engine.findService<game::RunStatus>(); run && !run->fatal.empty()) {
      std::fprintf(stderr, "%s: %s\n", program.c_str(), run->fatal.c_str());
      status = 1;
    }
  } catch (const sdl::SdlError& e) {
    log::error("{}", e.what());
    std::fprintf(stderr, "%s: %s%s\n", program.c_str(), e.what(), options.headless ? "" : "\n(--headless runs without a window)");
    status = 1;
  }
  setWallClock(nullptr);
  if (scratch) {
    // Kept when the script failed: its log shows what the game did.
    log::closeFile();
    if (status != 1) {
      std::error_code ec;
      std::filesystem::remove_all(*scratch, ec);
    } else {
      std::fprintf(stderr, "%s: the run's data directory is kept at %s\n", program.c_str(), scratch->string().c_str());
    }
  }
  return status;
}
