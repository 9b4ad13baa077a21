#pragma once
// Object id -> index. The reader looks up every reference and class layout by
// id; a node-based map would allocate for each object of every save it reads.
// Serializers number objects from 1 upwards, so ids up to `denseLimit` go to
// a plain array and only the rest (gaps, negative ids) to open addressing.
#include <cstdint>
#include <vector>

namespace quill::nrbf::detail {

class IdTable {
 public:
  explicit IdTable(std::size_t denseLimit = 0) : dense_(denseLimit + 1, kEmpty) { rehash(64); }

  // False when the id is already there.
  bool insert(std::int32_t id, std::uint32_t value) {
    if (id > 0 && static_cast<std::size_t>(id) < dense_.size()) {
      std::uint32_t& d = dense_[static_cast<std::size_t>(id)];
      if (d != kEmpty) return false;
      d = value;
      return true;
    }
    if ((used_ + 1) * 2 > slots_.size()) rehash(slots_.size() * 2);
    for (std::size_t i = slot(id);; i = (i + 1) & mask_) {
      Slot& s = slots_[i];
      if (!s.used) {
        s = {id, value, true};
        ++used_;
        return true;
      }
      if (s.id == id) return false;
    }
  }
  const std::uint32_t* find(std::int32_t id) const {
    if (id > 0 && static_cast<std::size_t>(id) < dense_.size()) {
      const std::uint32_t& d = dense_[static_cast<std::size_t>(id)];
      return d == kEmpty ? nullptr : &d;
    }
    for (std::size_t i = slot(id);; i = (i + 1) & mask_) {
      const Slot& s = slots_[i];
      if (!s.used) return nullptr;
      if (s.id == id) return &s.value;
    }
  }

 private:
  static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;  // never an index: objects are fewer
  struct Slot {
    std::int32_t id = 0;
    std::uint32_t value = 0;
    bool used = false;
  };
  std::size_t slot(std::int32_t id) const {
    // murmur3's finalizer: every bit of the id reaches the low bits.
    auto h = static_cast<std::uint32_t>(id);
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return h & mask_;
  }
  void rehash(std::size_t size) {
    std::size_t n = 64;
    while (n < size) n *= 2;
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(n, Slot{});
    mask_ = n - 1;
    used_ = 0;
    for (const Slot& s : old) {
      if (s.used) insert(s.id, s.value);
    }
  }
  std::vector<std::uint32_t> dense_;
  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
  std::size_t used_ = 0;
};

}  // namespace quill::nrbf::detail
