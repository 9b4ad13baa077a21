#include "game/text/Localizable.h"

#include "game/text/Languages.h"

namespace quill::text {

std::optional<std::string_view> Localizable::find(std::string_view key, std::string_view language) {
  const Language* row = Languages::find(language);
  if (!row) row = Languages::find(Languages::kDefault);
  // A few hops at most: a chain that comes round again ends there.
  for (int hops = 0; row && hops < 8; ++hops) {
    if (auto text = row->strings.find(key)) return text;
    row = row->fallback.empty() ? nullptr : Languages::find(row->fallback);
  }
  return std::nullopt;
}

std::string_view Localizable::getString(std::string_view key, std::string_view language) {
  return find(key, language).value_or("error");
}

std::string filled(std::string_view text, std::string_view marker, std::string_view value) {
  std::string out;
  out.reserve(text.size() + value.size());
  for (std::size_t at = 0;;) {
    const std::size_t next = marker.empty() ? std::string_view::npos : text.find(marker, at);
    if (next == std::string_view::npos) {
      out.append(text.substr(at));
      return out;
    }
    out.append(text.substr(at, next - at)).append(value);
    at = next + marker.size();
  }
}

std::string withCoins(std::string_view key, std::string_view language, int coins) {
  return filled(Localizable::getString(key, language), kCoinsMarker, std::to_string(coins));
}

}  // namespace quill::text
