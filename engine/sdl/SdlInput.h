#pragma once
// Turns SDL events into the engine's input: mouse and touch into pointer down, drag and
// up (screen pixels, origin bottom-left); Escape and the Android back key into the back
// key; typed text, Enter and Backspace into the keyboard's events; the window leaving or regaining the foreground into the app's pause and focus.
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace quill {
class Input;
}

namespace quill::sdl {

class SdlDisplay;

class SdlInput {
 public:
  SdlInput(const SdlDisplay& display, Input& input) : display_(display), input_(input) {}

  // False when the event asks the app to quit.
  bool handle(const SDL_Event& event);
  bool inBackground() const { return background_; }
  bool minimised() const { return minimised_; }

  static constexpr int kMousePointer = 0;

 private:
  void toScreen(float windowX, float windowY, float& x, float& y) const;
  int pointerForFinger(SDL_FingerID finger, bool create);
  void setBackground(bool background);

  const SdlDisplay& display_;
  Input& input_;
  bool mouseDown_ = false;
  bool background_ = false;
  bool minimised_ = false;
  std::vector<SDL_FingerID> fingers_;  // index + 1 is the pointer id
};

}  // namespace quill::sdl
