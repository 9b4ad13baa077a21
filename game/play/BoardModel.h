#pragma once
// The board of the level in play, shared by the play units: the cell list, the tiles,
// where each board word lies, and the progress of the level. Lists are emptied, never
// replaced, when a level starts.
#include <memory>
#include <string>
#include <vector>

#include "engine/Element.h"
#include "engine/Ref.h"
#include "game/content/Logo.h"
#include "game/play/WordLocator.h"

namespace quill::play {

struct BoardModel {
  std::shared_ptr<const content::Logo> templogo;  // the puzzle being played
  std::vector<std::string> o_lettersToType;       // one entry per grid position; "0" for no cell
  std::vector<Ref<Element>> LetterButtons;        // one tile per grid position, in index order
  std::vector<Ref<Element>> ArrowLetterButtons;   // the arrow picker's tiles
  std::vector<Ref<Element>> TutorialLetterButtons;
  WordsIds wordsIds;                             // board word -> its cells in letter order
  std::vector<std::string> FoundWords;            // in the order found
  std::vector<int> hintids;                       // revealed by a hint, not yet in a found word
  std::vector<std::string> bucket_wordsList;      // this level's extra words
  float buttonwidth = -1;                         // the cell size
  int savedLevel = 0;                             // 1 when saved progress was restored
};

}  // namespace quill::play
