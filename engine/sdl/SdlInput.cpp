#include "engine/sdl/SdlInput.h"

#include <algorithm>

#include "engine/Input.h"
#include "engine/sdl/SdlDisplay.h"

namespace quill::sdl {

void SdlInput::toScreen(float windowX, float windowY, float& x, float& y) const {
  float px = 0, py = 0;
  display_.windowToPixels(windowX, windowY, px, py);
  const GameArea area = display_.gameArea();
  x = px - static_cast<float>(area.x);
  y = static_cast<float>(area.y + area.height) - py;
}

void SdlInput::keyDown(const SDL_KeyboardEvent& e) {
  const SDL_Keycode sym = e.keysym.sym;
  const bool alt = (e.keysym.mod & KMOD_ALT) != 0;
  if (sym == SDLK_F11 || (alt && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER))) {
    if (!e.repeat && toggleFullscreen_) toggleFullscreen_();
    return;
  }
  if (sym == SDLK_ESCAPE || sym == SDLK_AC_BACK) {
    if (!e.repeat) input_.pressBack();
    return;
  }
  const bool repeat = e.repeat != 0;
  switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: input_.keyDown(Key::Enter, repeat); break;
    case SDLK_BACKSPACE: input_.keyDown(Key::Backspace, repeat); break;
    case SDLK_SPACE: input_.keyDown(Key::Space, repeat); break;
    case SDLK_TAB: input_.keyDown(Key::Tab, repeat); break;
    case SDLK_DELETE: input_.keyDown(Key::Delete, repeat); break;
    case SDLK_LEFT: input_.keyDown(Key::Left, repeat); break;
    case SDLK_RIGHT: input_.keyDown(Key::Right, repeat); break;
    case SDLK_UP: input_.keyDown(Key::Up, repeat); break;
    case SDLK_DOWN: input_.keyDown(Key::Down, repeat); break;
    default: break;  // letters and the rest come as text
  }
}

int SdlInput::pointerForFinger(SDL_FingerID finger, bool create) {
  auto it = std::find(fingers_.begin(), fingers_.end(), finger);
  if (it != fingers_.end()) return static_cast<int>(it - fingers_.begin()) + 1;
  if (!create) return -1;
  auto freeSlot = std::find(fingers_.begin(), fingers_.end(), SDL_FingerID(-1));
  if (freeSlot != fingers_.end()) {
    *freeSlot = finger;
    return static_cast<int>(freeSlot - fingers_.begin()) + 1;
  }
  fingers_.push_back(finger);
  return static_cast<int>(fingers_.size());
}

void SdlInput::setBackground(bool background) {
  if (background == background_) return;
  background_ = background;
  // Leaving: focus goes, then the app pauses; returning undoes it in reverse order.
  if (background) {
    input_.applicationFocus(false);
    input_.applicationPause(true);
  } else {
    input_.applicationPause(false);
    input_.applicationFocus(true);
  }
}

bool SdlInput::handle(const SDL_Event& e) {
  float x = 0, y = 0;
  switch (e.type) {
    case SDL_QUIT: return false;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;  // touches come as fingers
      toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y), x, y);
      mouseDown_ = true;
      input_.pointerDown(x, y, kMousePointer);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
      toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), x, y);
      input_.pointerMove(x, y, kMousePointer);
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
      toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y), x, y);
      mouseDown_ = false;
      input_.pointerUp(x, y, kMousePointer);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions are fractions of the window.
      const GameArea area = display_.gameArea();
      x = e.tfinger.x * static_cast<float>(display_.pixelWidth()) - static_cast<float>(area.x);
      y = static_cast<float>(area.y + area.height) - e.tfinger.y * static_cast<float>(display_.pixelHeight());
      const int id = pointerForFinger(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id < 0) break;
      if (e.type == SDL_FINGERDOWN) {
        input_.pointerDown(x, y, id);
      } else if (e.type == SDL_FINGERMOTION) {
        input_.pointerMove(x, y, id);
      } else {
        input_.pointerUp(x, y, id);
        fingers_[static_cast<size_t>(id - 1)] = SDL_FingerID(-1);
      }
      break;
    }
    case SDL_KEYDOWN: keyDown(e.key); break;
    case SDL_TEXTINPUT: input_.typeText(e.text.text); break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          minimised_ = true;
          setBackground(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST: setBackground(true); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          minimised_ = false;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          minimised_ = false;
          setBackground(false);
          break;
        default: break;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND: setBackground(true); break;
    case SDL_APP_DIDENTERFOREGROUND: setBackground(false); break;
    default: break;
  }
  return true;
}

}  // namespace quill::sdl
