#include "tools/levels/Normalizer.h"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace quill::levels {

namespace {

std::optional<std::u32string> upperCase(std::string_view utf8Word, Language language, bool refuseCapitals) {
  if (utf8Word.empty()) return std::nullopt;
  icu::UnicodeString text = icu::UnicodeString::fromUTF8(
      icu::StringPiece(utf8Word.data(), static_cast<int32_t>(utf8Word.size())));
  if (text.indexOf(static_cast<UChar>(0xFFFD)) >= 0) return std::nullopt;
  for (int32_t i = 0; refuseCapitals && i < text.length();) {
    UChar32 c = text.char32At(i);
    if (u_isupper(c) || u_istitle(c)) return std::nullopt;
    i += U16_LENGTH(c);
  }
  text.toUpper(icu::Locale(std::string(icuLocale(language)).c_str()));
  std::u32string out;
  for (int32_t i = 0; i < text.length();) {
    UChar32 c = text.char32At(i);
    if (!inAlphabet(language, static_cast<char32_t>(c))) return std::nullopt;
    out.push_back(static_cast<char32_t>(c));
    i += U16_LENGTH(c);
  }
  return out;
}

}  // namespace

std::optional<std::u32string> normalizeWord(std::string_view utf8Word, Language language) {
  return upperCase(utf8Word, language, true);
}

std::optional<std::u32string> upperCaseWord(std::string_view utf8Word, Language language) {
  return upperCase(utf8Word, language, false);
}

}  // namespace quill::levels
