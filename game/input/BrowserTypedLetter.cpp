// wheelLetterFor in a browser: the page's own Unicode tables (JavaScript's Alphabetic
// property and upper-case mapping) instead of ICU's, with the same rules as TypedLetter.cpp:
// letters only, the simple one-letter upper case (ß stays ß), Turkish i → İ and ı → I.
#include <emscripten.h>
#include <utf8.h>

#include <iterator>

#include "game/input/TypedLetter.h"

namespace quill::input {

namespace {

// The upper-case code point of `c`, `c` when it has no single one, 0 when it is no letter.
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
  int upper = quill_wheel_upper(static_cast<int>(c));
  if (upper == 0) return {};
  if (language == "tr" || language == "az") {
    if (c == U'i') upper = 0x130;  // İ
    if (c == 0x131) upper = U'I';  // ı
  }
  std::string out;
  utf8::append(static_cast<std::uint32_t>(upper), std::back_inserter(out));
  return out;
}

}  // namespace quill::input
