#pragma once
// The dictionary of a language: a read-only set of words with exact, case-sensitive
// (byte-wise) look-up.
//
// Hand-written rather than std::unordered_set<std::string> because the Turkish list has
// hundreds of thousands of words and is loaded at every start: a node-based set costs one
// allocation and roughly 60 bytes of overhead per word (over 25 MB for 360,000 words) and
// a pointer chase per probe. Here every word lives once in one arena and the table is a
// flat array of 8-byte slots (arena offset, length, 16 bits of hash) probed linearly, so
// the set needs about 1.5 x 8 bytes per word beyond the text itself, builds without
// per-word allocations, and a miss usually ends on the tag without touching the arena.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quill::content {

class Dictionary {
 public:
  static constexpr std::size_t kMaxWordBytes = 0xFFFF;

  Dictionary() = default;

  // Builds a set of about `expectedWords` words whose texts total `expectedBytes`; both
  // are hints that avoid regrowth.
  explicit Dictionary(std::size_t expectedWords, std::size_t expectedBytes = 0);

  template <typename Range>
  static Dictionary fromWords(const Range& words) {
    std::size_t count = 0, bytes = 0;
    for (const auto& w : words) {
      ++count;
      bytes += std::string_view(w).size();
    }
    Dictionary out(count, bytes);
    for (const auto& w : words) out.insert(w);
    return out;
  }

  // Adds `word` unless present; returns whether it was added. Throws std::length_error
  // for a word longer than kMaxWordBytes bytes.
  bool insert(std::string_view word);

  bool contains(std::string_view word) const noexcept;
  std::size_t size() const noexcept { return size_; }
  bool empty() const noexcept { return size_ == 0; }

  // Heap and object bytes held by the set (arena and table).
  std::size_t memoryBytes() const noexcept;

  // Releases arena capacity beyond the words held (after the last insert).
  void shrinkToFit();

 private:
  struct Slot {
    std::uint32_t offset = kEmpty;
    std::uint16_t length = 0;
    std::uint16_t tag = 0;
  };
  static_assert(sizeof(Slot) == 8);
  static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;

  static std::uint64_t hash(std::string_view word) noexcept;
  static std::size_t capacityFor(std::size_t words) noexcept;
  std::string_view textOf(const Slot& slot) const noexcept { return {arena_.data() + slot.offset, slot.length}; }
  void rehash(std::size_t capacity);

  std::string arena_;
  std::vector<Slot> slots_;  // power-of-two size, or empty
  std::size_t size_ = 0;
};

}  // namespace quill::content
