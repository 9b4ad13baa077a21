#pragma once
// The English string table. It has no amount keys and lacks a few Turkish text keys;
// those come from the Turkish table.
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "game/text/StringTable.h"

namespace quill::text {

class StringsEN {
 public:
  // 121 keys, cannotsave and savekeptaside (which the game adds to both tables), the
  // eight texts the game shows that had no English (arrow, bucketinfo, gotit, ifyoustuck,
  // privacypolicy, swipe, swipe2, tapatile) and the keys help's 17.
  static constexpr std::size_t kKeyCount = 148;

  // The English text of `key`; for a key the table lacks, StringsTR::getString(key).
  static std::string_view getString(std::string_view key);
  // The English text only, without the Turkish fallback.
  static std::optional<std::string_view> find(std::string_view key);
  // Every entry, sorted by key.
  static std::span<const StringEntry> entries();
};

}  // namespace quill::text
