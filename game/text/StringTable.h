#pragma once
// A compiled-in string table: key/text pairs sorted by key at compile time, looked
// up by binary search. Lookups return views into static storage and never allocate.
#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quill::text {

struct StringEntry {
  std::string_view key;
  std::string_view text;
};

// Sorts a table by key; used on the constexpr tables so the source can keep a readable order.
template <std::size_t N>
consteval std::array<StringEntry, N> sortedByKey(std::array<StringEntry, N> entries) {
  std::sort(entries.begin(), entries.end(),
            [](const StringEntry& a, const StringEntry& b) { return a.key < b.key; });
  return entries;
}

template <std::size_t N>
consteval bool hasUniqueKeys(const std::array<StringEntry, N>& sorted) {
  return std::adjacent_find(sorted.begin(), sorted.end(), [](const StringEntry& a, const StringEntry& b) {
           return a.key == b.key;
         }) == sorted.end();
}

// Exact, case-sensitive look-up in a table sorted by key.
constexpr std::optional<std::string_view> findInTable(std::span<const StringEntry> sorted,
                                                      std::string_view key) {
  auto it = std::lower_bound(sorted.begin(), sorted.end(), key,
                             [](const StringEntry& e, std::string_view k) { return e.key < k; });
  if (it == sorted.end() || it->key != key) return std::nullopt;
  return it->text;
}

// One language's table: a view of a compiled-in table, or a table made at run time that
// keeps its own texts (a language registered while the game runs, as tests do).
class StringTable {
 public:
  constexpr StringTable() = default;
  // `sorted` must be sorted by key (sortedByKey) and outlive the table.
  constexpr explicit StringTable(std::span<const StringEntry> sorted) : entries_(sorted) {}
  // Sorts the pairs by key; a key given twice keeps its first text.
  static StringTable owning(std::vector<std::pair<std::string, std::string>> pairs);

  constexpr std::optional<std::string_view> find(std::string_view key) const { return findInTable(entries_, key); }
  // Every entry, sorted by key.
  constexpr std::span<const StringEntry> entries() const { return entries_; }

 private:
  struct Owned;
  std::shared_ptr<const Owned> owned_;
  std::span<const StringEntry> entries_;
};

}  // namespace quill::text
