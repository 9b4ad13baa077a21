#include "game/shell/RunStatus.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace quill::game {

void reportFatal(Engine& engine, std::string message) {
  log::error("{}", message);
  auto& status = engine.service<RunStatus>();
  if (status.fatal.empty()) status.fatal = std::move(message);
  engine.quit();
}

}  // namespace quill::game
