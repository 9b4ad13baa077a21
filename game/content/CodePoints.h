#pragma once
// Content text is UTF-8 and a content "character" (grid cell, wheel letter, board-word
// letter) is one Unicode code point, never one byte: Turkish Ş, İ and Ğ take two bytes.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quill::content {

// Each code point of `text` as its own UTF-8 string, in order ("ŞİR" -> "Ş", "İ", "R").
// Throws std::invalid_argument for text that is not valid UTF-8.
std::vector<std::string> splitCodePoints(std::string_view text);

// Number of code points in `text`. Throws std::invalid_argument for invalid UTF-8.
std::size_t codePointLength(std::string_view text);

bool isValidUtf8(std::string_view text);

}  // namespace quill::content
