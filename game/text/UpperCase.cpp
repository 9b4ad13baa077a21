#include "game/text/UpperCase.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "game/text/Languages.h"

namespace quill::text {

std::string toUpper(std::string_view text, std::string_view language) {
  icu::UnicodeString unicode =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  // A language's row names its casing locale; a code without one is taken as a locale. An
  // empty one would mean ICU's process-wide default locale: the root rules instead.
  const Language* row = Languages::find(language);
  const std::string name(row ? std::string_view(row->casingLocale) : language);
  const icu::Locale locale = name.empty() ? icu::Locale::getRoot() : icu::Locale(name.c_str());
  unicode.toUpper(locale);
  std::string out;
  unicode.toUTF8String(out);
  return out;
}

}  // namespace quill::text
