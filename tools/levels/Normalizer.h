#pragma once
// Turns a source spelling into the upper-case form the game compares against.
#include <optional>
#include <string>
#include <string_view>

#include "tools/levels/Language.h"

namespace quill::levels {

// Upper-cases `word` with the language's own rules (Turkish i -> İ, ı -> I) and keeps it
// only if every letter is in the language's alphabet. A source word with an upper-case
// letter is a proper noun or an abbreviation and is dropped, as is invalid UTF-8.
std::optional<std::u32string> normalizeWord(std::string_view utf8Word, Language language);
// The same without the capital test: how a name or an abbreviation of the source would
// read on the board (to list what the dictionary leaves out).
std::optional<std::u32string> upperCaseWord(std::string_view utf8Word, Language language);

}  // namespace quill::levels
