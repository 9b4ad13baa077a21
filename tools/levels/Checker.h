#pragma once
// Finds every defect of a level list that would make a level unplayable or break a rule
// of the content (see LevelRecord for the format).
#include <string>
#include <unordered_map>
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
  // Words that are no words (names, abbreviations) -> why: neither on a board nor in the
  // dictionary.
  const std::unordered_map<std::string, std::string>* leftOut = nullptr;
  // Pool ranks (0 = most common): a word of the first levels (kCommonLevels) beyond the
  // common ranks (kCommonRank) is a defect, unless the tutorial names it.
  const std::unordered_map<std::string, int>* ranks = nullptr;
  // The words the tutorial's texts name, in board order, for levels 1, 2, ...: those levels
  // must have exactly them.
  const std::vector<std::vector<std::string>>* fixedLevels = nullptr;
  // Limits on the measures of variety; a list that crosses one has a defect. 0: no limit.
  double maxShare = 0;         // of the levels, and of the daily puzzles, one word may be on
  std::size_t minWords = 0;    // distinct board words
};

// How varied a list is. Shares count the levels a word is on.
struct VarietyMeasures {
  std::string topWord;
  std::size_t topLevels = 0;
  double topShare = 0;
  std::size_t distinctWords = 0;
  std::size_t distinctWheels = 0;  // distinct sets of wheel letters
};

struct CheckReport {
  std::vector<Defect> defects;
  std::size_t dailyPuzzles = 0;  // what the game derives from the list
  VarietyMeasures levels;
  VarietyMeasures dailies;
  std::size_t uncommonEarlyWords = 0;  // board words of the first levels beyond the common ranks
  std::size_t fixedUncommonWords = 0;  // of those the tutorial names, not counted above
};

CheckReport checkLevels(const std::vector<LevelRecord>& levels, const CheckOptions& options);

// The number of daily puzzles the game derives from the list.
std::size_t countDailyPuzzles(const std::vector<LevelRecord>& levels);

}  // namespace quill::levels
