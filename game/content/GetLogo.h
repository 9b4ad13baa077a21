#pragma once
// `GetLogo`: the root of a level list file ({"logosarray": [level objects]}) and the
// stateless loaders of the level lists and the daily puzzles.
#include <string_view>

#include "engine/Assets.h"
#include "game/content/Logo.h"

namespace quill::content {

struct GetLogo {
  LogoList logosarray;  // in play order: the first record is level 1

  // Parses a level list asset. Keys other than the six record keys are ignored and a
  // missing key leaves its field empty. Throws AssetError when the asset is missing and
  // ContentError (naming the asset) when it is malformed or a value has the wrong type.
  static GetLogo Parse(const AssetStore& assets, std::string_view assetPath);

  // The normal level list of `language` in file order; empty for a code without content.
  static LogoList LoadLogoList(const AssetStore& assets, std::string_view language);

  // The easy level list of `language` (its row names one); empty for every other code.
  static LogoList LoadLogoListEasy(const AssetStore& assets, std::string_view language);

  // Daily puzzles derived from `LogoListForSelectedLanguage`: walking it in order, each
  // record with level > 500 and at least 12 words, up to 366 of them, becomes a copy
  // whose `level` is the date number of the next day of 2020 (see dailyDateNumber) and
  // whose `words` is the original's list object.
  static LogoList LoadDailyPuzzleList(const LogoList& LogoListForSelectedLanguage);
};

}  // namespace quill::content
