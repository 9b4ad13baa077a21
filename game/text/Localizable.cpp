#include "game/text/Localizable.h"

#include "game/text/StringsEN.h"
#include "game/text/StringsTR.h"

namespace quill::text {

std::string_view Localizable::getString(std::string_view key, std::string_view language) {
  return language == "tr" ? StringsTR::getString(key) : StringsEN::getString(key);
}

std::optional<std::string_view> Localizable::find(std::string_view key, std::string_view language) {
  if (language != "tr") {
    if (auto text = StringsEN::find(key)) return text;
  }
  return StringsTR::find(key);
}

}  // namespace quill::text
