#include "tests/game/progress/PlayerSession.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/ui/Button.h"
#include "game/progress/DailyCalendar.h"
#include "game/save/FirstStart.h"
#include "game/save/SaveFile.h"
#include "game/shell/SceneLoader.h"

namespace quill::testing {

PlayerSession::PlayerSession(LocalDateTime now) : clock_(now) { previousClock_ = setWallClock(&clock_); }

PlayerSession::~PlayerSession() {
  engine_.reset();
  setWallClock(previousClock_);
}

save::Database PlayerSession::firstStartSave(LocalDateTime created) { return save::makeFirstStartDatabase(created); }

void PlayerSession::writeSave(const save::Database& db) {
  save::SaveFile file(files_, kSaveDirectory);
  file.save(db);
}

save::Database PlayerSession::readSave() {
  save::SaveFile file(files_, kSaveDirectory);
  auto db = file.load(save::kSaveFileName);
  if (!db) throw std::runtime_error("the save file does not load");
  return *db;
}

void PlayerSession::launch(game::GameConfig config) {
  kill();
  engine_ = std::make_unique<Engine>();
  engine_->setScreenSize(1080, 2340);
  engine_->setUrlOpener([this](std::string_view url) { openedUrls.emplace_back(url); });
  config.saveDirectory = kSaveDirectory;
  config.fileSystem = &files_;
  if (config.storeId.empty()) config.storeId = "com.quillmere.test";
  if (config.webStoreUrl.empty()) config.webStoreUrl = "https://quillmere.example/app";
  if (config.shareUrl.empty()) config.shareUrl = "https://share.example/?text=";
  game::registerGameScenes(*engine_, config);
  engine_->scenes().loadNow(game::kSplashSceneIndex);
  for (int i = 0; i < 60 * 10; ++i) {
    frames(1);
    if (game::GamePage::Exists() && game::GamePage::Instance()->started()) return;
  }
  throw std::runtime_error("the main page did not start within 10 s");
}

void PlayerSession::kill() { engine_.reset(); }

void PlayerSession::frames(int count) {
  for (int i = 0; i < count; ++i) {
    pendingSeconds_ += kFrame;
    if (pendingSeconds_ >= 1.0) {
      const double whole = std::floor(pendingSeconds_);
      clock_.advance(std::chrono::seconds(static_cast<long long>(whole)));
      pendingSeconds_ -= whole;
    }
    engine_->tick(kFrame);
  }
}

void PlayerSession::run(double seconds) { frames(static_cast<int>(std::ceil(seconds * 60 - 1e-9))); }

void PlayerSession::background(double seconds) {
  engine_->input().applicationFocus(false);
  engine_->input().applicationPause(true);
  frames(1);
  clock_.advance(std::chrono::seconds(static_cast<long long>(seconds)));
  engine_->input().applicationPause(false);
  engine_->input().applicationFocus(true);
  frames(1);
}

game::GamePage& PlayerSession::page() {
  game::GamePage* p = game::GamePage::Instance();
  if (!p) throw std::runtime_error("no main page");
  return *p;
}

Element& PlayerSession::element(std::string_view name) {
  std::vector<Element*> stack{&page().element()};
  while (!stack.empty()) {
    Element* e = stack.back();
    stack.pop_back();
    if (e->name() == name) return *e;
    for (const auto& c : e->children()) stack.push_back(c.get());
  }
  throw std::runtime_error("no element named " + std::string(name));
}

bool PlayerSession::shown(std::string_view name) { return element(name).activeInHierarchy(); }

void PlayerSession::tap(Element& target) {
  engine_->rebuildLayout();
  const auto corners = target.worldCorners();
  const Vec2 at{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
  Element* hit = engine_->input().raycast(at);
  const bool onTarget = hit && (hit == &target || hit->isChildOf(target));
  if (!onTarget) ADD_FAILURE() << "a tap on " << target.name() << " lands on " << (hit ? hit->name() : "nothing");
  engine_->input().pointerDown(at.x, at.y);
  frames(1);
  engine_->input().pointerUp(at.x, at.y);
  frames(1);
}

Element& PlayerSession::dayCell(int day) {
  for (auto& cell : page().dailyCalendar().dayPanelList)
    if (cell.DayText && cell.DayText->text() == std::to_string(day)) return *cell.cell;
  throw std::runtime_error("no calendar cell for day " + std::to_string(day));
}

}  // namespace quill::testing
