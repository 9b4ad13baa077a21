#include "game/text/Amount.h"

#include <charconv>

#include "game/text/Localizable.h"

namespace quill::text {

std::optional<int> parseAmount(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || at != end) return std::nullopt;
  return value;
}

std::optional<int> getAmount(std::string_view key, std::string_view language) {
  return parseAmount(Localizable::getString(key, language));
}

}  // namespace quill::text
