#pragma once
// Writing JSON text: fmt has no JSON escaper and simdjson only parses, so this is the
// whole of RFC 8259's string escaping, for every layer that writes JSON.
#include <string>
#include <string_view>

namespace quill::json {

// A JSON string literal, quotes included; invalid UTF-8 is replaced (U+FFFD).
std::string quote(std::string_view text);

}  // namespace quill::json
