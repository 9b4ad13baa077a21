#include "game/content/StartupContent.h"

#include "game/content/GetLogo.h"
#include "game/content/WordList.h"

namespace quill::content {

std::int32_t databaseEasyValueFrom(std::int64_t remoteSetting) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(remoteSetting) & 0xFFFFFFFFu));
}

StartupContent loadStartupContent(const AssetStore& assets, std::int64_t databaseEasySetting, std::string_view language) {
  StartupContent out;
  out.DatabaseEasyValue = databaseEasyValueFrom(databaseEasySetting);
  out.LogoListForSelectedLanguage = out.DatabaseEasyValue == 1 ? GetLogo::LoadLogoListEasy(assets, language)
                                                               : GetLogo::LoadLogoList(assets, language);
  out.DailyPuzzleListForSelectedLanguage = GetLogo::LoadDailyPuzzleList(out.LogoListForSelectedLanguage);
  out.WordListForSelectedLanguage = WordList::LoadWordList(assets, language);
  out.totallevel = static_cast<std::int32_t>(out.LogoListForSelectedLanguage.size());
  out.earlierLists = std::make_shared<EarlierLists>(assets, language, out.DatabaseEasyValue == 1);
  if (auto book = MeaningBook::Load(assets, language)) out.meanings = std::make_shared<const MeaningBook>(std::move(*book));
  return out;
}

}  // namespace quill::content
