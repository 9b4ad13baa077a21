#pragma once
// Finds every defect of a level list that would make a level unplayable or break a rule
// of the content (see LevelRecord for the format).
#include <string>
#include <unordered_set>
#include <vector>

#include "tools/levels/Blocklist.h"
#include "tools/levels/LevelFile.h"

namespace quill::levels {

struct Defect {
  int level = 0;  // 1-based position of the record in the list
  std::string message;
};

struct CheckOptions {
  int firstLevel = 1;  // the level number of the first record, to check part of a list
  const std::unordered_set<std::string>* dictionary = nullptr;  // board words must be in it
  const Blocklist* blocklist = nullptr;                          // never on a board
};

struct CheckReport {
  std::vector<Defect> defects;
  std::size_t dailyPuzzles = 0;  // what the game derives from the list
};

CheckReport checkLevels(const std::vector<LevelRecord>& levels, const CheckOptions& options);

// The number of daily puzzles the game derives from the list.
std::size_t countDailyPuzzles(const std::vector<LevelRecord>& levels);

}  // namespace quill::levels
