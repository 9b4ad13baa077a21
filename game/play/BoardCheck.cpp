#include "game/play/BoardCheck.h"

#include <algorithm>
#include <map>

#include <fmt/format.h>

#include "game/content/CodePoints.h"
#include "game/play/BoardGrid.h"
#include "game/play/WordLocator.h"

namespace quill::play {

std::optional<std::string> recordProblem(const content::Logo& logo) {
  if (logo.row < 1 || logo.column < 1 || logo.row > kMaxGridSide || logo.column > kMaxGridSide)
    return fmt::format("its grid is {} x {}", logo.row, logo.column);
  if (logo.words.empty()) return std::string("it has no board words");
  if (!content::isValidUtf8(logo.generated_set)) return std::string("its grid is not valid UTF-8");
  const std::vector<std::string> cells = splitGrid(logo);
  const auto expected = static_cast<std::size_t>(logo.row) * static_cast<std::size_t>(logo.column);
  if (cells.size() != expected)
    return fmt::format("its grid has {} cells, not {} x {}", cells.size(), logo.row, logo.column);
  for (const std::string& word : logo.words)
    if (word.empty() || !content::isValidUtf8(word)) return fmt::format("the board word \"{}\" is not a word", word);
  const LocateResult located = locateWords(cells, logo.row, logo.column, logo.words);
  if (located.duplicate) return fmt::format("the board word {} is listed twice", *located.duplicate);
  if (!located.unplaced.empty()) return fmt::format("the board word {} lies nowhere on its grid", located.unplaced.front());
  return std::nullopt;
}

std::vector<std::string> unspellableWords(const content::Logo& logo) {
  std::map<std::string, int> wheel;
  if (content::isValidUtf8(logo.wheelword))
    for (std::string& letter : content::splitCodePoints(logo.wheelword)) ++wheel[letter];
  std::vector<std::string> out;
  for (const std::string& word : logo.words) {
    if (!content::isValidUtf8(word)) {
      out.push_back(word);
      continue;
    }
    std::map<std::string, int> need;
    for (std::string& letter : content::splitCodePoints(word)) ++need[letter];
    const bool spellable = std::all_of(need.begin(), need.end(), [&](const auto& n) {
      const auto have = wheel.find(n.first);
      return have != wheel.end() && have->second >= n.second;
    });
    if (!spellable) out.push_back(word);
  }
  return out;
}

}  // namespace quill::play
