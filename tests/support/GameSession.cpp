#include "tests/support/GameSession.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>

#include "engine/Assets.h"
#include "engine/ui/Canvas.h"
#include "game/content/CodePoints.h"
#include "game/input/LetterWheel.h"
#include "game/save/FirstStart.h"
#include "game/save/PosixFileSystem.h"
#include "game/services/ServiceLinks.h"
#include "game/save/SaveFile.h"
#include "game/shell/GamePage.h"
#include "game/shell/GameScenes.h"
#include "game/shell/SceneHelpers.h"
#include "game/shell/SceneLoader.h"

namespace quill::testing {

namespace {

std::filesystem::path freshDirectory() {
  std::random_device rd;
  auto dir = std::filesystem::temp_directory_path() /
             ("quill-game-" + std::to_string(rd()) + "-" + std::to_string(rd()));
  std::filesystem::create_directories(dir);
  return dir;
}

Element* findByName(Element& root, std::string_view name) {
  if (root.name() == name) return &root;
  for (const auto& child : root.children())
    if (Element* e = findByName(*child, name)) return e;
  return nullptr;
}

}  // namespace

GameSession::GameSession(GameSessionOptions options)
    : options_(std::move(options)), dataDir_(freshDirectory()), clock_(options_.start) {
  previousClock_ = setWallClock(&clock_);
  build();
}

GameSession::GameSession(const GameSession& previous, std::nullptr_t)
    : options_(previous.options_), dataDir_(previous.dataDir_), ownsDataDir_(false), clock_(previous.clock_) {
  previousClock_ = setWallClock(&clock_);
  build();
}

GameSession::~GameSession() {
  engine_.reset();
  setWallClock(previousClock_);
  if (ownsDataDir_) {
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }
}

void GameSession::build() {
  engine_ = std::make_unique<Engine>();
  engine_->setScreenSize(options_.screen.x, options_.screen.y);
  if (!options_.assetsRoot.empty()) engine_->setService(std::make_unique<AssetStore>(options_.assetsRoot));
  else engine_->service<AssetStore>();
  if (options_.links) engine_->setService(std::make_unique<services::ServiceLinks>(*options_.links));
  game::registerGameScenes(*engine_, game::defaultGameConfig(dataDir_));
}

void GameSession::stop() {
  engine_.reset();
}

void GameSession::start() {
  if (options_.prepareSave && ownsDataDir_ && !std::filesystem::exists(dataDir_ / save::kSaveFileName)) {
    save::Database db = save::makeFirstStartDatabase(clock_.nowLocal());
    options_.prepareSave(db);
    save::PosixFileSystem fs;
    save::SaveFile(fs, dataDir_.string()).save(db);
  }
  engine_->scenes().loadNow(game::kSplashSceneIndex);
  const bool up = waitUntil(
      [this] {
        auto* page = engine_->findFirst<game::GamePage>();
        return page && page->started();
      },
      10);
  if (!up) throw std::runtime_error("the main scene did not start");
}

game::GamePage& GameSession::page() {
  auto* page = engine_->findFirst<game::GamePage>(true);
  if (!page) throw std::runtime_error("no page");
  return *page;
}

void GameSession::frame() {
  engine_->tick(kFrame);
  // The wall clock keeps pace with play time, a second every 60 frames.
  if (++framesRun_ % 60 == 0) clock_.advance(std::chrono::seconds(1));
}

void GameSession::frames(int n) {
  for (int i = 0; i < n; ++i) frame();
}

void GameSession::wait(double seconds) { frames(static_cast<int>(std::ceil(seconds * 60.0 - 1e-9))); }

bool GameSession::waitUntil(const std::function<bool()>& done, double timeout) {
  const int limit = static_cast<int>(std::ceil(timeout * 60.0));
  for (int i = 0; i <= limit; ++i) {
    if (done()) return true;
    if (i < limit) frame();
  }
  return false;
}

bool GameSession::waitUntilShown(std::string_view name, double timeout) {
  return waitUntil([this, name] { return isShown(name); }, timeout);
}

Element& GameSession::element(std::string_view name) {
  Element* found = nullptr;
  engine_->forEachRoot([&](Element& root) {
    found = findByName(root, name);
    return found == nullptr;
  });
  if (!found) throw std::runtime_error("no element named " + std::string(name));
  return *found;
}

bool GameSession::isShown(std::string_view name) { return element(name).activeInHierarchy(); }

void GameSession::tap(std::string_view name) { tap(element(name)); }

void GameSession::tap(Element& e) {
  const Vec3 at = e.position();
  engine_->input().pointerDown(at.x, at.y);
  frame();
  engine_->input().pointerUp(at.x, at.y);
  frame();
}

std::vector<Vec2> GameSession::wheelPath(std::string_view word) {
  input::LetterWheel* wheel = page().ui.board.letterWheel.get();
  if (!wheel) throw std::runtime_error("no wheel");
  std::vector<bool> used(wheel->letterUIs.size(), false);
  std::vector<Vec2> path;
  for (const std::string& letter : content::splitCodePoints(word)) {
    bool found = false;
    for (std::size_t i = 0; i < wheel->letterUIs.size() && !found; ++i) {
      const auto& ui = wheel->letterUIs[i];
      if (used[i] || !ui || ui->letter() != letter) continue;
      used[i] = true;
      found = true;
      path.push_back(ui->element().position().xy());
    }
    if (!found) throw std::runtime_error("the wheel cannot spell " + std::string(word));
  }
  return path;
}

void GameSession::moveTo(Vec2 to) {
  const float scale = engine_->screenSize().y / Canvas::kReferenceHeight;
  const float step = kMaxMoveUnits * scale;
  const Vec2 from = finger_;
  const float distance = (to - from).length();
  const int steps = std::max(1, static_cast<int>(std::ceil(distance / step)));
  for (int i = 1; i <= steps; ++i) {
    const Vec2 p = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
    engine_->input().pointerMove(p.x, p.y);
    frame();
  }
  finger_ = to;
}

void GameSession::press(const std::vector<Vec2>& points) {
  if (points.empty()) return;
  finger_ = points.front();
  engine_->input().pointerDown(finger_.x, finger_.y);
  pressed_ = true;
  frame();
  for (std::size_t i = 1; i < points.size(); ++i) moveTo(points[i]);
}

void GameSession::release() {
  if (!pressed_) return;
  engine_->input().pointerUp(finger_.x, finger_.y);
  pressed_ = false;
  frame();
}

void GameSession::drag(const std::vector<Vec2>& points) {
  press(points);
  release();
}

void GameSession::trace(std::string_view word) { drag(wheelPath(word)); }

void GameSession::pressBack() {
  engine_->input().pressBack();
  frame();
}

save::Database GameSession::savedDatabase() const {
  save::PosixFileSystem fs;
  save::SaveFile file(fs, dataDir_.string());
  auto db = file.load(save::kSaveFileName);
  if (!db) throw std::runtime_error("the save file cannot be read");
  return *db;
}

const save::User& GameSession::savedUser(const save::Database& db, std::string_view language) const {
  for (const save::User& u : db.userTable)
    if (save::textOrEmpty(u.language) == language) return u;
  throw std::runtime_error("no user row for " + std::string(language));
}

}  // namespace quill::testing
