#pragma once
// Small JSON helpers the stand-ins share: writing (simdjson only parses) and reading a
// settings file without letting one bad entry spoil the rest.
#include <simdjson.h>

#include "engine/SafeFile.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quill::sdk::json {

// A JSON string literal, quotes included; invalid UTF-8 is replaced.
std::string quote(std::string_view text);
// A JSON number that reads back as a double (always with a point or exponent); null for
// NaN and infinities.
std::string number(double value);

// A parsed document, or the reason there is none.
struct Document {
  simdjson::dom::parser parser;
  simdjson::dom::element root;
  std::string error;  // empty on success
  bool ok() const { return error.empty(); }
};
// How much of a file is read, and whether through a link: the game's own files are
// never followed; settings a person wrote may be (see safefile::Links).
struct LoadLimits {
  std::size_t maxBytes = 1u << 20;
  safefile::Links links = safefile::Links::Refuse;
};
inline constexpr LoadLimits kSettingsFile{1u << 20, safefile::Links::Follow};

// Reads and parses a file: a regular file only, never waited on, at most the limit.
// `missing` is set when the file does not exist (not an error).
void load(const std::filesystem::path& file, Document& into, bool* missing = nullptr, const LoadLimits& limits = {});
void parse(std::string_view text, Document& into);

// Typed reads of an object's member; a member of the wrong type gives nullopt and a
// description of the problem in `problem` (when given).
std::optional<std::string> stringAt(simdjson::dom::object object, std::string_view key, std::string* problem);
std::optional<double> numberAt(simdjson::dom::object object, std::string_view key, std::string* problem);
std::optional<bool> boolAt(simdjson::dom::object object, std::string_view key, std::string* problem);

}  // namespace quill::sdk::json
