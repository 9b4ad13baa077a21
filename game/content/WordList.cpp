#include "game/content/WordList.h"

#include <optional>
#include <string>

#include "game/content/JsonAsset.h"
#include "game/content/LanguageTable.h"

namespace quill::content {
namespace {

// The words of a DOM array as a range Dictionary::fromWords can walk; a value that is
// not a string fails the asset on the first walk, before anything is built.
struct WordsOf {
  const detail::JsonAsset& asset;
  simdjson::dom::array array;

  struct Iterator {
    const detail::JsonAsset* asset;
    simdjson::dom::array::iterator it;
    std::size_t index;
    std::string_view operator*() const {
      std::string_view text;
      if ((*it).get(text)) asset->fail("word " + std::to_string(index + 1) + " of \"wordsarray\" is not a string");
      return text;
    }
    Iterator& operator++() {
      ++it;
      ++index;
      return *this;
    }
    bool operator!=(const Iterator& other) const { return it != other.it; }
  };
  Iterator begin() const { return {&asset, array.begin(), 0}; }
  Iterator end() const { return {&asset, array.end(), 0}; }
  std::size_t size() const { return array.size(); }
};

}  // namespace

Dictionary WordList::Parse(const AssetStore& assets, std::string_view assetPath) {
  detail::JsonAsset asset(assets, assetPath);
  simdjson::dom::object root;
  if (asset.root().get(root)) asset.fail("root is not a JSON object");
  std::optional<simdjson::dom::array> found;
  for (auto [key, field] : root) {
    if (key != "wordsarray") continue;
    found.reset();  // a later key replaces an earlier one; null reads as missing
    if (field.is_null()) continue;
    simdjson::dom::array array;
    if (field.get(array)) asset.fail("\"wordsarray\" is not an array");
    found = array;
  }
  if (!found) return {};
  return Dictionary::fromWords(WordsOf{asset, *found});
}

std::optional<Dictionary> WordList::LoadWordList(const AssetStore& assets, std::string_view language) {
  auto paths = contentAssetsFor(language);
  if (!paths) return std::nullopt;
  return Parse(assets, paths->dictionary);
}

}  // namespace quill::content
