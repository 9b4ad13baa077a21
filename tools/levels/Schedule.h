#pragma once
// How hard each level is: wheel size, number of board words and how rare a word may be.
// Each rises smoothly with the level: the mean wheel size and the rarity cap follow smooth
// curves, and a level draws its wheel between the two sizes around the mean.
#include <cstdint>

namespace quill::levels {

enum class ListKind { Normal, Easy };

inline constexpr int kAnyRank = 1 << 30;  // a rank cap that lets every pool word in
// The first levels take only the language's most common words: pool ranks below this.
inline constexpr int kCommonRank = 2000;
inline constexpr int kCommonLevels = 100;

struct Stage {
  int minWheel = 3;
  int maxWheel = 3;
  int minWords = 2;  // a layout with fewer is rejected
  int maxWords = 2;
  int targetLow = 2;  // the level aims at a count drawn from [targetLow, targetHigh]
  int targetHigh = 2;
  int rankCap = 1000;  // only the rankCap most common pool words may be used
  bool tutorial = false;  // exactly two words of three or more letters
};

// `poolSize`: how many words the pool has, the rarity cap's end point.
Stage stageFor(ListKind kind, int level, std::uint64_t levelSeed, int poolSize);

// The rarity cap alone: kCommonRank up to kCommonLevels, then rising geometrically to the
// whole pool by the list's late levels.
int rankCapFor(ListKind kind, int level, int poolSize);

}  // namespace quill::levels
