#pragma once
// The fixed language order of the user table. Stored files hold the rows in
// exactly this order, so it must never be sorted or extended in the middle.
#include <array>
#include <string_view>

namespace quill::save {

inline constexpr std::array<std::string_view, 39> kLanguageCodes = {
    "tr", "af", "ar", "bg", "cs", "da", "de", "el", "en", "es",  // 0-9
    "sq", "fi", "fr", "he", "hu", "id", "it", "ja", "ko", "az",  // 10-19
    "lt", "lv", "mk", "ms", "nl", "no", "pl", "pp", "pt", "ro",  // 20-29
    "ru", "sk", "sl", "hr", "sv", "th", "uk", "vi", "zh"};       // 30-38

// Index of `code` (exact, case-sensitive), or -1.
int languageIndex(std::string_view code);

}  // namespace quill::save
