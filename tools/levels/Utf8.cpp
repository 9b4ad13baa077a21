/*
 * Converts text between UTF-8 and code points, validating it on the way in so that callers can
 * count letters by element.
 */
#include "tools/levels/Utf8.h"

#include <stdexcept>

#include <utf8.h>

namespace quill::levels {

std::u32string toU32(std::string_view utf8) {
  if (utf8::find_invalid(utf8.begin(), utf8.end()) != utf8.end()) {
    throw std::runtime_error("invalid UTF-8 text");
  }
  std::u32string out;
  // The check above has covered the whole input, so the faster decoder that does no validation of
  // its own can be used.
  utf8::unchecked::utf8to32(utf8.begin(), utf8.end(), std::back_inserter(out));
  return out;
}

std::string toU8(std::u32string_view text) {
  std::string out;
  utf8::utf32to8(text.begin(), text.end(), std::back_inserter(out));
  return out;
}

std::string toU8(char32_t codePoint) { return toU8(std::u32string_view(&codePoint, 1)); }

std::vector<std::string> splitCodePoints(std::string_view utf8) {
  std::vector<std::string> cells;
  for (char32_t cp : toU32(utf8)) cells.push_back(toU8(cp));
  return cells;
}

}  // namespace quill::levels
