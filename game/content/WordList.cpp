#include "game/content/WordList.h"

#include <optional>
#include <string>

#include "game/content/JsonAsset.h"
#include "game/content/LanguageTable.h"

namespace quill::content {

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
  std::size_t count = 0;
  for (simdjson::dom::element word : words) {
    if (!word.is_string()) asset.fail("word " + std::to_string(count + 1) + " of \"wordsarray\" is not a string");
    ++count;
  }
  Dictionary out(count);
  Dictionary::BulkInserter inserter(out);
  for (simdjson::dom::element word : words) inserter.add(word.get_string().value_unsafe());
  inserter.finish();
  return out;
}

std::optional<Dictionary> WordList::LoadWordList(const AssetStore& assets, std::string_view language) {
  auto paths = contentAssetsFor(language);
  if (!paths) return std::nullopt;
  return Parse(assets, paths->dictionary);
}

}  // namespace quill::content
