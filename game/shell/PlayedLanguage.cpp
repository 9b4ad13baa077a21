#include "game/shell/PlayedLanguage.h"

#include <exception>
#include <string>

#include "engine/Log.h"
#include "game/save/LanguageTable.h"
#include "game/save/SaveManager.h"
#include "game/text/Languages.h"

namespace quill::shell {

content::StartupContent loadPlayedContent(const AssetStore& assets, std::int64_t databaseEasySetting,
                                          save::SaveManager& save) {
  const std::string stored = save.storedLanguage();
  const std::string played = save.getUserLanguage();
  const std::string_view turkish = save::kLanguageCodes[0];
  if (played != stored)
    log::warning("the saved language \"{}\" is not in the language table; the game plays Turkish", stored);
  if (played == turkish) return content::loadStartupContent(assets, databaseEasySetting, turkish);
  if (!text::Languages::find(played)) {
    log::warning("the saved language \"{}\" is not one the game plays; the game plays Turkish", played);
    save.playLanguageInstead(turkish);
    return content::loadStartupContent(assets, databaseEasySetting, turkish);
  }
  try {
    return content::loadStartupContent(assets, databaseEasySetting, played);
  } catch (const std::exception& e) {
    log::warning("the content of the saved language \"{}\" cannot be loaded ({}); the game plays Turkish", played,
                 e.what());
  }
  save.playLanguageInstead(turkish);
  return content::loadStartupContent(assets, databaseEasySetting, turkish);
}

}  // namespace quill::shell
