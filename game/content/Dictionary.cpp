/*
 * Implements the word set as an open-addressing table, with control bytes and slots in parallel
 * arrays and the tails of long words in an arena. Single inserts probe from the home slot and grow
 * the table as needed. Bulk builds size the table once, sort the words by table region, then
 * insert them in that order. The empty word lives in a flag, outside the table.
 */
#include "game/content/Dictionary.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

// Header-only use, so the short-input path inlines into the probe loop.
#define XXH_INLINE_ALL
#include <xxhash.h>

namespace quill::content {
namespace {

// Adds a third plus one, which keeps the load within 3/4 and guarantees a free slot to end each
// probe. 12 words ask for 12 + 4 + 1 = 17 slots.
std::size_t capacityFor(std::size_t words) { return std::max<std::size_t>(16, words + words / 3 + 1); }

}  // namespace

Dictionary::Dictionary(std::size_t expectedWords) { reserve(expectedWords); }

Dictionary::Dictionary(Dictionary&& other) noexcept
    : control_(std::move(other.control_)),
      slots_(std::move(other.slots_)),
      capacity_(std::exchange(other.capacity_, 0)),
      arena_(std::move(other.arena_)),
      size_(std::exchange(other.size_, 0)),
      hasEmptyWord_(std::exchange(other.hasEmptyWord_, false)) {
  // A moved-from string may still hold text, so the containers are cleared explicitly; capacity 0
  // already makes look-ups return early.
  other.control_.clear();
  other.arena_.clear();
}

Dictionary& Dictionary::operator=(Dictionary&& other) noexcept {
  if (this != &other) {
    // The temporary empties other, and after the swaps it frees this set's former contents.
    Dictionary moved(std::move(other));
    control_.swap(moved.control_);
    slots_.swap(moved.slots_);
    std::swap(capacity_, moved.capacity_);
    arena_.swap(moved.arena_);
    std::swap(size_, moved.size_);
    std::swap(hasEmptyWord_, moved.hasEmptyWord_);
  }
  return *this;
}

std::uint64_t Dictionary::hash(std::string_view word) noexcept {
  // XXH3 is fast on short inputs and well mixed in all bits: the low 32 bits pick the
  // slot and the top 7 serve as the tag.
  return XXH3_64bits(word.data(), word.size());
}

bool Dictionary::matches(const Slot& slot, std::string_view word) const noexcept {
  if (slot.length != kLongWord)
    return slot.length == word.size() && std::memcmp(slot.bytes, word.data(), word.size()) == 0;
  std::uint32_t offset = 0, length = 0;
  std::memcpy(&offset, slot.bytes, 4);
  std::memcpy(&length, slot.bytes + 4, 4);
  // The inline prefix is compared first, so the arena is read only when length and prefix agree. A
  // long word has at least 16 bytes, so the 7-byte prefix always exists.
  return length == word.size() && std::memcmp(slot.bytes + 8, word.data(), kLongPrefix) == 0 &&
         std::memcmp(arena_.data() + offset, word.data() + kLongPrefix, length - kLongPrefix) == 0;
}

bool Dictionary::contains(std::string_view word) const noexcept {
  if (word.empty()) return hasEmptyWord_;
  // Without slots there is nothing to prefetch or probe, and the loop below would have no empty
  // slot to stop at.
  if (capacity_ == 0) return false;
  const std::uint64_t h = hash(word);
  const std::uint8_t tag = tagOf(h);
  std::size_t i = home(h);
  __builtin_prefetch(&slots_[i]);  // a hit is nearly always in its home slot or the next
  for (;;) {
    const std::uint8_t control = control_[i];
    // Words are never removed, so an empty slot proves the word is absent further along.
    if (control == kEmpty) return false;
    if (control == tag && matches(slots_[i], word)) return true;
    if (++i == capacity_) i = 0;
  }
}

Dictionary::Slot Dictionary::makeSlot(std::string_view word) {
  Slot slot{};
  if (word.size() <= kInlineBytes) {
    slot.length = static_cast<std::uint8_t>(word.size());
    std::memcpy(slot.bytes, word.data(), word.size());
    std::memset(slot.bytes + word.size(), 0, kInlineBytes - word.size());
    return slot;
  }
  // Offsets and lengths are stored in 32 bits, so the arena must stay within that range.
  if (arena_.size() + word.size() > 0xFFFFFFFFu) throw std::length_error("dictionary text exceeds 4 GiB");
  const auto offset = static_cast<std::uint32_t>(arena_.size());
  const auto length = static_cast<std::uint32_t>(word.size());
  slot.length = kLongWord;
  std::memcpy(slot.bytes, &offset, 4);
  std::memcpy(slot.bytes + 4, &length, 4);
  std::memcpy(slot.bytes + 8, word.data(), kLongPrefix);
  // Only the tail goes to the arena: a 20-byte word keeps 7 bytes inline and appends 13.
  arena_.append(word.substr(kLongPrefix));
  return slot;
}

bool Dictionary::insertHashed(std::string_view word, std::uint64_t h) {
  if (word.empty()) {
    if (hasEmptyWord_) return false;
    hasEmptyWord_ = true;
    ++size_;
    return true;
  }
  // Growth comes before probing, since it would invalidate the index found. With 16 slots the 13th
  // word triggers it (52 > 48), and reserve(24) makes 33 slots.
  if ((size_ + 1) * 4 > capacity_ * 3) reserve(std::max<std::size_t>(size_ + 1, size_ * 2));
  const std::uint8_t tag = tagOf(h);
  std::size_t i = home(h);
  for (;;) {
    const std::uint8_t control = control_[i];
    if (control == kEmpty) break;
    if (control == tag && matches(slots_[i], word)) return false;
    if (++i == capacity_) i = 0;
  }
  // makeSlot may throw, so the slot is written before the control byte and size; a failure then
  // leaves the position marked free.
  slots_[i] = makeSlot(word);
  control_[i] = tag;
  ++size_;
  return true;
}

bool Dictionary::insert(std::string_view word) { return insertHashed(word, hash(word)); }

void Dictionary::reserve(std::size_t words) {
  const std::size_t capacity = capacityFor(words);
  if (capacity <= capacity_) return;
  // home() multiplies a 32-bit hash part by the capacity in 64 bits, so the capacity must fit in
  // 32 bits too.
  if (capacity > 0xFFFFFFFFu) throw std::length_error("dictionary of " + std::to_string(words) + " words is too large");
  // Both new arrays are allocated before any member changes, so a failed allocation here leaves
  // the set intact.
  std::unique_ptr<Slot[]> oldSlots(new Slot[capacity]);
  std::vector<std::uint8_t> oldControl(capacity, kEmpty);
  oldSlots.swap(slots_);
  oldControl.swap(control_);
  const std::size_t oldCapacity = std::exchange(capacity_, capacity);
  std::string longWord;
  for (std::size_t j = 0; j < oldCapacity; ++j) {
    if (oldControl[j] == kEmpty) continue;
    const Slot& slot = oldSlots[j];
    std::string_view text{slot.bytes, slot.length};
    if (slot.length == kLongWord) {
      std::uint32_t offset = 0, length = 0;
      std::memcpy(&offset, slot.bytes, 4);
      std::memcpy(&length, slot.bytes + 4, 4);
      longWord.assign(slot.bytes + 8, kLongPrefix);
      // The control byte keeps just 7 hash bits, so a long word must be reassembled to compute its
      // full hash again.
      longWord.append(arena_, offset, length - kLongPrefix);
      text = longWord;
    }
    const std::uint64_t h = hash(text);
    std::size_t i = home(h);
    // The stored words are distinct, so finding a free slot is enough and no comparison is needed.
    while (control_[i] != kEmpty)
      if (++i == capacity_) i = 0;
    // The slot moves unchanged because the arena isn't rewritten and its offsets stay valid.
    slots_[i] = slot;
    control_[i] = tagOf(h);
  }
}

std::size_t Dictionary::memoryBytes() const noexcept {
  return sizeof(*this) + control_.capacity() + capacity_ * sizeof(Slot) + arena_.capacity();
}

// Short words skip the load check, so the table must already be sized for the whole build.
// Duplicates are dropped here, as in insertHashed.
void Dictionary::insertPrepared(const Prepared& entry, const std::vector<std::string>& longWords) {
  if (entry.slot.length == 0) {
    insertHashed({}, entry.hash);
    return;
  }
  if (entry.slot.length == kLongWord) {
    std::uint32_t index = 0;
    std::memcpy(&index, entry.slot.bytes, 4);
    insertHashed(longWords[index], entry.hash);
    return;
  }
  const std::uint8_t tag = tagOf(entry.hash);
  std::size_t i = home(entry.hash);
  for (;;) {
    const std::uint8_t control = control_[i];
    if (control == kEmpty) break;
    // Inline slots are zero-padded, so equal words have equal slots.
    if (control == tag && std::memcmp(&slots_[i], &entry.slot, sizeof(Slot)) == 0) return;
    if (++i == capacity_) i = 0;
  }
  slots_[i] = entry.slot;
  control_[i] = tag;
  ++size_;
}

Dictionary::TableOrderBuild::TableOrderBuild(std::size_t words) : dictionary_(words), total_(words) {
  // Two extra entries: one for the last, partial stretch and one because count() writes a position
  // ahead.
  starts_.assign(dictionary_.capacity_ / kStretchSlots + 2, 0);
}

// Counting one entry ahead lets the running sum turn counts into start positions.
void Dictionary::TableOrderBuild::count(std::string_view word) { ++starts_[bucketOf(hash(word)) + 1]; }

void Dictionary::TableOrderBuild::startPlacing() {
  // Bucket counts 3 and 2, stored as 0, 3, 2, become 0, 3, 5: bucket 0 starts at 0 and bucket 1 at
  // 3.
  for (std::size_t b = 1; b < starts_.size(); ++b) starts_[b] += starts_[b - 1];
  sorted_.reset(new Prepared[total_]);
}

void Dictionary::TableOrderBuild::place(std::string_view word) {
  const std::uint64_t h = hash(word);
  // The increment moves the bucket's start to its next free entry. This stays in bounds only if
  // the words placed are the ones counted, total_ in number.
  Prepared& entry = sorted_[starts_[bucketOf(h)]++];
  entry.hash = h;
  if (word.size() <= kInlineBytes) {
    entry.slot.length = static_cast<std::uint8_t>(word.size());
    std::memcpy(entry.slot.bytes, word.data(), word.size());
    // The entries were allocated uninitialised, and insertPrepared compares whole slots, so stray
    // padding would make equal words look different.
    std::memset(entry.slot.bytes + word.size(), 0, kInlineBytes - word.size());
    return;
  }
  if (longWords_.size() >= 0xFFFFFFFFu) throw std::length_error("too many long dictionary words");
  const auto index = static_cast<std::uint32_t>(longWords_.size());
  // Long text waits in this list and enters the arena only on insertion, so duplicates take no
  // arena space.
  longWords_.emplace_back(word);
  entry.slot.length = kLongWord;
  std::memset(entry.slot.bytes, 0, kInlineBytes);
  std::memcpy(entry.slot.bytes, &index, 4);
}

Dictionary Dictionary::TableOrderBuild::finish() && {
  // Walking sorted_ in order fills the table from front to back, apart from probes that wrap
  // around.
  for (std::size_t e = 0; e < total_; ++e) dictionary_.insertPrepared(sorted_[e], longWords_);
  return std::move(dictionary_);
}

}  // namespace quill::content
