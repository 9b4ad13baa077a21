#pragma once
// What changed between two frames' draw lists, for a backend that redraws only that. Each
// command gets a key (its whole look: picture, place, size, tint, text, vertices) and a box
// (the pixels it can touch, which the backend knows). Commands of the new list are matched
// to the old one's in order: the common beginning and end, and in between one to one when
// both have the same number of commands. Outside the boxes of the commands that differ
// (old and new place), both lists cover every pixel with the same commands in the same
// order, so those pixels need no drawing.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/graphics/DrawList.h"

namespace quill::gfx {

// A rectangle of whole pixels, [x0, x1) × [y0, y1).
struct Box {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
  friend bool operator==(const Box&, const Box&) = default;
};
Box unite(const Box& a, const Box& b);
Box intersect(const Box& a, const Box& b);
inline bool overlaps(const Box& a, const Box& b) { return !intersect(a, b).empty(); }
inline bool contains(const Box& outer, const Box& inner) {
  return inner.empty() || (inner.x0 >= outer.x0 && inner.y0 >= outer.y0 && inner.x1 <= outer.x1 && inner.y1 <= outer.y1);
}

// A few boxes whose union holds every pixel added. Overlapping boxes are merged; past
// kMaxBoxes the two whose union wastes least become one. No allocation once reserved.
class Region {
 public:
  static constexpr std::size_t kMaxBoxes = 12;
  Region() { boxes_.reserve(kMaxBoxes + 1); }
  void clear() { boxes_.clear(); }
  void add(const Box& box);
  void add(const Region& other);
  // Everything outside `bounds` dropped.
  void clip(const Box& bounds);
  bool empty() const { return boxes_.empty(); }
  bool overlaps(const Box& box) const;
  // Whether one of the boxes holds `box` whole (a box spread over several counts as not).
  bool holds(const Box& box) const;
  long long area() const;
  const std::vector<Box>& boxes() const { return boxes_; }

 private:
  std::vector<Box> boxes_;
};

// The look of command `index` of `list` as one number: equal keys draw the same pixels.
std::uint64_t commandKey(const DrawList& list, std::size_t index);

enum class Match : std::uint8_t { New, Same, Changed };

// For each new command: the old command it continues (-1 for none) and whether it is the
// same. `oldUsed` tells which old commands were matched.
void matchCommands(std::span<const std::uint64_t> before, std::span<const std::uint64_t> after, std::vector<int>& previous,
                   std::vector<Match>& kind, std::vector<std::uint8_t>& oldUsed);

}  // namespace quill::gfx
