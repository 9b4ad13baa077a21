#include "game/play/WordLocator.h"

#include <stdexcept>

#include "game/content/CodePoints.h"
#include "game/play/BoardGrid.h"

namespace quill::play {
namespace {

void checkGrid(const std::vector<std::string>& cells, int rows, int columns) {
  if (rows < 0 || columns < 0 || cells.size() != static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns))
    throw std::invalid_argument("grid of " + std::to_string(cells.size()) + " cells does not match " +
                                std::to_string(rows) + " x " + std::to_string(columns));
}

class Grid {
 public:
  Grid(const std::vector<std::string>& cells, int rows, int columns) : cells_(cells), rows_(rows), columns_(columns) {}

  std::optional<std::vector<int>> locate(const std::vector<std::string>& letters) const {
    for (int r = 0; r < rows_; ++r)
      for (int c = 0; c < columns_; ++c) {
        if (auto across = run(letters, r, c, 0, 1)) return across;
        if (auto down = run(letters, r, c, 1, 0)) return down;
      }
    return std::nullopt;
  }

 private:
  bool empty(int r, int c) const { return at(r, c) == kNoCell; }
  const std::string& at(int r, int c) const { return cells_[static_cast<std::size_t>(r * columns_ + c)]; }
  bool inside(int r, int c) const { return r >= 0 && c >= 0 && r < rows_ && c < columns_; }

  // The word along (dr, dc) from (r, c): every letter matches and the positions just
  // before and just after the run are an edge or empty.
  std::optional<std::vector<int>> run(const std::vector<std::string>& letters, int r, int c, int dr, int dc) const {
    const int length = static_cast<int>(letters.size());
    std::vector<int> ids;
    ids.reserve(letters.size());
    for (int k = 0; k < length; ++k) {
      const int rk = r + k * dr, ck = c + k * dc;
      if (!inside(rk, ck) || at(rk, ck) != letters[static_cast<std::size_t>(k)]) return std::nullopt;
      ids.push_back(rk * columns_ + ck);
    }
    const int rb = r - dr, cb = c - dc;
    const int ra = r + length * dr, ca = c + length * dc;
    if (inside(rb, cb) && !empty(rb, cb)) return std::nullopt;
    if (inside(ra, ca) && !empty(ra, ca)) return std::nullopt;
    return ids;
  }

  const std::vector<std::string>& cells_;
  int rows_;
  int columns_;
};

}  // namespace

std::optional<std::vector<int>> locateWord(const std::vector<std::string>& cells, int rows, int columns,
                                           std::string_view word) {
  checkGrid(cells, rows, columns);
  return Grid(cells, rows, columns).locate(content::splitCodePoints(word));
}

LocateResult locateWords(const std::vector<std::string>& cells, int rows, int columns,
                         const std::vector<std::string>& words) {
  checkGrid(cells, rows, columns);
  const Grid grid(cells, rows, columns);
  LocateResult result;
  for (const std::string& word : words) {
    auto ids = grid.locate(content::splitCodePoints(word));
    if (!ids) {
      result.unplaced.push_back(word);
      continue;
    }
    if (!result.wordsIds.emplace(word, std::move(*ids)).second) {
      result.duplicate = word;
      break;
    }
  }
  return result;
}

}  // namespace quill::play
