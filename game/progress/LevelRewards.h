#pragma once
// The rules of the level-complete panel's two bars: the coin bar fills every `period` levels
// (10; and pays), the city bar fills on the last level of each background picture (10, 50 or
// 100 levels) and shows the next picture and city beside it.
#include <string>

namespace quill::progress {

// One bar's move for a completed level c: from the start fill and label to the end ones.
struct BarStep {
  float fromFill = 0;
  std::string fromLabel;
  float toFill = 0;
  std::string toLabel;
  bool full = false;  // the bar fills: its reward is paid
};

BarStep coinBar(int c, int period);
BarStep cityBar(int c);

// How many levels a background picture lasts after level c: 10, 50 or 100.
int cityStep(int c);

// The picture and city the city bar leads to after completed level c.
struct NextCity {
  std::string thumbnail;  // "city/thumb/…"
  std::string name;
  std::string background;  // "city/…": what the background becomes when the bar fills
};
NextCity nextCity(int c);

}  // namespace quill::progress
