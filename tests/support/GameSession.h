#pragma once
// Plays the real game in a test: the game's scenes on an engine, a save directory of its
// own, a fake wall clock, frames of exactly 1/60 s, and pointer events injected frame by
// frame as a player's finger would make them. Stands in for the scripted-play driver in
// the game's flow tests.
//
//   GameSession game;             // fresh data directory, shipped content
//   game.start();                 // splash, then the main scene's first run
//   game.trace("RAF");            // down, a move a frame through each letter, up
//   game.wait(3);
//   EXPECT_EQ(game.save().users[...].level, 2);
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Math.h"
#include "game/save/Records.h"

namespace quill::game {
class GamePage;
}
namespace quill::services {
struct ServiceLinks;
}

namespace quill::testing {

struct GameSessionOptions {
  // Where the game's content lives; empty: the shipped assets.
  std::filesystem::path assetsRoot;
  LocalDateTime start{2026, 3, 10, 12, 0, 0};
  Vec2 screen{1080, 2340};
  // Changes a first start's save before the game loads it (a level, coins, saved
  // progress); none: the game makes its own first start.
  std::function<void(save::Database&)> prepareSave;
  // Services the game reaches outside itself (adverts, telemetry sinks); none: no adverts,
  // nothing sent.
  services::ServiceLinks* links = nullptr;
};

class GameSession {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;
  // Longest finger move per frame, in canvas units.
  static constexpr float kMaxMoveUnits = 20;

  explicit GameSession(GameSessionOptions options = {});
  // Another run of the game over the same data directory (quit and start again).
  GameSession(const GameSession& previous, std::nullptr_t);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Loads the splash and runs until the main scene's first run has chosen its page.
  void start();
  // Ends this run (the engine and its scenes go); the data directory stays.
  void stop();

  Engine& engine() { return *engine_; }
  game::GamePage& page();
  FakeWallClock& clock() { return clock_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }

  void frame();
  void frames(int n);
  void wait(double seconds);
  // Frame by frame until `done` (checked before each frame); false on timeout.
  bool waitUntil(const std::function<bool()>& done, double timeout = 10);
  bool waitUntilShown(std::string_view name, double timeout = 10);

  // The element of that name in the main scene (throws when there is none).
  Element& element(std::string_view name);
  bool isShown(std::string_view name);
  // Pointer down on the element's centre in one frame, up in the next.
  void tap(std::string_view name);
  void tap(Element& e);

  // The wheel letters that spell `word` (first unused letter of each code point), in
  // screen pixels.
  std::vector<Vec2> wheelPath(std::string_view word);
  // A whole stroke: down on the first point, moves through every point, up.
  void drag(const std::vector<Vec2>& screenPoints);
  void trace(std::string_view word);
  // Down and moves only; the finger stays on the last point (release() lifts it).
  void press(const std::vector<Vec2>& screenPoints);
  void release();
  void pressBack();

  // The save as the file on disk holds it now.
  save::Database savedDatabase() const;
  const save::User& savedUser(const save::Database& db, std::string_view language = "tr") const;

 private:
  void build();
  void moveTo(Vec2 to);

  GameSessionOptions options_;
  std::filesystem::path dataDir_;
  bool ownsDataDir_ = true;
  FakeWallClock clock_;
  WallClock* previousClock_ = nullptr;
  std::unique_ptr<Engine> engine_;
  Vec2 finger_;
  bool pressed_ = false;
  long framesRun_ = 0;
};

}  // namespace quill::testing
