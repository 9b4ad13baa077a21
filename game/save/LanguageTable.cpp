#include "game/save/LanguageTable.h"

namespace quill::save {

int languageIndex(std::string_view code) {
  for (std::size_t i = 0; i < kLanguageCodes.size(); ++i)
    if (kLanguageCodes[i] == code) return int(i);
  return -1;
}

}  // namespace quill::save
