#pragma once
// The content languages the tool builds, with their alphabets and casing locales.
#include <optional>
#include <string>
#include <string_view>

namespace quill::levels {

enum class Language { Turkish, English };

std::optional<Language> parseLanguage(std::string_view code);  // "tr", "en"
std::string_view languageCode(Language language);
std::string_view icuLocale(Language language);
// The upper-case letters a board or dictionary word may use, in alphabet order.
const std::u32string& alphabet(Language language);
bool inAlphabet(Language language, char32_t letter);

}  // namespace quill::levels
