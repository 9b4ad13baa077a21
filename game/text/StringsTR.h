#pragma once
// The Turkish string table: the game's own texts and the amounts of its economy.
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "game/text/StringTable.h"

namespace quill::text {

class StringsTR {
 public:
  // 99 keys: 14 amounts, 56 texts (skippedvideo, cannotsave and savekeptaside among them),
  // 12 months, the keys help's 17.
  static constexpr std::size_t kKeyCount = 99;

  // The Turkish text of `key`; "error" for a key the table lacks.
  static std::string_view getString(std::string_view key);
  static std::optional<std::string_view> find(std::string_view key);
  // Every entry, sorted by key.
  static std::span<const StringEntry> entries();
};

}  // namespace quill::text
