#include "game/content/GetLogo.h"

#include <limits>
#include <string>
#include <utility>

#include "game/content/JsonAsset.h"
#include "game/content/LanguageTable.h"

namespace quill::content {
namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;

// Reads one level object. `where` names the record in error messages.
class LevelReader {
 public:
  LevelReader(const detail::JsonAsset& asset, std::size_t index) : asset_(asset), index_(index) {}

  Logo read(element value) const {
    simdjson::dom::object object;
    if (value.get(object)) fail("is not an object");
    Logo logo;
    for (auto [key, field] : object) {
      if (key == "generated_set") logo.generated_set = text(field, key);
      else if (key == "words") logo.words = words(field, key);
      else if (key == "row") logo.row = int32(field, key);
      else if (key == "column") logo.column = int32(field, key);
      else if (key == "wheelword") logo.wheelword = text(field, key);
      else if (key == "level") logo.level = int32(field, key);
    }
    return logo;
  }

 private:
  [[noreturn]] void fail(std::string_view what) const {
    asset_.fail("level record " + std::to_string(index_ + 1) + " " + std::string(what));
  }
  [[noreturn]] void failKey(std::string_view key, std::string_view expected) const {
    fail("key \"" + std::string(key) + "\" is not " + std::string(expected));
  }

  // A JSON null reads like a missing key: the field's empty value.
  std::string text(element field, std::string_view key) const {
    if (field.is_null()) return {};
    std::string_view out;
    if (field.get(out)) failKey(key, "a string");
    return std::string(out);
  }

  std::int32_t int32(element field, std::string_view key) const {
    if (field.is_null()) return 0;
    std::int64_t out = 0;
    if (field.get(out) || out < std::numeric_limits<std::int32_t>::min() || out > std::numeric_limits<std::int32_t>::max())
      failKey(key, "a 32-bit integer");
    return static_cast<std::int32_t>(out);
  }

  SharedWords words(element field, std::string_view key) const {
    if (field.is_null()) return {};
    simdjson::dom::array array;
    if (field.get(array)) failKey(key, "an array of strings");
    SharedWords::List out;
    out.reserve(array.size());
    for (element word : array) {
      std::string_view text;
      if (word.get(text)) failKey(key, "an array of strings");
      out.emplace_back(text);
    }
    return out;
  }

  const detail::JsonAsset& asset_;
  std::size_t index_;
};

}  // namespace

GetLogo GetLogo::Parse(const AssetStore& assets, std::string_view assetPath) {
  detail::JsonAsset asset(assets, assetPath);
  simdjson::dom::object root;
  if (asset.root().get(root)) asset.fail("root is not a JSON object");
  GetLogo out;
  for (auto [key, field] : root) {
    if (key != "logosarray" || field.is_null()) continue;
    simdjson::dom::array records;
    if (field.get(records)) asset.fail("\"logosarray\" is not an array");
    out.logosarray.clear();  // a repeated key replaces the list, as any other field
    out.logosarray.reserve(records.size());
    std::size_t index = 0;
    for (element record : records)
      out.logosarray.push_back(std::make_shared<const Logo>(LevelReader(asset, index++).read(record)));
  }
  return out;
}

LogoList GetLogo::LoadLogoList(const AssetStore& assets, std::string_view language) {
  auto paths = contentAssetsFor(language);
  if (!paths) return {};
  return Parse(assets, paths->levelList).logosarray;
}

LogoList GetLogo::LoadLogoListEasy(const AssetStore& assets, std::string_view language) {
  auto path = easyLevelListFor(language);
  if (!path) return {};
  return Parse(assets, *path).logosarray;
}

}  // namespace quill::content
