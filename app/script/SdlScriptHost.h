#pragma once
// Scripted play on the desktop backend: frames through SdlApp::runFrame, shots through
// SdlApp::screenshot (offscreen in headless runs).
#include "app/script/ScriptSession.h"

namespace quill::sdl {
class SdlApp;
}

namespace quill::script {

// The app must outlive the sessions using the host.
ScriptHost sdlScriptHost(sdl::SdlApp& app);

}  // namespace quill::script
