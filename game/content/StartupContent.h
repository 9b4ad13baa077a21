#pragma once
// The three content collections the page controller loads once, at its first run, after
// the player's language is known. They are not reloaded while the app runs.
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/Assets.h"
#include <memory>

#include "game/content/Dictionary.h"
#include "game/content/EarlierLists.h"
#include "game/content/Logo.h"
#include "game/content/MeaningBook.h"

namespace quill::content {

struct StartupContent {
  std::int32_t DatabaseEasyValue = 0;                     // 1 chose the easy list
  LogoList LogoListForSelectedLanguage;                   // the level list in use
  LogoList DailyPuzzleListForSelectedLanguage;            // derived from the list in use
  std::optional<Dictionary> WordListForSelectedLanguage;  // none for a code without content
  std::int32_t totallevel = 0;                            // records in the level list
  std::shared_ptr<EarlierLists> earlierLists;             // for rows saved on earlier lists
  std::shared_ptr<const MeaningBook> meanings;            // none for a language without one
};

// The remote "database_easy" setting is a 64-bit integer; the switch keeps its low 32 bits.
std::int32_t databaseEasyValueFrom(std::int64_t remoteSetting);

// Easy list when the switch is 1, normal list otherwise; daily puzzles from that list;
// the dictionary of `language`. Throws what the loaders throw for defective content.
StartupContent loadStartupContent(const AssetStore& assets, std::int64_t databaseEasySetting, std::string_view language);

}  // namespace quill::content
