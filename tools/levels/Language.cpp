#include "tools/levels/Language.h"

namespace quill::levels {

std::optional<Language> parseLanguage(std::string_view code) {
  if (code == "tr") return Language::Turkish;
  if (code == "en") return Language::English;
  return std::nullopt;
}

std::string_view languageCode(Language language) {
  return language == Language::Turkish ? "tr" : "en";
}

std::string_view icuLocale(Language language) {
  return language == Language::Turkish ? "tr" : "en";
}

const std::u32string& alphabet(Language language) {
  static const std::u32string turkish = U"ABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZ";
  static const std::u32string english = U"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  return language == Language::Turkish ? turkish : english;
}

bool inAlphabet(Language language, char32_t letter) {
  return alphabet(language).find(letter) != std::u32string::npos;
}

}  // namespace quill::levels
