#pragma once
// A game session for tests: the game's real scenes on an engine, driven frame by frame by
// the scripted-play session under its fake clock, with the save in a directory of its own.
//
//   GameSession game({.start = {2027, 2, 10, 10, 0, 0}, .level = 9});
//   game.play.waitUntilShown("homePagePanel");
//   game.play.tap("settingsButton");
//   EXPECT_EQ(game.saved().userTable[...].coin, ...);
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/GameProbe.h"
#include "app/script/ScriptSession.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "game/save/Records.h"
#include "game/shell/GameNumbers.h"

namespace quill::game {
class GamePage;
}
namespace quill::save {
class FileSystem;
}

namespace quill::test {

struct GameSessionOptions {
  LocalDateTime start{2027, 2, 10, 10, 0, 0};
  // A save written before the game starts: the first-start database with these values
  // for the Turkish player. No save at all when `fresh` is set.
  bool fresh = true;
  int level = 1;
  int coins = game::GameNumbers{}.startCoins;
  std::string lastPlayedDate;  // "yyyy-MM-dd"; empty: the start's date
  // The save directory to use (kept between sessions); empty: a new temporary one.
  std::filesystem::path saveDirectory;
  // Where the game's content comes from; empty: the shipped assets.
  std::filesystem::path assetsRoot;
  // Further changes to that save before it is written (saved progress, switches).
  std::function<void(save::Database&)> prepareSave;
  // The screen in pixels from the first frame on; none: the engine's default (1080 x 2340).
  std::optional<Vec2> screen;
  // Installs the outside services (tests/support/SdkFakes, or the desktop ones) before the
  // splash loads; none: the game runs without adverts, telemetry and reminders.
  std::function<void(Engine&)> services;
  // The file layer the game saves through (it must outlive the session); none: the real one.
  save::FileSystem* fileSystem = nullptr;
};

class GameSession {
 public:
  explicit GameSession(GameSessionOptions options = {});
  ~GameSession();

  // Runs frames until the main scene's page has made its first page choice.
  game::GamePage& waitForPage(double timeout = 6);
  game::GamePage& page();

  // The save file as the next start would read it; nullopt when none exists.
  std::optional<save::Database> saved() const;
  const save::User& savedPlayer() const;  // the Turkish row of saved()
  bool saveFileExists() const;
  const std::filesystem::path& saveDirectory() const { return dir_; }

 private:
  GameSessionOptions options_;
  std::filesystem::path dir_;
  bool ownsDir_ = false;

 public:
  Engine engine;
  app::GameProbe probe;
  script::ScriptSession play;

 private:
  mutable std::optional<save::Database> lastRead_;
};

}  // namespace quill::test
