#include "game/input/TypedLetter.h"

#include <unicode/uchar.h>
#include <utf8.h>

#include <iterator>

#include "game/text/UpperCase.h"

namespace quill::input {

std::string wheelLetterFor(char32_t typed, std::string_view language) {
  const auto c = static_cast<UChar32>(typed);
  if (c < 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) || !u_isalpha(c)) return {};
  std::string letter;
  utf8::append(static_cast<std::uint32_t>(c), std::back_inserter(letter));
  // The language's own casing (its row's locale); a letter whose upper case is two (ß -> SS)
  // stays the one letter a wheel can hold.
  std::string upper = text::toUpper(letter, language);
  if (utf8::distance(upper.begin(), upper.end()) == 1) return upper;
  letter.clear();
  utf8::append(static_cast<std::uint32_t>(u_toupper(c)), std::back_inserter(letter));
  return letter;
}

}  // namespace quill::input
