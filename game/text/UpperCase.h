#pragma once
// Language-aware upper case of UTF-8 text (ICU), by the casing locale of the language's
// row (a code without a row is taken as a locale): Turkish and Azerbaijani map i to İ and
// ı to I; other languages follow their own or the plain Unicode rules.
#include <string>
#include <string_view>

namespace quill::text {

// Invalid UTF-8 sequences come out as U+FFFD.
std::string toUpper(std::string_view text, std::string_view language);

}  // namespace quill::text
