#include "game/save/EventText.h"

#include <fmt/format.h>

#include <charconv>
#include <vector>

#include "game/save/DateText.h"

namespace quill::save {
namespace {

int parseNumber(std::string_view value, std::string_view what, std::string_view text) {
  int out = 0;
  const char* begin = value.data();
  const char* end = value.data() + value.size();
  const auto [ptr, ec] = std::from_chars(begin, end, out);
  if (value.empty() || ec != std::errc() || ptr != end)
    throw FormatError(fmt::format("event {} \"{}\" in \"{}\" is not a whole number", what, value, text));
  return out;
}

}  // namespace

std::optional<EventText> parseEventText(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::vector<std::string_view> parts;
  std::size_t from = 0;
  for (;;) {
    const std::size_t x = text.find('x', from);
    parts.push_back(text.substr(from, x == std::string_view::npos ? std::string_view::npos : x - from));
    if (x == std::string_view::npos) break;
    from = x + 1;
  }
  if (parts.size() != 3)
    throw FormatError(fmt::format("event text \"{}\" is not date, status and amount joined by \"x\"", text));
  return EventText{std::string(parts[0]), parseNumber(parts[1], "status", text), parseNumber(parts[2], "amount", text)};
}

std::string formatEventText(std::string_view date, int status, int amount) {
  return fmt::format("{}x{}x{}", date, status, amount);
}

}  // namespace quill::save
