#pragma once
// Failures of SDL calls, carrying SDL's own message.
#include <stdexcept>
#include <string>

namespace quill::sdl {

class SdlError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws SdlError("<what>: <SDL_GetError()>").
[[noreturn]] void fail(const std::string& what);

}  // namespace quill::sdl
