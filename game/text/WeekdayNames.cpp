#include "game/text/WeekdayNames.h"

#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/ucal.h>

#include "game/text/Languages.h"

namespace quill::text {

std::array<std::string, 7> shortWeekdayNames(std::string_view language) {
  std::array<std::string, 7> out;
  const Language* row = Languages::find(language);
  const std::string name(row ? std::string_view(row->namesLocale) : language);
  const icu::Locale locale = name.empty() ? icu::Locale::getRoot() : icu::Locale(name.c_str());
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

std::array<std::string, 12> upperMonthNames(std::string_view locale, std::string_view casingLocale) {
  std::array<std::string, 12> out;
  const std::string name(locale);
  UErrorCode status = U_ZERO_ERROR;
  const icu::DateFormatSymbols symbols(name.empty() ? icu::Locale::getRoot() : icu::Locale(name.c_str()), status);
  if (U_FAILURE(status)) return out;
  int32_t count = 0;
  const icu::UnicodeString* names =
      symbols.getMonths(count, icu::DateFormatSymbols::STANDALONE, icu::DateFormatSymbols::WIDE);
  if (!names || count < 12) return out;
  const std::string casing(casingLocale);
  const icu::Locale upper = casing.empty() ? icu::Locale::getRoot() : icu::Locale(casing.c_str());
  for (int m = 0; m < 12; ++m) {
    icu::UnicodeString month = names[m];
    month.toUpper(upper);
    month.toUTF8String(out[static_cast<std::size_t>(m)]);
  }
  return out;
}

}  // namespace quill::text
