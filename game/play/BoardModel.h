#pragma once
// The board of the level in play, shared by the play units: the cell list, the tiles,
// where each board word lies, and the progress of the level. Lists are emptied, never
// replaced, when a level starts.
#include <cstdint>
#include <memory>
#include <string_view>
#include <string>
#include <vector>

#include "engine/Element.h"
#include "engine/Ref.h"
#include "game/content/Logo.h"
#include "game/play/WordLocator.h"

namespace quill::input {
class LetterClass;
}

namespace quill::play {

struct BoardModel {
  std::shared_ptr<const content::Logo> templogo;  // the puzzle being played
  bool onEarlierList = false;  // templogo is an earlier list's record (a row saved on it)
  std::vector<std::string> o_lettersToType;       // one entry per grid position; "0" for no cell
  std::vector<Ref<input::LetterClass>> LetterButtons;  // one tile per grid position, in index order
  std::vector<Ref<input::LetterClass>> ArrowLetterButtons;  // the arrow picker's tiles
  std::vector<Ref<input::LetterClass>> TutorialLetterButtons;
  WordsIds wordsIds;                             // board word -> its cells in letter order
  std::vector<std::string> FoundWords;            // in the order found
  std::vector<int> hintids;                       // revealed by a hint, not yet in a found word
  std::vector<std::string> bucket_wordsList;      // this level's extra words
  float buttonwidth = -1;                         // the cell size
  int savedLevel = 0;                             // 1 when saved progress was restored

  // Counts level starts. A routine begun for one level (board build, save, flight
  // follow-up) stops when a later level has started.
  std::uint64_t levelSerial = 0;
  bool wordsLocated = false;  // wordsIds is built for this level
  bool completed = false;     // the level completed; nothing more is judged

  bool isBoardWord(std::string_view word) const { return wordsIds.find(word) != wordsIds.end(); }
  bool isFound(std::string_view word) const {
    for (const auto& w : FoundWords)
      if (w == word) return true;
    return false;
  }
  std::size_t wordCount() const { return templogo ? templogo->words.size() : 0; }
  bool full() const { return templogo && FoundWords.size() >= templogo->words.size(); }
};

}  // namespace quill::play
