#pragma once
// Which content assets a language code reads: those its row in the language registry names
// (text/Languages.h). A code without a row reads by the table of 33 codes: "ky" reads the
// AZ assets and "sr" the HR assets, while "az" and "hr" themselves have no entry.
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

// The easy level list its row names ("database/easy/LogoListTR" for "tr"); none for a
// code without a row or without one.
std::optional<std::string> easyLevelListFor(std::string_view language);

}  // namespace quill::content
