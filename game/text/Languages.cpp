#include "game/text/Languages.h"

#include <iterator>
#include <list>

namespace quill::text {

// Each language's string table, defined in its Strings<XX>.cpp.
extern constinit const StringTable StringsTR;
extern constinit const StringTable StringsEN;

namespace {

std::list<Language> builtIn() {
  std::list<Language> rows;
  rows.push_back({.code = "tr",
                  .name = "Türkçe",
                  .strings = StringsTR,
                  .fallback = "",
                  .casingLocale = "tr",
                  .levelList = "database/LogoListTR",
                  .dictionary = "wordlists/tr",
                  .easyLevelList = "database/easy/LogoListTR",
                  .namesLocale = "tr",
                  .tutorialWords = {"RAF", "FAR"},
                  .alphabet = "ABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZ"});
  rows.push_back({.code = "en",
                  .name = "English",
                  .strings = StringsEN,
                  .fallback = "tr",
                  .casingLocale = "en",
                  .levelList = "database/LogoListEN",
                  .dictionary = "wordlists/en",
                  .easyLevelList = "database/easy/LogoListEN",
                  .namesLocale = "en",
                  .tutorialWords = {"HOW", "WHO"},
                  .alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"});
  return rows;
}

struct Registry {
  std::list<Language> rows = builtIn();  // a list: rows never move
  std::size_t builtInCount = rows.size();
};

Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

const Language* Languages::find(std::string_view code) {
  for (const Language& row : registry().rows)
    if (row.code == code) return &row;
  return nullptr;
}

std::vector<const Language*> Languages::all() {
  std::vector<const Language*> out;
  for (const Language& row : registry().rows) out.push_back(&row);
  return out;
}

const Language& Languages::add(Language row) {
  for (Language& existing : registry().rows)
    if (existing.code == row.code) return existing = std::move(row);
  return registry().rows.emplace_back(std::move(row));
}

void Languages::remove(std::string_view code) {
  Registry& r = registry();
  auto it = std::next(r.rows.begin(), static_cast<std::ptrdiff_t>(r.builtInCount));
  for (; it != r.rows.end(); ++it) {
    if (it->code != code) continue;
    r.rows.erase(it);
    return;
  }
}

}  // namespace quill::text
