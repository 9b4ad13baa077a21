#pragma once
// A shipped content asset that exists but cannot be used (malformed JSON, a field of the
// wrong type). Derives from AssetError so callers handle every content defect in one place.
#include "engine/Assets.h"

namespace quill::content {

class ContentError : public AssetError {
 public:
  using AssetError::AssetError;
};

}  // namespace quill::content
