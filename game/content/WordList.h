#pragma once
// `WordList`: the root of a dictionary file ({"wordsarray": [strings]}) and its loader.
#include <optional>
#include <string_view>

#include "engine/Assets.h"
#include "game/content/Dictionary.h"

namespace quill::content {

struct WordList {
  // Parses a dictionary asset; a missing "wordsarray" key gives an empty set. Throws
  // AssetError when the asset is missing and ContentError (naming the asset) when it is
  // malformed or holds anything but strings.
  static Dictionary Parse(const AssetStore& assets, std::string_view assetPath);

  // The dictionary of `language`; none for a code without content.
  static std::optional<Dictionary> LoadWordList(const AssetStore& assets, std::string_view language);
};

}  // namespace quill::content
