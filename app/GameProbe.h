#pragma once
// What scripted play asks the game: the wheel letters on screen, the player's coins and
// level, and every element name the game's scenes hold (so a script naming anything else
// is refused before it runs).
#include <string>
#include <vector>

#include "app/script/ScriptProbe.h"

namespace quill {
class Engine;
}

namespace quill::app {

class GameProbe final : public script::ScriptProbe {
 public:
  explicit GameProbe(Engine& engine);

  script::ProbeResult<std::vector<Vec2>> wheelPath(std::string_view word) override;
  script::ProbeResult<std::int64_t> coins() override;
  script::ProbeResult<std::int64_t> level() override;
  std::vector<std::string> declaredNames() const override { return names_; }

 private:
  Engine& engine_;
  std::vector<std::string> names_;
};

// The names of the elements of both scenes' layouts.
std::vector<std::string> gameElementNames();

}  // namespace quill::app
