#pragma once
// How hard each level is: wheel size, number of board words and how rare a word may be.
#include <cstdint>

namespace quill::levels {

enum class ListKind { Normal, Easy };

inline constexpr int kAnyRank = 1 << 30;  // a rank cap that lets every pool word in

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

Stage stageFor(ListKind kind, int level, std::uint64_t levelSeed);

}  // namespace quill::levels
