#include "game/progress/LevelRewards.h"

#include <fmt/format.h>

#include "game/progress/CityList.h"

namespace quill::progress {

namespace {

// Non-negative remainder (a level is never below 1; this keeps a stray 0 sane).
int mod(int a, int m) {
  const int r = a % m;
  return r < 0 ? r + m : r;
}

std::string label(int count, int period) { return fmt::format("{} / {}", count, period); }

BarStep band(int count, int period, bool full) {
  BarStep s;
  s.full = full;
  if (full) {
    s.fromFill = static_cast<float>(period - 1) / static_cast<float>(period);
    s.fromLabel = label(period - 1, period);
    s.toFill = 1;
    s.toLabel = label(period, period);
    return s;
  }
  s.fromFill = static_cast<float>(count - 1) / static_cast<float>(period);
  s.fromLabel = label(count - 1, period);
  s.toFill = static_cast<float>(count) / static_cast<float>(period);
  s.toLabel = label(count, period);
  return s;
}

}  // namespace

BarStep coinBar(int c, int period) {
  if (period < 1) period = 1;
  const int count = mod(c, period);
  return band(count, period, count == 0);
}

BarStep cityBar(int c) {
  if (c <= 5) return band(mod(c, 5), 5, mod(c, 5) == 0);
  if (c <= 2615) return band(mod(c - 5, 10), 10, mod(c - 5, 10) == 0);
  if (c <= 5865) return band(mod(c - 2615, 50), 50, mod(c - 2615, 50) == 0);
  return band(mod(c - 5865, 100), 100, mod(c - 5865, 100) == 0);
}

int cityStep(int c) {
  if (c <= 2615) return 10;
  if (c <= 5865) return 50;
  return 100;
}

NextCity nextCity(int c) {
  if (c <= 5) return {"city/thumb/bali2", "BALI", "city/bali2"};
  // Past the table's last row the lookup stays on that row.
  const int next = c + cityStep(c);
  const std::string picture(CityList::getCityImage(next));
  return {"city/thumb/" + picture, std::string(CityList::getCityName(next)), "city/" + picture};
}

}  // namespace quill::progress
