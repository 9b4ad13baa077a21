// The frame loop in a browser. The page calls a frame at the display's pace
// (requestAnimationFrame); while something moves each one ticks and draws as run() does on
// the desktop. A still screen skips the frames until the engine's next wake (a routine's
// wait, a delayed call, a tween's start) or an event, so it costs a call that returns.
// The page's size follows the browser window: SDL reads the canvas's CSS size on a resize
// (the page letterboxes it) and sends the window event, which redraws. A hidden page gets
// no animation frames: a timer then runs one frame a second, so the game still hears that
// it went to the background and its timers (reminders, uploads) go on.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/audio/PendingAudioBackend.h"
#include "engine/sdl/SdlApp.h"
#include "engine/sdl/SdlInput.h"

namespace quill::sdl {

namespace {

struct BrowserLoop {
  SdlApp* app = nullptr;
  Engine* engine = nullptr;
  std::unique_ptr<SdlInput> input;
  double last = 0;       // ms, the page's clock
  double wakeAt = 0;     // ms; until then a frame without events is skipped
  bool exposed = true;
  bool first = true;
};

// The page's clock, in ms; the loop stops with a note to the page when the engine quits.
EM_JS(void, quill_loop_stopped, (), {
  if (Module["onQuit"]) Module["onQuit"]();
});

void browserFrame(void* arg) {
  auto& loop = *static_cast<BrowserLoop*>(arg);
  SDL_Event event;
  bool events = false;
  while (SDL_PollEvent(&event)) {
    events = true;
    loop.input->handle(event);
    if (event.type == SDL_WINDOWEVENT) loop.exposed = true;
  }
  if (loop.engine->quitRequested()) {
    emscripten_cancel_main_loop();
    quill_loop_stopped();
    return;
  }
  const double now = emscripten_get_now();
  if (!events && !loop.exposed && !loop.first && now < loop.wakeAt && !loop.engine->input().hasQueued()) return;
  float dt = loop.first ? 1.0f / 60.0f : static_cast<float>((now - loop.last) / 1000.0);
  dt = std::min(dt, SdlApp::kMaxStep);
  loop.last = now;
  loop.first = false;
  loop.app->frame(dt, loop.exposed);
  loop.exposed = false;
  loop.wakeAt = now + loop.app->idleWait() * 1000.0;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
  if (event->hidden) emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, 1000);
  else emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
  return EM_FALSE;
}

}  // namespace

void SdlApp::runInBrowser() {
  // No worker threads here: the sound device (the page's audio context, quick to make) opens
  // now, before the first frame, which is what startAudio would otherwise hand a thread.
  if (audio::PendingAudioBackend* pending = std::exchange(pendingAudio_, nullptr)) pending->attach(openAudio(true));
  static BrowserLoop loop;
  loop.app = this;
  loop.engine = &engine_;
  loop.input = std::make_unique<SdlInput>(*display_, engine_.input());
  loop.last = emscripten_get_now();
  log::info("frames from the page's animation frames");
  // 0: the page's own pace (requestAnimationFrame); no simulated infinite loop, main returns.
  emscripten_set_main_loop_arg(&browserFrame, &loop, 0, 0);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, &onVisibility);
}

}  // namespace quill::sdl
