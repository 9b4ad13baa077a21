#pragma once
// Runs one callback of game code (a hook, an update, a handler, a listener, a predicate)
// so that an exception it throws is logged and goes no further: the loop that called it
// and the frame go on. `describe` names the callback; it is only called on a failure,
// so the common path costs a try block and nothing else.
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/Log.h"

namespace quill {

namespace detail {
inline void logContained(std::string_view what, const std::exception* e) noexcept {
  try {
    if (e) log::error("exception in {}: {}", what, e->what());
    else log::error("exception in {} (not a std::exception)", what);
  } catch (...) {
    // Nothing is left to tell it with.
  }
}
}  // namespace detail

// Returns false when fn threw.
template <typename Fn, typename Describe>
bool contain(Fn&& fn, Describe&& describe) noexcept {
  auto name = [&]() -> std::string {
    try {
      if constexpr (std::is_convertible_v<Describe, std::string_view>) return std::string(std::string_view(describe));
      else return std::string(describe());
    } catch (...) {
      return "a callback";
    }
  };
  try {
    std::forward<Fn>(fn)();
    return true;
  } catch (const std::exception& e) {
    detail::logContained(name(), &e);
  } catch (...) {
    detail::logContained(name(), nullptr);
  }
  return false;
}

}  // namespace quill
