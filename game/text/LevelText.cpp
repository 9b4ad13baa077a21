#include "game/text/LevelText.h"

#include <array>
#include <initializer_list>
#include <map>
#include <mutex>

#include "game/text/Languages.h"
#include "game/text/Localizable.h"
#include "game/text/WeekdayNames.h"

namespace quill::text {
namespace {

constexpr std::array<std::string_view, 12> kMonthKeys = {
    "january", "february", "march",     "april",   "may",      "june",
    "july",    "august",   "september", "october", "november", "december"};

constexpr std::array<std::string_view, 12> kSpecializedMonthKeys = {
    "january_sp", "february_sp", "march_sp",     "april_sp",   "may_sp",      "june_sp",
    "july_sp",    "august_sp",   "september_sp", "october_sp", "november_sp", "december_sp"};

bool isOneOf(std::string_view language, std::initializer_list<std::string_view> codes) {
  for (std::string_view code : codes) {
    if (language == code) return true;
  }
  return false;
}

std::string joined(std::string_view first, std::string_view middle, std::string_view last) {
  std::string out;
  out.reserve(first.size() + middle.size() + last.size());
  out.append(first).append(middle).append(last);
  return out;
}

std::string dailyText(std::int32_t day, std::string_view language, int month) {
  const std::string number = std::to_string(day);
  auto plain = [&] { return GetMonthName(month, language); };
  auto specialized = [&] { return GetMonthNameforSpecializedLanguages(month, language); };

  if (isOneOf(language, {"en", "hu", "sv", "he"})) return joined(plain(), " ", number);
  if (isOneOf(language, {"ru", "uk", "pl", "el"})) return joined(number, " ", specialized());
  if (isOneOf(language, {"cs", "fi"})) return joined(number, ". ", specialized());
  if (isOneOf(language, {"ja", "ko"})) {
    // No table has the day suffix yet; showing nothing beats showing "error".
    return joined(specialized(), number, Localizable::find("day_sp", language).value_or(""));
  }
  if (isOneOf(language, {"de", "no", "da", "sk", "sl", "sr"})) return joined(number, ". ", plain());
  if (language == "lt") return joined(specialized(), " ", number);
  return joined(number, " ", plain());
}

// A row whose table has no month names takes its locale's, kept for the run.
std::string_view localeMonthName(const Language& row, int month) {
  static std::mutex guard;
  static std::map<std::string, std::array<std::string, 12>, std::less<>> names;
  const std::lock_guard lock(guard);
  const std::string key = row.namesLocale + "/" + row.casingLocale;
  auto it = names.find(key);
  if (it == names.end()) it = names.emplace(key, upperMonthNames(row.namesLocale, row.casingLocale)).first;
  return it->second[static_cast<std::size_t>(month - 1)];
}

}  // namespace

std::optional<std::string> levelText(std::string_view playType, std::int32_t level,
                                     std::string_view language, int month) {
  if (playType == "normal") {
    const std::string number = std::to_string(level);
    const std::string_view word = Localizable::getString("level", language);
    if (language == "ar" || language == "he") return joined(number, " ", word);
    return joined(word, " ", number);
  }
  if (playType == "daily") return dailyText(level, language, month);
  return std::nullopt;
}

std::string_view GetMonthName(int month, std::string_view language) {
  if (month < 1 || month > 12) return {};
  const std::string_view key = kMonthKeys[static_cast<std::size_t>(month - 1)];
  if (const Language* row = Languages::find(language); row && !row->namesLocale.empty() && !row->strings.find(key)) {
    const std::string_view name = localeMonthName(*row, month);
    if (!name.empty()) return name;
  }
  return Localizable::getString(key, language);
}

std::string_view GetMonthNameforSpecializedLanguages(int month, std::string_view language) {
  if (month < 1 || month > 12) return {};
  return Localizable::find(kSpecializedMonthKeys[static_cast<std::size_t>(month - 1)], language)
      .value_or(GetMonthName(month, language));
}

}  // namespace quill::text
