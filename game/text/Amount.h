#pragma once
// Economy amounts are decimal texts of the string table; this reads one as a number.
#include <optional>
#include <string_view>

namespace quill::text {

// The text of `key` in `language` as a whole number; none when it is not one (the caller
// then pays nothing).
std::optional<int> getAmount(std::string_view key, std::string_view language);
// A decimal text as a whole number: optional minus sign, digits, nothing else, within int.
std::optional<int> parseAmount(std::string_view text);

}  // namespace quill::text
