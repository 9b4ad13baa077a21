#pragma once
// The level/day label of the game page and the month names it uses. Months count
// from 1 (January) to 12; the caller passes the current local month.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quill::text {

// The label for play type "normal" (`level` is the level number) or "daily" (`level` is
// the day of the month, `month` the current month), in the word order of `language`.
// Any other play type leaves the label as it is: none.
std::optional<std::string> levelText(std::string_view playType, std::int32_t level,
                                     std::string_view language, int month);

// Text of the month key "january" ... "december"; empty for a month outside 1 to 12. A
// language whose own table has no such key reads its names locale's month, upper-cased.
std::string_view GetMonthName(int month, std::string_view language);

// Text of the month key "january_sp" ... "december_sp" (the form some languages put after
// a day). Where no table has that key, the plain month name.
std::string_view GetMonthNameforSpecializedLanguages(int month, std::string_view language);

}  // namespace quill::text
