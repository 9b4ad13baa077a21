#pragma once
// The cell list of a board (`o_lettersToType`): one entry per grid position in index
// order (row r, column c at r x column + c), the cell's letter as a one-code-point string
// or "0" for a position without a cell.
#include <string>
#include <vector>

#include "game/content/Logo.h"

namespace quill::play {

inline constexpr const char* kNoCell = "0";

// One entry per code point of `logo.generated_set`. Throws std::invalid_argument when
// the grid text is not valid UTF-8.
std::vector<std::string> splitGrid(const content::Logo& logo);

}  // namespace quill::play
