#include "game/text/StringTable.h"

namespace quill::text {

struct StringTable::Owned {
  std::vector<std::pair<std::string, std::string>> pairs;
  std::vector<StringEntry> entries;  // views of `pairs`, which never change after
};

StringTable StringTable::owning(std::vector<std::pair<std::string, std::string>> pairs) {
  std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  pairs.erase(std::unique(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
              pairs.end());
  auto owned = std::make_shared<Owned>();
  owned->pairs = std::move(pairs);
  for (const auto& [key, text] : owned->pairs) owned->entries.push_back({key, text});
  StringTable table(owned->entries);
  table.owned_ = std::move(owned);
  return table;
}

}  // namespace quill::text
