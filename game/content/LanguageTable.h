#pragma once
// Which content assets a language code reads. 33 codes have content; "ky" reads the AZ
// assets and "sr" the HR assets, while "az" and "hr" themselves have no entry.
#include <optional>
#include <string>
#include <string_view>

namespace quill::content {

struct ContentAssets {
  std::string levelList;   // "database/LogoListXX"
  std::string dictionary;  // "wordlists/xx"
};

// Asset paths (without extension) for `language`; none for a code without content.
std::optional<ContentAssets> contentAssetsFor(std::string_view language);

// The easy level list: "database/easy/LogoListEN" for "en", "database/easy/LogoListTR"
// for "tr", none for every other code.
std::optional<std::string> easyLevelListFor(std::string_view language);

}  // namespace quill::content
