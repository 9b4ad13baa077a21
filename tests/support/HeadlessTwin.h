#pragma once
// The game once more, headless in the test's own process, at a window's size and on a
// copy of its data directory: it tells where things are on that window's screen, so a
// window test aims at an element (or the wheel's letters) as a player would, without
// numbers copied from the layout.
//
//   HeadlessTwin twin(dataDir, game.width(), game.height());   // before the window writes its save
//   twin.play().waitUntilShown("settingsButton");
//   game.drag({twin.centreOf("settingsButton"), ...});
//   game.drag(twin.letterPath("RAF"));                          // once level 1 has a wheel
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "app/script/ScriptSession.h"
#include "engine/Clock.h"
#include "tests/support/RealWindow.h"

namespace quill {
class Engine;
namespace sdl {
class SdlApp;
}
namespace app {
class GameProbe;
}
}  // namespace quill

namespace quill::test {

class HeadlessTwin {
 public:
  // Copies `dataDir` and loads the game's splash on the copy; `start` is the window's
  // --now (default: the machine's time) and `seed` its --seed, so the twin's draws (the
  // wheel's letter order among them) are the window's.
  HeadlessTwin(const std::filesystem::path& dataDir, int width, int height, std::optional<LocalDateTime> start = {},
               std::optional<std::uint32_t> seed = {});
  ~HeadlessTwin();
  HeadlessTwin(const HeadlessTwin&) = delete;
  HeadlessTwin& operator=(const HeadlessTwin&) = delete;

  // Plays the twin to the screen the window shows (waits, taps) with the script commands.
  script::ScriptSession& play() { return *session_; }

  // What the twin's screen shows now.
  Picture screenshot();

  // The centre of the named element, in window pixels. Throws script::ScriptFailure for
  // an unknown name.
  WindowPoint centreOf(std::string_view name);
  // The named element's rectangle on the window, in pixels (clipped to the window).
  Region regionOf(std::string_view name);
  // The wheel letters that spell `word`, first letter first, in window pixels (the game's
  // own matching). Throws script::ScriptFailure with the game's reason when it cannot.
  std::vector<WindowPoint> letterPath(std::string_view word);

 private:
  WindowPoint toWindow(Vec2 world) const;

  std::filesystem::path dir_;
  std::filesystem::path previousDataDir_;
  int width_, height_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<sdl::SdlApp> app_;
  std::unique_ptr<app::GameProbe> probe_;
  std::unique_ptr<script::ScriptSession> session_;
};

}  // namespace quill::test
