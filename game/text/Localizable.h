#pragma once
// Picks the string table of a language code (its row in Languages); a code without a row
// reads the international default, English. A key the table lacks comes from the table its
// row falls back to (English falls back to Turkish).
#include <optional>
#include <string>
#include <string_view>

namespace quill::text {

class Localizable {
 public:
  // The text of `key` in `language`; "error" for a key no table on the way has.
  static std::string_view getString(std::string_view key, std::string_view language);
  // The same without the "error" text: none for a key no table on the way has.
  static std::optional<std::string_view> find(std::string_view key, std::string_view language);
};

// Markers a text may hold, filled in where it is shown: an amount of the numbers table,
// a word of the level.
inline constexpr std::string_view kCoinsMarker = "{coins}";
inline constexpr std::string_view kWordMarker = "{word}";
// `text` with every `marker` replaced by `value`.
std::string filled(std::string_view text, std::string_view marker, std::string_view value);
// The text of `key` with its amount filled in.
std::string withCoins(std::string_view key, std::string_view language, int coins);

}  // namespace quill::text
