#include "game/save/ContentGeneration.h"

#include <string>
#include <vector>

namespace quill::save {
namespace {

std::string mark(SavedRowKind kind, int key, std::string_view language) {
  return std::string(1, static_cast<char>(kind)) + std::to_string(key) + ":" + std::string(language);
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

}  // namespace

bool adoptContentGeneration(Database& db) {
  if (db.feature5 >= kCurrentContentGeneration) return false;
  std::vector<std::string> list;
  for (const auto& row : db.saveLevelTable) list.push_back(mark(SavedRowKind::Level, row.level, textOrEmpty(row.language)));
  for (const auto& row : db.saveDailyTable) list.push_back(mark(SavedRowKind::Daily, row.level, textOrEmpty(row.language)));
  store(db, list);
  db.feature5 = kCurrentContentGeneration;
  return true;
}

bool onFirstLists(const Database& db, SavedRowKind kind, int key, std::string_view language) {
  if (db.feature5 < kCurrentContentGeneration) return true;  // not adopted yet: every row is
  const std::string wanted = mark(kind, key, language);
  for (const auto& m : marks(db))
    if (m == wanted) return true;
  return false;
}

bool dropFirstListMark(Database& db, SavedRowKind kind, int key, std::string_view language) {
  auto list = marks(db);
  const std::string wanted = mark(kind, key, language);
  const auto before = list.size();
  std::erase(list, wanted);
  if (list.size() == before) return false;
  store(db, list);
  return true;
}

}  // namespace quill::save
