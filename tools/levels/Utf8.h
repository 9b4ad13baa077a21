#pragma once
// UTF-8 <-> code point helpers for content text: a grid cell, a wheel letter and a word
// letter are each one code point.
#include <string>
#include <string_view>
#include <vector>

namespace quill::levels {

// Throws std::runtime_error on invalid UTF-8.
std::u32string toU32(std::string_view utf8);
std::string toU8(std::u32string_view text);
std::string toU8(char32_t codePoint);
// One string per code point.
std::vector<std::string> splitCodePoints(std::string_view utf8);

}  // namespace quill::levels
