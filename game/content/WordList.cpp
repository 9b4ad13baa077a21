#include "game/content/WordList.h"

#include <optional>
#include <string>

#include "game/content/JsonAsset.h"
#include "game/content/LanguageTable.h"

namespace quill::content {
namespace {

// The strings of a validated DOM array as a range Dictionary::fromWords can walk.
struct StringsOf {
  simdjson::dom::array array;
  struct Iterator {
    simdjson::dom::array::iterator it;
    std::string_view operator*() const { return (*it).get_string().value_unsafe(); }
    Iterator& operator++() {
      ++it;
      return *this;
    }
    bool operator!=(const Iterator& other) const { return it != other.it; }
  };
  Iterator begin() const { return {array.begin()}; }
  Iterator end() const { return {array.end()}; }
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
  const simdjson::dom::array words = *found;

  // Validate first, so a defective file leaves nothing half built, and size the set
  // exactly, so building it never regrows.
  std::size_t index = 0;
  for (simdjson::dom::element word : words) {
    if (!word.is_string()) asset.fail("word " + std::to_string(index + 1) + " of \"wordsarray\" is not a string");
    ++index;
  }
  return Dictionary::fromWords(StringsOf{words});
}

std::optional<Dictionary> WordList::LoadWordList(const AssetStore& assets, std::string_view language) {
  auto paths = contentAssetsFor(language);
  if (!paths) return std::nullopt;
  return Parse(assets, paths->dictionary);
}

}  // namespace quill::content
