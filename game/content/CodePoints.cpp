/*
 * Validates UTF-8 and then splits or counts it by code point. Both operations check the whole text
 * first, because the unchecked iteration they use afterwards does no validation of its own.
 */
#include "game/content/CodePoints.h"

#include <stdexcept>
#include <utf8.h>

namespace quill::content {
namespace {

[[noreturn]] void throwInvalid(std::string_view text) {
  throw std::invalid_argument("text is not valid UTF-8 (" + std::to_string(text.size()) + " bytes, first invalid at byte " +
                              std::to_string(utf8::find_invalid(text.begin(), text.end()) - text.begin()) + ")");
}

}  // namespace

std::vector<std::string> splitCodePoints(std::string_view text) {
  if (!isValidUtf8(text)) throwInvalid(text);
  std::vector<std::string> out;
  // The byte count is an upper bound on the code points, so the vector never regrows.
  out.reserve(text.size());
  auto it = text.begin();
  while (it != text.end()) {
    auto start = it;
    // Advances past one whole code point, leaving [start, it) as its bytes.
    utf8::unchecked::next(it);
    out.emplace_back(start, it);
  }
  return out;
}

std::size_t codePointLength(std::string_view text) {
  if (!isValidUtf8(text)) throwInvalid(text);
  return static_cast<std::size_t>(utf8::unchecked::distance(text.begin(), text.end()));
}

bool isValidUtf8(std::string_view text) { return utf8::is_valid(text.begin(), text.end()); }

}  // namespace quill::content
