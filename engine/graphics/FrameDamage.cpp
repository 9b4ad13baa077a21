#include "engine/graphics/FrameDamage.h"

#include <xxhash.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace quill::gfx {

Box unite(const Box& a, const Box& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

Box intersect(const Box& a, const Box& b) {
  const Box r{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
  return r.empty() ? Box{} : r;
}

void Region::add(const Box& box) {
  if (box.empty()) return;
  Box grown = box;
  // Swallow every box it overlaps, until it overlaps none.
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
      if (!gfx::overlaps(boxes_[i], grown)) continue;
      grown = unite(grown, boxes_[i]);
      boxes_[i] = boxes_.back();
      boxes_.pop_back();
      merged = true;
      break;
    }
  }
  boxes_.push_back(grown);
  if (boxes_.size() <= kMaxBoxes) return;
  std::size_t bestA = 0, bestB = 1;
  long long bestWaste = std::numeric_limits<long long>::max();
  for (std::size_t a = 0; a < boxes_.size(); ++a)
    for (std::size_t b = a + 1; b < boxes_.size(); ++b) {
      const long long waste = unite(boxes_[a], boxes_[b]).area() - boxes_[a].area() - boxes_[b].area();
      if (waste < bestWaste) bestWaste = waste, bestA = a, bestB = b;
    }
  const Box joined = unite(boxes_[bestA], boxes_[bestB]);
  boxes_[bestB] = boxes_.back();
  boxes_.pop_back();
  boxes_[bestA] = boxes_.back();
  boxes_.pop_back();
  add(joined);
}

void Region::add(const Region& other) {
  for (const Box& b : other.boxes_) add(b);
}

void Region::clip(const Box& bounds) {
  std::size_t kept = 0;
  for (const Box& b : boxes_)
    if (const Box c = intersect(b, bounds); !c.empty()) boxes_[kept++] = c;
  boxes_.resize(kept);
}

bool Region::overlaps(const Box& box) const {
  return std::any_of(boxes_.begin(), boxes_.end(), [&](const Box& b) { return gfx::overlaps(b, box); });
}

bool Region::holds(const Box& box) const {
  return std::any_of(boxes_.begin(), boxes_.end(), [&](const Box& b) { return contains(b, box); });
}

long long Region::area() const {
  long long total = 0;
  for (const Box& b : boxes_) total += b.area();
  return total;
}

namespace {

// Fields into a small buffer, hashed once.
class KeyBuilder {
 public:
  template <typename T>
  KeyBuilder& put(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    if (size_ + sizeof(T) > sizeof(bytes_)) flush();
    std::memcpy(bytes_ + size_, &value, sizeof(T));
    size_ += sizeof(T);
    return *this;
  }
  KeyBuilder& put(std::span<const unsigned char> bytes) {
    flush();
    seed_ = XXH3_64bits_withSeed(bytes.data(), bytes.size(), seed_);
    return *this;
  }
  std::uint64_t done() {
    flush();
    return seed_;
  }

 private:
  void flush() {
    if (size_ == 0) return;
    seed_ = XXH3_64bits_withSeed(bytes_, size_, seed_);
    size_ = 0;
  }
  unsigned char bytes_[96];
  std::size_t size_ = 0;
  std::uint64_t seed_ = 0x51u;
};

void putPicture(KeyBuilder& key, const DrawList& list, int picture) {
  key.put(picture >= 0);
  if (picture < 0) return;
  const PictureRef& p = list.pictures()[static_cast<std::size_t>(picture)];
  key.put(p.aspect).put(std::span(reinterpret_cast<const unsigned char*>(p.name.data()), p.name.size()));
}

}  // namespace

std::uint64_t commandKey(const DrawList& list, std::size_t index) {
  const DrawList::Command& c = list.commands()[index];
  KeyBuilder key;
  key.put(c.kind);
  switch (c.kind) {
    case DrawList::Command::Kind::Sprite: {
      const Sprite& s = list.sprites()[c.first];
      key.put(s.x).put(s.y).put(s.width).put(s.height).put(s.u0).put(s.v0).put(s.u1).put(s.v1).put(s.tint).put(s.angle);
      putPicture(key, list, s.picture);
      break;
    }
    case DrawList::Command::Kind::Text: {
      const TextBox& t = list.texts()[c.first];
      key.put(t.text ? t.text->serial : 0).put(t.colour).put(t.alignment).put(t.x).put(t.y).put(t.width).put(t.height);
      key.put(t.scaleX).put(t.scaleY);
      break;
    }
    case DrawList::Command::Kind::Mesh: {
      const Vertex* v = list.vertices().data() + c.first;
      static_assert(sizeof(Vertex) == 20, "vertices hash as their bytes");
      key.put(c.count).put(std::span(reinterpret_cast<const unsigned char*>(v), sizeof(Vertex) * c.count));
      putPicture(key, list, c.picture);
      break;
    }
  }
  return key.done();
}

void matchCommands(std::span<const std::uint64_t> before, std::span<const std::uint64_t> after, std::vector<int>& previous,
                   std::vector<Match>& kind, std::vector<std::uint8_t>& oldUsed) {
  const std::size_t n = after.size(), m = before.size();
  previous.assign(n, -1);
  kind.assign(n, Match::New);
  oldUsed.assign(m, 0);
  std::size_t head = 0;
  while (head < n && head < m && after[head] == before[head]) ++head;
  std::size_t tail = 0;
  while (tail < n - head && tail < m - head && after[n - 1 - tail] == before[m - 1 - tail]) ++tail;
  auto pair = [&](std::size_t i, std::size_t j) {
    previous[i] = static_cast<int>(j);
    kind[i] = after[i] == before[j] ? Match::Same : Match::Changed;
    oldUsed[j] = 1;
  };
  for (std::size_t i = 0; i < head; ++i) pair(i, i);
  for (std::size_t t = 0; t < tail; ++t) pair(n - 1 - t, m - 1 - t);
  // In between: one to one when the counts agree (things that moved or changed look).
  if (n - head - tail == m - head - tail)
    for (std::size_t i = head; i < n - tail; ++i) pair(i, i);
}

}  // namespace quill::gfx
