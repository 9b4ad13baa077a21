#pragma once
// Plays the real game the way a player does, for flow tests: the two scenes on a headless
// engine, a save in memory that outlives the app between launches, a wall clock the test
// sets, frames of 1/60 s (the wall clock moves with them), and taps on named elements
// delivered as pointer events.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "game/save/MemoryFileSystem.h"
#include "game/save/Records.h"
#include "game/shell/GamePage.h"
#include "game/save/SaveManager.h"
#include "game/shell/GameScenes.h"

namespace quill::testing {

class PlayerSession {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;
  static constexpr const char* kSaveDirectory = "/save";

  explicit PlayerSession(LocalDateTime now);
  ~PlayerSession();
  PlayerSession(const PlayerSession&) = delete;
  PlayerSession& operator=(const PlayerSession&) = delete;

  // --- the save between launches ---
  // A first start's save on `created`, to change before writing it.
  static save::Database firstStartSave(LocalDateTime created);
  void writeSave(const save::Database& db);
  save::Database readSave();

  // --- the app ---
  // Starts the app (the splash, then the main scene) and runs until the page has chosen
  // its first page. `config` changes to the build's settings (the save directory and the
  // file system are the session's).
  void launch(game::GameConfig config = {});
  // The app ends without going to the background (a kill).
  void kill();
  bool running() const { return engine_ != nullptr; }

  // --- time ---
  void frames(int count);
  void run(double seconds);
  // Away from the app: focus and pause as the backend sends them, the clock jumps.
  void background(double seconds);
  FakeWallClock& clock() { return clock_; }
  void setDate(LocalDateTime now) { clock_.setLocal(now); }

  // --- the screen ---
  Engine& engine() { return *engine_; }
  game::GamePage& page();
  save::SaveManager& save() { return *page()._savemanager; }
  int coins() { return save().getUserCoin(page().st.user_language); }
  // The element of that name in the main scene (copies made at run time are not found).
  Element& element(std::string_view name);
  bool shown(std::string_view name);
  // A finger down on the centre of the element, up in the next frame. The element (or one
  // of its children) must be what the finger hits there.
  void tap(Element& target);
  void tap(std::string_view name) { tap(element(name)); }
  // The calendar's cell of day `day`.
  Element& dayCell(int day);

  std::vector<std::string> openedUrls;

 private:
  save::MemoryFileSystem files_;
  FakeWallClock clock_;
  WallClock* previousClock_ = nullptr;
  double pendingSeconds_ = 0;
  std::unique_ptr<Engine> engine_;
};

}  // namespace quill::testing
