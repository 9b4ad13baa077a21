#pragma once
// A timed event kept in one reserved text: date, status and amount joined by "x"
// ("2026-03-07x0x0"). Empty (or never set) text means no event.
#include <optional>
#include <string>
#include <string_view>

namespace quill::save {

struct EventText {
  std::string date;
  int status = 0;
  int amount = 0;
};

// nullopt for empty text; FormatError when the text is not three values or the
// status or amount is not a whole number.
std::optional<EventText> parseEventText(std::string_view text);

std::string formatEventText(std::string_view date, int status, int amount);

}  // namespace quill::save
