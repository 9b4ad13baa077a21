#pragma once
// Turns a ranked pool of board words into a level list of rising difficulty.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/levels/Language.h"
#include "tools/levels/LevelFile.h"
#include "tools/levels/Schedule.h"
#include "tools/levels/WordLists.h"

namespace quill::levels {

struct GeneratorOptions {
  Language language = Language::Turkish;
  ListKind kind = ListKind::Normal;
  int count = 0;
  int firstLevel = 1;  // generate levels firstLevel .. firstLevel + count - 1
  std::uint64_t seed = 1;
  // Levels whose words are given (in board order), from level 1 on; e.g. the tutorial's
  // RAF and FAR. Each word must be in the pool.
  std::vector<std::vector<std::u32string>> fixedLevels;
  // Records taken as they are for the first levels (a list's opening that players and play
  // scripts know); they count towards every word's uses.
  std::vector<LevelRecord> keptLevels;
  // No word on more than this share of the list's levels, nor of its daily puzzles.
  double maxShare = 0.03;
};

// Throws std::runtime_error when the pool cannot fill a level (too few words), naming it.
// The same pool and options always give the same levels.
std::vector<LevelRecord> generateLevels(const std::vector<BoardWord>& pool,
                                        const GeneratorOptions& options);

// The lesson's first level of a language: the words its registry row names.
std::vector<std::vector<std::u32string>> defaultFixedLevels(Language language);

}  // namespace quill::levels
