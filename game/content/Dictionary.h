#pragma once
// The dictionary of a language: a read-only set of words with exact, case-sensitive
// (byte-wise) look-up.
//
// Hand-written rather than std::unordered_set<std::string> because the Turkish list has
// hundreds of thousands of words and is loaded at every start: a node-based set costs an
// allocation per word and about 80 bytes per word (29 MB measured for 360,000 Turkish
// words) and two dependent cache misses per look-up. Here the table is open addressing with linear
// probing at a load of at most 3/4, split in two flat arrays: one control byte per slot
// (empty, or 7 bits of the word's hash) and the 16-byte slots. A probe walks the small
// control array and only opens a slot whose tag matches, so a miss rarely touches a
// slot at all. A slot holds its word inline when it has at most 15 bytes (nearly every
// Turkish word), so a hit costs one slot access, which is prefetched while the control
// bytes are read; longer words keep a prefix inline and the rest in one shared arena.
// A whole word list is built in table order (words bucketed by home slot first), so the
// build walks the table once instead of missing the cache at every word.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quill::content {

class Dictionary {
 public:
  Dictionary() = default;
  // Move-only; a moved-from set is empty.
  Dictionary(Dictionary&& other) noexcept;
  Dictionary& operator=(Dictionary&& other) noexcept;

  // A set that holds about `expectedWords` words without regrowing.
  explicit Dictionary(std::size_t expectedWords);

  // The set of `words` (duplicates collapse), built in table order. `words` is any
  // range of string-like values that can be walked twice; the first walk reads every
  // word, so a range that throws on a bad value does so before anything is built.
  template <typename Range>
  static Dictionary fromWords(const Range& words);

  // Adds `word` unless present; returns whether it was added.
  bool insert(std::string_view word);

  bool contains(std::string_view word) const noexcept;
  std::size_t size() const noexcept { return size_; }
  bool empty() const noexcept { return size_ == 0; }

  // Heap and object bytes held by the set (table and arena).
  std::size_t memoryBytes() const noexcept;

 private:
  class TableOrderBuild;

  static constexpr std::size_t kInlineBytes = 15;
  static constexpr std::uint8_t kEmpty = 0;  // control byte of a free slot
  static constexpr std::uint8_t kLongWord = 0xFF;

  // Left uninitialised when allocated: only slots whose control byte is set are read.
  struct Slot {
    std::uint8_t length;  // 1-15: the word is inline; kLongWord: see below
    char bytes[kInlineBytes];
  };
  static_assert(sizeof(Slot) == 16);
  // A long word's slot bytes: arena offset, full length, then its first bytes.
  static constexpr std::size_t kLongPrefix = kInlineBytes - 8;

  static std::uint64_t hash(std::string_view word) noexcept;
  // Control byte of an occupied slot: never kEmpty.
  static std::uint8_t tagOf(std::uint64_t hash) noexcept { return static_cast<std::uint8_t>(0x80u | (hash >> 57)); }
  std::size_t home(std::uint64_t hash) const noexcept {
    // Multiply-shift maps the hash onto any table size, so the table need not be a
    // power of two and stays close to the 3/4 load.
    return static_cast<std::size_t>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(hash)) * capacity_) >> 32);
  }
  bool matches(const Slot& slot, std::string_view word) const noexcept;
  Slot makeSlot(std::string_view word);
  bool insertHashed(std::string_view word, std::uint64_t hash);
  // A word ready for its slot: a short word carries its finished slot; a long one has
  // length kLongWord and the index of its text in the build's long-word list in `bytes`.
  struct Prepared {
    std::uint64_t hash;
    Slot slot;
  };
  static_assert(sizeof(Prepared) == 24);
  void insertPrepared(const Prepared& entry, const std::vector<std::string>& longWords);
  void reserve(std::size_t words);

  std::vector<std::uint8_t> control_;  // one per slot: kEmpty or the slot's tag
  std::unique_ptr<Slot[]> slots_;  // capacity_ of them
  std::size_t capacity_ = 0;
  std::string arena_;  // the tails of words longer than kInlineBytes
  std::size_t size_ = 0;
  bool hasEmptyWord_ = false;
};

// Builds a dictionary in table order: the words are bucketed by the stretch of table
// their home slot is in (8 KB of slots each, a stable counting sort), then
// inserted bucket by bucket, so the table is written front to back and each stretch
// stays in cache while it fills. Used through Dictionary::fromWords: count() every word,
// startPlacing(), place() every word in the same order, finish().
class Dictionary::TableOrderBuild {
 public:
  explicit TableOrderBuild(std::size_t words);
  void count(std::string_view word);
  void startPlacing();
  void place(std::string_view word);
  Dictionary finish() &&;

 private:
  static constexpr std::size_t kStretchSlots = 512;
  std::size_t bucketOf(std::uint64_t hash) const { return dictionary_.home(hash) / kStretchSlots; }

  Dictionary dictionary_;
  std::size_t total_;
  std::vector<std::size_t> starts_;
  std::unique_ptr<Prepared[]> sorted_;  // total_ of them
  std::vector<std::string> longWords_;  // text of words that do not fit a slot
};

template <typename Range>
Dictionary Dictionary::fromWords(const Range& words) {
  std::size_t count = 0;
  if constexpr (requires { words.size(); }) {
    count = words.size();
  } else {
    for (auto it = std::begin(words); it != std::end(words); ++it) ++count;
  }
  TableOrderBuild build(count);
  for (const auto& w : words) build.count(std::string_view(w));
  build.startPlacing();
  for (const auto& w : words) build.place(std::string_view(w));
  return std::move(build).finish();
}

}  // namespace quill::content
