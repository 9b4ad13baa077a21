#pragma once
// The level lists as the game first shipped them ("database/first/..."). A save made on
// them keeps its unfinished levels and daily puzzles on these records, so the saved words
// are still that level's words; everything else plays the current lists. Loaded at the
// first look-up only: most players never need them.
#include <memory>
#include <string>
#include <string_view>

#include "engine/Assets.h"
#include "game/content/Logo.h"

namespace quill::content {

class FirstLists {
 public:
  // `easy`: the easy list was in use (the remote switch), as for the current lists.
  FirstLists(const AssetStore& assets, std::string_view language, bool easy);

  // Level `number` (1-based) and the daily puzzle of a day; null when the first lists have
  // none (a language without them, a number beyond them). Throws what the loaders throw
  // for a defective asset.
  LogoPtr level(int number);
  LogoPtr daily(int day, int month);

 private:
  void load();
  AssetStore assets_;
  std::string path_;  // empty: no first list for this language
  bool loaded_ = false;
  LogoList levels_, dailies_;
};

}  // namespace quill::content
