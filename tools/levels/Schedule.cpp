#include "tools/levels/Schedule.h"

#include "tools/levels/Random.h"

namespace quill::levels {
namespace {

Stage make(int minWheel, int maxWheel, int minWords, int maxWords, int targetLow, int targetHigh,
           int rankCap) {
  Stage s;
  s.minWheel = minWheel;
  s.maxWheel = maxWheel;
  s.minWords = minWords;
  s.maxWords = maxWords;
  s.targetLow = targetLow;
  s.targetHigh = targetHigh;
  s.rankCap = rankCap;
  return s;
}

Stage tutorialStage() {
  Stage s = make(3, 3, 2, 2, 2, 2, 2500);
  s.tutorial = true;
  return s;
}

}  // namespace

Stage stageFor(ListKind kind, int level, std::uint64_t levelSeed) {
  if (level <= 2) return tutorialStage();
  Rng rng(levelSeed);
  bool large = rng.below(2) == 0;  // from level 500 on, half the levels aim at 12+ words
  if (kind == ListKind::Normal) {
    if (level <= 10) return make(3, 3, 2, 3, 2, 3, 2500);
    if (level <= 30) return make(4, 4, 2, 4, 3, 4, 2500);
    if (level <= 80) return make(5, 5, 3, 6, 4, 6, 3000);
    if (level <= 200) return make(5, 6, 4, 8, 5, 8, 4000);
    if (level <= 500) return make(6, 7, 6, 11, 7, 11, 5500);
    return large ? make(7, 7, 8, 15, 12, 15, kAnyRank) : make(6, 7, 8, 11, 8, 11, kAnyRank);
  }
  if (level <= 20) return make(3, 3, 2, 3, 2, 3, 2500);
  if (level <= 100) return make(4, 4, 2, 4, 2, 4, 2500);
  if (level <= 300) return make(4, 5, 3, 5, 3, 5, 3000);
  if (level <= 500) return make(5, 6, 4, 7, 4, 7, 4000);
  // The easy list keeps a daily puzzle for every day of the year: 9 levels in 20 above 500
  // aim at exactly 12 words (the least a daily puzzle has) with common words only; the
  // others stay at 5 or 6 letters and under 10 words.
  return level % 20 < 9 ? make(6, 7, 8, 12, 12, 12, 5000) : make(5, 6, 5, 9, 6, 9, 5000);
}

}  // namespace quill::levels
