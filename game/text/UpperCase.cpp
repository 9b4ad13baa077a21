#include "game/text/UpperCase.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace quill::text {

std::string toUpper(std::string_view text, std::string_view language) {
  icu::UnicodeString unicode =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  // An empty code would mean ICU's process-wide default locale; use the root rules instead.
  const icu::Locale locale = language.empty() ? icu::Locale::getRoot() : icu::Locale(std::string(language).c_str());
  unicode.toUpper(locale);
  std::string out;
  unicode.toUTF8String(out);
  return out;
}

}  // namespace quill::text
