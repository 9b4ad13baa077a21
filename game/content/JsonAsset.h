#pragma once
// Reading a JSON text asset: the file goes straight into simdjson's padded buffer and is
// fully validated (DOM parse), so a truncated or garbled content file is refused whole.
#include <string>
#include <string_view>

#include <simdjson.h>

#include "engine/Assets.h"

namespace quill::content::detail {

class JsonAsset {
 public:
  // Throws AssetError naming the path when the asset is missing or unreadable, and
  // ContentError naming it when the text is not valid JSON.
  JsonAsset(const AssetStore& assets, std::string_view path);

  simdjson::dom::element root() const { return root_; }
  std::string_view path() const { return path_; }

  // ContentError "<kind> asset \"<path>\": <what>".
  [[noreturn]] void fail(std::string_view what) const;

 private:
  std::string path_;
  simdjson::padded_string text_;
  simdjson::dom::parser parser_;
  simdjson::dom::element root_;
};

}  // namespace quill::content::detail
