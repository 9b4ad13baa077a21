#pragma once
// Locating the board words in the grid (`wordsIds`). A word lies on the grid as one
// horizontal or vertical run whose neighbours before and after are an edge or an empty
// position ("0"), so a run inside a longer run never matches. Start cells are scanned
// row by row, left to right; the first match wins and, at one start cell, across wins
// over down. Letters are compared as one-code-point strings, exactly (case-sensitive).
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quill::play {

// Word -> its cell indices in letter order. Sorted by word (std::map); the puzzle order
// is `Logo.words`, which callers walk when order matters.
using WordsIds = std::map<std::string, std::vector<int>, std::less<>>;

struct LocateResult {
  WordsIds wordsIds;
  // Words that were scanned and lie nowhere on the grid; they get no entry.
  std::vector<std::string> unplaced;
  // A word that was located a second time. The map cannot hold it twice, so locating
  // stops there: the words after it are neither located nor listed in `unplaced`.
  std::optional<std::string> duplicate;
};

// `cells` is `o_lettersToType` of a rows x columns grid. Throws std::invalid_argument
// when the sizes disagree or a word is not valid UTF-8.
LocateResult locateWords(const std::vector<std::string>& cells, int rows, int columns,
                         const std::vector<std::string>& words);

// The cells of one word, or none when it lies nowhere.
std::optional<std::vector<int>> locateWord(const std::vector<std::string>& cells, int rows, int columns,
                                           std::string_view word);

}  // namespace quill::play
