#include "game/content/FirstLists.h"

#include "game/content/DailyPuzzles.h"
#include "game/content/GetLogo.h"
#include "game/content/LanguageTable.h"

namespace quill::content {

FirstLists::FirstLists(const AssetStore& assets, std::string_view language, bool easy) : assets_(assets) {
  std::optional<std::string> current;
  if (easy) current = easyLevelListFor(language);
  else if (auto content = contentAssetsFor(language)) current = content->levelList;
  // "database/LogoListTR" -> "database/first/LogoListTR", "database/easy/..." -> "database/first/easy/...".
  const std::string prefix = "database/";
  if (current && current->rfind(prefix, 0) == 0) {
    std::string candidate = prefix + "first/" + current->substr(prefix.size());
    if (assets_.exists(candidate, AssetKind::Text)) path_ = std::move(candidate);
  }
}

void FirstLists::load() {
  if (loaded_) return;
  loaded_ = true;
  if (path_.empty()) return;
  levels_ = GetLogo::Parse(assets_, path_).logosarray;
  dailies_ = GetLogo::LoadDailyPuzzleList(levels_);
}

LogoPtr FirstLists::level(int number) {
  load();
  if (number < 1 || static_cast<std::size_t>(number) > levels_.size()) return nullptr;
  return levels_[static_cast<std::size_t>(number - 1)];
}

LogoPtr FirstLists::daily(int day, int month) {
  load();
  return findDailyPuzzle(dailies_, day, month);
}

}  // namespace quill::content
