#include "tools/levels/Schedule.h"

#include <algorithm>
#include <cmath>

#include "tools/levels/Random.h"

namespace quill::levels {
namespace {

Stage tutorialStage() {
  Stage s;
  s.rankCap = kCommonRank;
  s.tutorial = true;
  return s;
}

// Words a wheel of that size carries: a range to aim at and the fewest accepted.
void wordsFor(Stage& s, int wheel, bool easy) {
  static constexpr int kLow[8] = {0, 0, 0, 2, 3, 4, 6, 10};
  static constexpr int kHigh[8] = {0, 0, 0, 3, 4, 6, 9, 13};
  s.targetLow = kLow[wheel];
  s.targetHigh = easy ? std::min(kHigh[wheel], 9) : kHigh[wheel];
  s.minWords = std::max(2, s.targetLow - 2);
  s.maxWords = s.targetHigh;
}

}  // namespace

int rankCapFor(ListKind kind, int level, int poolSize) {
  if (level <= kCommonLevels) return kCommonRank;
  // From the common words to the whole pool by level `full`, geometrically, so each level
  // lets in a few more words than the one before.
  const double full = kind == ListKind::Normal ? 1000.0 : 1000.0;
  double t = std::min(1.0, (level - kCommonLevels) / (full - kCommonLevels));
  double cap = kCommonRank * std::pow(std::max(1.0, static_cast<double>(poolSize) / kCommonRank), t);
  return t >= 1.0 ? kAnyRank : static_cast<int>(cap);
}

Stage stageFor(ListKind kind, int level, std::uint64_t levelSeed, int poolSize) {
  if (level <= 2) return tutorialStage();
  Rng rng(levelSeed);
  const bool easy = kind == ListKind::Easy;
  // The mean wheel size: 3 letters at the start, 7 (6 for the easy list) by level `top`.
  const double top = easy ? 900.0 : 650.0;
  const double span = easy ? 3.0 : 4.0;
  double mean = 3.0 + span * std::pow(std::min(1.0, (level - 1) / top), 0.6);
  int wheel = static_cast<int>(std::floor(mean));
  if (rng.unit() < mean - wheel) ++wheel;
  wheel = std::clamp(wheel, 3, 7);
  Stage s;
  s.minWheel = s.maxWheel = wheel;
  wordsFor(s, wheel, easy);
  s.rankCap = rankCapFor(kind, level, poolSize);
  // Daily puzzles come from levels above 500 with 12 words or more: from level 400 on a
  // growing share of seven-letter levels (half from level 600) aims at 12 to 15 words.
  double largeShare = std::clamp((level - 400) / 400.0, 0.0, 0.5);
  if (!easy && wheel == 7 && rng.unit() < largeShare) {
    s.targetLow = 12;
    s.targetHigh = 15;
    s.minWords = 8;
    s.maxWords = 15;
  }
  // The easy list keeps a daily puzzle for every day of the year: 9 levels in 20 above 500
  // aim at exactly 12 words.
  if (easy && level > 500 && level % 20 < 9) {
    s.minWheel = s.maxWheel = std::max(wheel, 6);
    s.targetLow = s.targetHigh = 12;
    s.minWords = 8;
    s.maxWords = 12;
  }
  return s;
}

}  // namespace quill::levels
