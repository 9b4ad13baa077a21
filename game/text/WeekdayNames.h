#pragma once
// Short weekday names of a language for the calendar's header, Monday first.
#include <array>
#include <string>
#include <string_view>

namespace quill::text {

// ICU's abbreviated stand-alone names in the names locale of the language's row ("Pzt",
// "Sal" … for "tr"; "Mon", "Tue" … for "en"); a code without a row is taken as a locale, and
// one ICU does not know gives the root locale's names.
std::array<std::string, 7> shortWeekdayNames(std::string_view language);
// ICU's stand-alone month names (January first) in `locale`, upper-cased by `casingLocale`;
// empty texts when ICU has none.
std::array<std::string, 12> upperMonthNames(std::string_view locale, std::string_view casingLocale);

}  // namespace quill::text
