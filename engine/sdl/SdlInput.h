#pragma once
// Turns SDL events into the engine's input: mouse and touch into pointer down, drag and
// up (screen pixels of the game's area, origin bottom-left); Escape and the Android back
// key into the back key; Enter, Backspace, Space, Tab, Delete and the arrows into keys and
// SDL's text input (the system's layout and input method) into typed text; the window
// leaving or regaining the foreground into the app's pause and focus. F11 and Alt+Enter
// belong to the window (full screen) and do not reach the game.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace quill {
class Input;
}

namespace quill::sdl {

class SdlDisplay;

class SdlInput {
 public:
  SdlInput(const SdlDisplay& display, Input& input, std::function<void()> toggleFullscreen = {})
      : display_(display), input_(input), toggleFullscreen_(std::move(toggleFullscreen)) {}

  // False when the event asks the app to quit.
  bool handle(const SDL_Event& event);
  bool inBackground() const { return background_; }
  bool minimised() const { return minimised_; }

  static constexpr int kMousePointer = 0;

 private:
  void toScreen(float windowX, float windowY, float& x, float& y) const;
  int pointerForFinger(SDL_FingerID finger, bool create);
  void setBackground(bool background);
  void keyDown(const SDL_KeyboardEvent& key);

  const SdlDisplay& display_;
  Input& input_;
  std::function<void()> toggleFullscreen_;
  bool mouseDown_ = false;
  bool background_ = false;
  bool minimised_ = false;
  std::vector<SDL_FingerID> fingers_;  // index + 1 is the pointer id
};

}  // namespace quill::sdl
