#include "game/content/Dictionary.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <stdexcept>

namespace quill::content {

Dictionary::Dictionary(std::size_t expectedWords, std::size_t expectedBytes) {
  arena_.reserve(expectedBytes);
  if (expectedWords > 0) slots_.resize(capacityFor(expectedWords));
}

std::uint64_t Dictionary::hash(std::string_view word) noexcept {
  // libstdc++'s string hash is a 64-bit Murmur variant: well mixed in all bits, so the
  // low bits pick the slot and the top 16 bits serve as the tag.
  return static_cast<std::uint64_t>(std::hash<std::string_view>{}(word));
}

// Load factor at most 0.7, which keeps linear-probe runs short.
std::size_t Dictionary::capacityFor(std::size_t words) noexcept {
  return std::bit_ceil(std::max<std::size_t>(16, words + words * 3 / 7 + 1));
}

bool Dictionary::contains(std::string_view word) const noexcept {
  if (slots_.empty()) return false;
  const std::uint64_t h = hash(word);
  const auto tag = static_cast<std::uint16_t>(h >> 48);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = h & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.offset == kEmpty) return false;
    if (slot.tag == tag && slot.length == word.size() && textOf(slot) == word) return true;
  }
}

bool Dictionary::insert(std::string_view word) {
  if (word.size() > kMaxWordBytes)
    throw std::length_error("dictionary word of " + std::to_string(word.size()) + " bytes exceeds the limit");
  if (arena_.size() + word.size() >= kEmpty) throw std::length_error("dictionary text exceeds 4 GiB");
  if ((size_ + 1) * 10 > slots_.size() * 7) rehash(capacityFor(std::max<std::size_t>(size_ + 1, size_ * 2)));

  const std::uint64_t h = hash(word);
  const auto tag = static_cast<std::uint16_t>(h >> 48);
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = h & mask;
  for (;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.offset == kEmpty) break;
    if (slot.tag == tag && slot.length == word.size() && textOf(slot) == word) return false;
  }
  slots_[i] = Slot{static_cast<std::uint32_t>(arena_.size()), static_cast<std::uint16_t>(word.size()), tag};
  arena_.append(word);
  ++size_;
  return true;
}

void Dictionary::rehash(std::size_t capacity) {
  std::vector<Slot> old(capacity);
  old.swap(slots_);
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.offset == kEmpty) continue;
    std::size_t i = hash(textOf(slot)) & mask;
    while (slots_[i].offset != kEmpty) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

std::size_t Dictionary::memoryBytes() const noexcept {
  return sizeof(*this) + arena_.capacity() + slots_.capacity() * sizeof(Slot);
}

void Dictionary::shrinkToFit() { arena_.shrink_to_fit(); }

}  // namespace quill::content
