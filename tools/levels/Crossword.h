#pragma once
// Lays words out as a compact, connected crossword: words cross only at right angles, no
// two words run side by side, and every maximal run of two or more letters is one of the
// placed words, so the game's locating scan finds each word exactly where it was put.
#include <optional>
#include <string>
#include <vector>

#include "tools/levels/Random.h"

namespace quill::levels {

inline constexpr int kMaxRows = 12;
inline constexpr int kMaxColumns = 10;
inline constexpr char32_t kNoCell = U'0';

struct Placement {
  std::size_t word = 0;  // index into the words given to the builder
  int row = 0;
  int column = 0;
  bool across = true;
};

struct Crossword {
  int rows = 0;
  int columns = 0;
  std::u32string cells;  // rows × columns, kNoCell where there is no cell
  std::vector<Placement> placements;
  int crossings = 0;
};

struct LayoutRequest {
  // Candidates in order of preference; words[0] is always placed first.
  std::vector<std::u32string> words;
  int targetWords = 0;  // stop once this many are placed
  int attempts = 12;
  int maxRows = kMaxRows;
  int maxColumns = kMaxColumns;
};

// The best of several randomised greedy attempts (most words up to the target, then most
// crossings, then the smallest and squarest grid); nullopt only for an empty request.
std::optional<Crossword> layOut(const LayoutRequest& request, Rng& rng);

// Every maximal horizontal or vertical run of two or more letters, as text.
std::vector<std::u32string> letterRuns(const std::u32string& cells, int rows, int columns);

}  // namespace quill::levels
