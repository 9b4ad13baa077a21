#pragma once
// The content languages the tool builds: the game's language registry (text/Languages.h)
// gives each its code, casing locale, alphabet and the words of its lesson's first level.
// Turkish and English also have word sources the tool knows (the `words` step); any other
// registered language brings its word list and levels as files, and `gen` and `check` work
// on them all the same.
#include <optional>
#include <string>
#include <string_view>

namespace quill::levels {

struct Language {
  std::string_view code;  // a code of the registry (views its row, which never moves)
  static const Language Turkish;
  static const Language English;
  bool operator==(const Language&) const = default;
};

// Any code the registry has a row for.
std::optional<Language> parseLanguage(std::string_view code);
std::string_view languageCode(Language language);
std::string_view icuLocale(Language language);
// The upper-case letters a board or dictionary word may use, in alphabet order.
const std::u32string& alphabet(Language language);
bool inAlphabet(Language language, char32_t letter);
// The registered codes, for messages ("tr, en").
std::string knownLanguages();

}  // namespace quill::levels
