// wheelLetterFor in a browser: the page's own Unicode tables (JavaScript's Alphabetic
// property) instead of ICU's, with the same rules as TypedLetter.cpp: letters only, upper
// case by the language's casing (text::toUpper, the page's Intl), and a letter whose upper
// case is two (ß -> SS) stays the one letter a wheel can hold.
#include <emscripten.h>
#include <utf8.h>

#include <iterator>

#include "game/input/TypedLetter.h"
#include "game/text/UpperCase.h"

namespace quill::input {

namespace {

// The simple upper-case code point of `c`, `c` when it has no single one, 0 when it is no letter.
EM_JS(int, quill_wheel_upper, (int c), {
  const s = String.fromCodePoint(c);
  const letter = new RegExp("^" + String.fromCharCode(92) + "p{Alphabetic}" + String.fromCharCode(36), "u");  // ^\p{Alphabetic}$
  if (!letter.test(s)) return 0;
  const upper = s.toUpperCase();
  const points = Array.from(upper);
  return points.length === 1 ? points[0].codePointAt(0) : c;
});

}  // namespace

std::string wheelLetterFor(char32_t typed, std::string_view language) {
  const auto c = static_cast<std::uint32_t>(typed);
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {};
  const int simple = quill_wheel_upper(static_cast<int>(c));
  if (simple == 0) return {};
  std::string letter;
  utf8::append(c, std::back_inserter(letter));
  std::string upper = text::toUpper(letter, language);
  if (utf8::distance(upper.begin(), upper.end()) == 1) return upper;
  letter.clear();
  utf8::append(static_cast<std::uint32_t>(simple), std::back_inserter(letter));
  return letter;
}

}  // namespace quill::input
