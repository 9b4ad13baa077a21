/*
 * Looks up the SDK registry without creating it; callers must handle null, also when no engine is
 * current.
 */
#include "game/services/SdkServices.h"

#include "engine/Engine.h"

namespace quill::services {

SdkServices* sdkServices(Engine& engine) { return engine.findService<SdkServices>(); }

SdkServices* currentSdkServices() {
  Engine* engine = Engine::current();
  return engine ? sdkServices(*engine) : nullptr;
}

}  // namespace quill::services
