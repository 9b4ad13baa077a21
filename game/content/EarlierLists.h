#pragma once
// The level lists the game shipped before its current ones, for saves made on them: a saved
// unfinished level or daily puzzle keeps the record it was saved on, so its words are still
// that level's words; everything else plays the current lists.
//   generation 1  "database/first/...": the lists as first shipped, whole
//   generation 2  "database/second/...": the lists of the first regeneration, where they
//                 differ from the current ones (a language without one there plays the
//                 current list, which is the same)
// Each is loaded at its first look-up only: most players never need them.
#include <array>
#include <string>
#include <string_view>

#include "engine/Assets.h"
#include "game/content/Logo.h"

namespace quill::content {

class EarlierLists {
 public:
  static constexpr int kGenerations = 2;  // generations 1 .. kGenerations are kept

  // `easy`: the easy list is in use (the remote switch), as for the current lists.
  EarlierLists(const AssetStore& assets, std::string_view language, bool easy);

  // Level `number` (1-based) and the daily puzzle of a day on the lists of `generation`;
  // null when that generation has no list for the language (its list is the current one) or
  // the number lies beyond it. Throws what the loaders throw for a defective asset.
  LogoPtr level(int generation, int number);
  LogoPtr daily(int generation, int day, int month);

 private:
  struct Lists {
    std::string path;  // empty: none for this language
    bool loaded = false;
    LogoList levels, dailies;
  };
  Lists* load(int generation);
  AssetStore assets_;
  std::array<Lists, kGenerations> lists_;
};

}  // namespace quill::content
