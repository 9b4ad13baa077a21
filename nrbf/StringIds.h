#pragma once
// Strings by content -> the id they were first written under, for writers that
// reference a repeated string instead of writing it again.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace quill::nrbf {

// Open addressing
// over one vector: a save writes a few hundred strings and std::unordered_map
// would allocate a node for each.
class StringIds {
 public:
  // Room for `expected` strings without regrowing.
  void reserve(std::size_t expected) {
    std::size_t n = 64;
    while (n < expected * 2) n *= 2;
    if (n > slots_.size()) slots_.assign(n, Slot{});
  }

  // The id of `text` if it was seen before; otherwise remembers it under `id`
  // and returns 0.
  std::int32_t findOrAdd(std::string_view text, std::int32_t id) {
    if ((used_ + 1) * 2 > slots_.size()) grow();
    const auto hash = static_cast<std::uint32_t>(std::hash<std::string_view>{}(text));
    const auto size = static_cast<std::uint32_t>(text.size());
    for (std::size_t i = hash & mask();; i = (i + 1) & mask()) {
      Slot& s = slots_[i];
      if (s.id == 0) {
        s = {text.data(), size, hash, id};
        ++used_;
        return 0;
      }
      if (s.hash == hash && s.size == size && std::string_view(s.text, s.size) == text) return s.id;
    }
  }

 private:
  // 24 bytes: a save zeroes a table of these on every write.
  struct Slot {
    const char* text = nullptr;
    std::uint32_t size = 0;
    std::uint32_t hash = 0;
    std::int32_t id = 0;
  };
  std::size_t mask() const { return slots_.size() - 1; }
  void grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
    for (const Slot& s : old) {
      if (s.id == 0) continue;
      std::size_t i = s.hash & mask();
      while (slots_[i].id != 0) i = (i + 1) & mask();
      slots_[i] = s;
    }
  }
  std::vector<Slot> slots_;
  std::size_t used_ = 0;
};

}  // namespace quill::nrbf
