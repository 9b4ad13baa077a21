#include "game/content/EarlierLists.h"

#include "game/content/DailyPuzzles.h"
#include "game/content/GetLogo.h"
#include "game/content/LanguageTable.h"

namespace quill::content {

EarlierLists::EarlierLists(const AssetStore& assets, std::string_view language, bool easy) : assets_(assets) {
  std::optional<std::string> current;
  if (easy) current = easyLevelListFor(language);
  else if (auto content = contentAssetsFor(language)) current = content->levelList;
  // "database/LogoListTR" -> "database/first/LogoListTR", "database/easy/..." -> "database/second/easy/...".
  const std::string prefix = "database/";
  if (!current || current->rfind(prefix, 0) != 0) return;
  static constexpr std::array<const char*, kGenerations> kFolders{"first/", "second/"};
  for (std::size_t g = 0; g < lists_.size(); ++g) {
    std::string candidate = prefix + kFolders[g] + current->substr(prefix.size());
    if (assets_.exists(candidate, AssetKind::Text)) lists_[g].path = std::move(candidate);
  }
}

EarlierLists::Lists* EarlierLists::load(int generation) {
  if (generation < 1 || generation > kGenerations) return nullptr;
  Lists& lists = lists_[static_cast<std::size_t>(generation - 1)];
  if (lists.path.empty()) return nullptr;
  if (!lists.loaded) {
    lists.loaded = true;
    lists.levels = GetLogo::Parse(assets_, lists.path).logosarray;
    lists.dailies = GetLogo::LoadDailyPuzzleList(lists.levels);
  }
  return &lists;
}

LogoPtr EarlierLists::level(int generation, int number) {
  Lists* lists = load(generation);
  if (!lists || number < 1 || static_cast<std::size_t>(number) > lists->levels.size()) return nullptr;
  return lists->levels[static_cast<std::size_t>(number - 1)];
}

LogoPtr EarlierLists::daily(int generation, int day, int month) {
  Lists* lists = load(generation);
  return lists ? findDailyPuzzle(lists->dailies, day, month) : nullptr;
}

}  // namespace quill::content
