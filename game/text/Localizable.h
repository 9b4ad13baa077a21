#pragma once
// Picks the string table for a language code. "tr" reads the Turkish table; every other
// code reads the English one, the international default. A key the chosen table lacks
// comes from the Turkish table, so the amount keys read the same in every language.
#include <optional>
#include <string_view>

namespace quill::text {

class Localizable {
 public:
  // The text of `key` in `language`; "error" for a key neither table has.
  static std::string_view getString(std::string_view key, std::string_view language);
  // The same without the "error" text: none for a key neither table has.
  static std::optional<std::string_view> find(std::string_view key, std::string_view language);
};

}  // namespace quill::text
