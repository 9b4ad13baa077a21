/*
 * Routes scripted frames and screenshots to one SdlApp; keepSave stays empty, so checkpoints fail.
 */
#include "app/script/SdlScriptHost.h"

#include "engine/sdl/SdlApp.h"

namespace quill::script {

ScriptHost sdlScriptHost(sdl::SdlApp& app) {
  return {[&app](float dt) { app.runFrame(dt); }, [&app](const std::filesystem::path& file) { app.screenshot(file); }};
}

}  // namespace quill::script
