#include "tools/levels/Language.h"

#include <map>

#include "game/text/Languages.h"
#include "tools/levels/Utf8.h"

namespace quill::levels {

const Language Language::Turkish{"tr"};
const Language Language::English{"en"};

namespace {
const text::Language& row(Language language) {
  const text::Language* r = text::Languages::find(language.code);
  if (!r) throw std::invalid_argument("no language \"" + std::string(language.code) + "\" in the registry");
  return *r;
}
}  // namespace

std::optional<Language> parseLanguage(std::string_view code) {
  const text::Language* r = text::Languages::find(code);
  if (!r) return std::nullopt;
  return Language{r->code};
}

std::string_view languageCode(Language language) { return language.code; }

std::string_view icuLocale(Language language) { return row(language).casingLocale; }

const std::u32string& alphabet(Language language) {
  static std::map<std::string, std::u32string, std::less<>> letters;
  auto it = letters.find(language.code);
  if (it == letters.end()) it = letters.emplace(std::string(language.code), toU32(row(language).alphabet)).first;
  return it->second;
}

bool inAlphabet(Language language, char32_t letter) {
  return alphabet(language).find(letter) != std::u32string::npos;
}

std::string knownLanguages() {
  std::string out;
  for (const text::Language* r : text::Languages::all()) out += (out.empty() ? "" : ", ") + r->code;
  return out;
}

}  // namespace quill::levels
