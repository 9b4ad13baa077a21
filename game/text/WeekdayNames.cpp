#include "game/text/WeekdayNames.h"

#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/ucal.h>

namespace quill::text {

std::array<std::string, 7> shortWeekdayNames(std::string_view language) {
  std::array<std::string, 7> out;
  const icu::Locale locale = language.empty() ? icu::Locale::getRoot() : icu::Locale(std::string(language).c_str());
  UErrorCode status = U_ZERO_ERROR;
  const icu::DateFormatSymbols symbols(locale, status);
  if (U_FAILURE(status)) return out;
  int32_t count = 0;
  // Indexed by UCAL_SUNDAY (1) … UCAL_SATURDAY (7); index 0 is unused.
  const icu::UnicodeString* names =
      symbols.getWeekdays(count, icu::DateFormatSymbols::STANDALONE, icu::DateFormatSymbols::ABBREVIATED);
  if (!names || count <= UCAL_SATURDAY) return out;
  for (int k = 0; k < 7; ++k) {
    const int icuDay = k == 6 ? UCAL_SUNDAY : UCAL_MONDAY + k;
    names[icuDay].toUTF8String(out[static_cast<std::size_t>(k)]);
  }
  return out;
}

}  // namespace quill::text
