#include "game/input/TypedLetter.h"

#include <unicode/uchar.h>
#include <utf8.h>

#include <iterator>

namespace quill::input {

std::string wheelLetterFor(char32_t typed, std::string_view language) {
  const auto c = static_cast<UChar32>(typed);
  if (c < 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) || !u_isalpha(c)) return {};
  UChar32 upper = u_toupper(c);
  if (language == "tr" || language == "az") {
    if (c == U'i') upper = 0x130;  // İ
    if (c == 0x131) upper = U'I';  // ı
  }
  std::string out;
  utf8::append(static_cast<std::uint32_t>(upper), std::back_inserter(out));
  return out;
}

}  // namespace quill::input
