#include "game/content/JsonAsset.h"

#include <string>

#include "game/content/ContentError.h"

namespace quill::content::detail {

JsonAsset::JsonAsset(const AssetStore& assets, std::string_view path) : path_(path) {
  const auto file = assets.require(path, AssetKind::Text);
  if (auto error = simdjson::padded_string::load(file.string()).get(text_))
    throw AssetError("text asset \"" + std::string(path) + "\" cannot be read (" + file.string() +
                     "): " + simdjson::error_message(error));
  if (auto error = parser_.parse(text_).get(root_)) fail(std::string("not valid JSON: ") + simdjson::error_message(error));
}

void JsonAsset::fail(std::string_view what) const {
  throw ContentError("content asset \"" + std::string(path_) + "\": " + std::string(what));
}

}  // namespace quill::content::detail
