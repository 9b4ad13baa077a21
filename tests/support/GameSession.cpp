#include "tests/support/GameSession.h"

#include <unistd.h>

#include <atomic>
#include <stdexcept>

#include "engine/Assets.h"
#include "game/save/DateText.h"
#include "game/save/FirstStart.h"
#include "game/save/LanguageTable.h"
#include "game/save/PosixFileSystem.h"
#include "game/save/SaveFile.h"
#include "game/shell/GamePage.h"
#include "game/shell/GameScenes.h"
#include "game/shell/SceneLoader.h"

namespace quill::test {

namespace {

std::filesystem::path newDirectory() {
  static std::atomic<int> counter{0};
  auto dir = std::filesystem::temp_directory_path() /
             ("quill_game_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

script::SessionOptions sessionOptions(const GameSessionOptions& o) {
  script::SessionOptions s;
  s.start = o.start;
  return s;
}

}  // namespace

GameSession::GameSession(GameSessionOptions options)
    : options_(std::move(options)),
      dir_(options_.saveDirectory.empty() ? newDirectory() : options_.saveDirectory),
      ownsDir_(options_.saveDirectory.empty()),
      probe(engine),
      play(engine, probe, {}, sessionOptions(options_)) {
  if (!options_.fresh) {
    save::Database db = save::makeFirstStartDatabase(options_.start);
    for (auto& row : db.userTable)
      if (row.language && *row.language == "tr") {
        row.level = options_.level;
        row.coin = options_.coins;
      }
    if (!options_.lastPlayedDate.empty()) db.lastPlayedDate = options_.lastPlayedDate;
    if (options_.prepareSave) options_.prepareSave(db);
    save::PosixFileSystem posix;
    save::SaveFile file(options_.fileSystem ? *options_.fileSystem : posix, dir_.string());
    file.save(db);
  }
  if (!options_.assetsRoot.empty()) engine.setService(std::make_unique<AssetStore>(options_.assetsRoot));
  else engine.service<AssetStore>();
  if (options_.screen) engine.setScreenSize(options_.screen->x, options_.screen->y);
  if (options_.services) options_.services(engine);
  game::GameConfig config = game::defaultGameConfig(dir_);
  config.fileSystem = options_.fileSystem;
  game::registerGameScenes(engine, config);
  engine.scenes().loadNow(game::kSplashSceneIndex);
}

GameSession::~GameSession() {
  if (ownsDir_) {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
}

game::GamePage& GameSession::waitForPage(double timeout) {
  const auto frames = static_cast<int>(timeout * 60);
  for (int i = 0; i < frames; ++i) {
    if (game::GamePage::Exists() && game::GamePage::Instance()->started()) return *game::GamePage::Instance();
    play.wait(1.0 / 60);
  }
  throw std::runtime_error("the main scene's page did not start within the timeout");
}

game::GamePage& GameSession::page() {
  if (!game::GamePage::Exists()) throw std::runtime_error("no page");
  return *game::GamePage::Instance();
}

bool GameSession::saveFileExists() const {
  const std::filesystem::path path = dir_ / std::string(save::kSaveFileName);
  return options_.fileSystem ? options_.fileSystem->exists(path.string()) : std::filesystem::exists(path);
}

std::optional<save::Database> GameSession::saved() const {
  // Reads the save file alone, touching nothing (the recovering loader may move files).
  if (!saveFileExists()) return std::nullopt;
  save::PosixFileSystem posix;
  save::SaveFile file(options_.fileSystem ? *options_.fileSystem : posix, dir_.string());
  return file.load(save::kSaveFileName);
}

const save::User& GameSession::savedPlayer() const {
  lastRead_ = saved();
  if (!lastRead_) throw std::runtime_error("no save file");
  for (const auto& row : lastRead_->userTable)
    if (row.language && *row.language == "tr") return row;
  throw std::runtime_error("no Turkish row in the save");
}

}  // namespace quill::test
