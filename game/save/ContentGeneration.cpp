#include "game/save/ContentGeneration.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

namespace quill::save {
namespace {

constexpr std::int32_t kSecondListsGeneration = 2;

std::string rowName(SavedRowKind kind, int key, std::string_view language) {
  return std::string(1, static_cast<char>(kind)) + std::to_string(key) + ":" + std::string(language);
}

std::string mark(SavedRowKind kind, int key, std::string_view language, std::int32_t generation) {
  std::string text = rowName(kind, key, language);
  if (generation != kFirstListsGeneration) text += "@" + std::to_string(generation);
  return text;
}

std::vector<std::string> marks(const Database& db) {
  std::vector<std::string> out;
  const std::string& text = textOrEmpty(db.strFeature5);
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    if (end > at) out.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return out;
}

void store(Database& db, const std::vector<std::string>& list) {
  std::string text;
  for (const auto& m : list) text += (text.empty() ? "" : " ") + m;
  db.strFeature5 = text;
}

// The generation a mark names for the row `name`; 0 when it is another row's. A generation
// that does not parse (a hand-edited save) is taken for the first lists'.
std::int32_t generationIn(std::string_view mark, std::string_view name) {
  if (mark.substr(0, name.size()) != name) return 0;
  std::string_view rest = mark.substr(name.size());
  if (rest.empty()) return kFirstListsGeneration;
  if (rest.front() != '@') return 0;
  std::int32_t generation = 0;
  auto [end, error] = std::from_chars(rest.data() + 1, rest.data() + rest.size(), generation);
  if (error != std::errc() || end != rest.data() + rest.size() || generation < kFirstListsGeneration ||
      generation > kCurrentContentGeneration) {
    return kFirstListsGeneration;
  }
  return generation;
}

// Marks each row that has no mark yet with `generation`.
template <typename Rows>
void markRows(const Rows& rows, SavedRowKind kind, std::int32_t generation, std::vector<std::string>& list) {
  for (const auto& row : rows) {
    const std::string name = rowName(kind, row.level, textOrEmpty(row.language));
    if (std::none_of(list.begin(), list.end(), [&](const std::string& m) { return generationIn(m, name) != 0; })) {
      list.push_back(mark(kind, row.level, textOrEmpty(row.language), generation));
    }
  }
}

}  // namespace

bool adoptContentGeneration(Database& db) {
  if (db.feature5 >= kCurrentContentGeneration) return false;
  // Adopted in the second generation, the marked rows stay on the first lists and the others
  // were played on the second; before the marks (or with a value no build wrote) every row is
  // on the first lists.
  const bool second = db.feature5 == kSecondListsGeneration;
  std::vector<std::string> list = second ? marks(db) : std::vector<std::string>{};
  const std::int32_t generation = second ? kSecondListsGeneration : kFirstListsGeneration;
  markRows(db.saveLevelTable, SavedRowKind::Level, generation, list);
  markRows(db.saveDailyTable, SavedRowKind::Daily, generation, list);
  store(db, list);
  db.feature5 = kCurrentContentGeneration;
  return true;
}

std::int32_t savedRowGeneration(const Database& db, SavedRowKind kind, int key, std::string_view language) {
  if (db.feature5 < kSecondListsGeneration) return kFirstListsGeneration;  // not adopted yet: every row is
  const std::string name = rowName(kind, key, language);
  for (const auto& m : marks(db)) {
    if (std::int32_t generation = generationIn(m, name)) return generation;
  }
  return db.feature5 == kSecondListsGeneration ? kSecondListsGeneration : kCurrentContentGeneration;
}

bool dropGenerationMark(Database& db, SavedRowKind kind, int key, std::string_view language) {
  auto list = marks(db);
  const std::string name = rowName(kind, key, language);
  const auto before = list.size();
  std::erase_if(list, [&](const std::string& m) { return generationIn(m, name) != 0; });
  if (list.size() == before) return false;
  store(db, list);
  return true;
}

}  // namespace quill::save
