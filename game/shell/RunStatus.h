#pragma once
// A failure that stops the game (content that cannot load, a save that cannot be read):
// logged, remembered on the engine, and the app asked to quit. The app prints it and
// exits with a failure status.
#include <string>

namespace quill {
class Engine;
}

namespace quill::game {

struct RunStatus {
  std::string fatal;  // empty while all is well
};

void reportFatal(Engine& engine, std::string message);

}  // namespace quill::game
