#pragma once
// Short weekday names of a language for the calendar's header, Monday first.
#include <array>
#include <string>
#include <string_view>

namespace quill::text {

// ICU's abbreviated stand-alone names of `language` ("Pzt", "Sal" … for "tr"; "Mon", "Tue" …
// for "en"); a code ICU does not know gives the root locale's names.
std::array<std::string, 7> shortWeekdayNames(std::string_view language);

}  // namespace quill::text
