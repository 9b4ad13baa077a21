#include "sdk/Json.h"

#include "engine/JsonText.h"
#include "engine/SafeFile.h"

#include <fmt/format.h>
#include <utf8.h>

#include <cmath>
#include <iterator>

namespace quill::sdk::json {

std::string quote(std::string_view text) { return quill::json::quote(text); }

std::string number(double value) {
  if (!std::isfinite(value)) return "null";
  std::string text = fmt::format("{}", value);
  if (text.find_first_of(".eE") == std::string::npos) text += ".0";
  return text;
}

void parse(std::string_view text, Document& into) {
  into.error.clear();
  simdjson::padded_string padded(text);
  if (auto e = into.parser.parse(padded).get(into.root)) into.error = std::string("not valid JSON: ") + simdjson::error_message(e);
}

void load(const std::filesystem::path& file, Document& into, bool* missing, const LoadLimits& limits) {
  into.error.clear();
  if (missing) *missing = false;
  std::string text;
  if (const std::error_code e = safefile::readFile(file.string(), limits.maxBytes, text, limits.links)) {
    if (e == std::errc::no_such_file_or_directory) {
      if (missing) *missing = true;
      into.error = "no such file";
    } else {
      into.error = std::string(safefile::isRefusal(e) ? "cannot read it: it " : "cannot read it: ") + e.message();
    }
    return;
  }
  parse(text, into);
}

namespace {
void wrongType(std::string* problem, std::string_view key, std::string_view wanted) {
  if (problem) *problem = fmt::format("\"{}\" should be {}", key, wanted);
}
}  // namespace

std::optional<std::string> stringAt(simdjson::dom::object object, std::string_view key, std::string* problem) {
  simdjson::dom::element e;
  if (object.at_key(key).get(e)) return std::nullopt;
  std::string_view s;
  if (e.get(s)) {
    wrongType(problem, key, "a string");
    return std::nullopt;
  }
  return std::string(s);
}

std::optional<double> numberAt(simdjson::dom::object object, std::string_view key, std::string* problem) {
  simdjson::dom::element e;
  if (object.at_key(key).get(e)) return std::nullopt;
  double d = 0;
  if (e.get(d)) {
    wrongType(problem, key, "a number");
    return std::nullopt;
  }
  if (!std::isfinite(d)) {
    wrongType(problem, key, "a finite number");
    return std::nullopt;
  }
  return d;
}

std::optional<bool> boolAt(simdjson::dom::object object, std::string_view key, std::string* problem) {
  simdjson::dom::element e;
  if (object.at_key(key).get(e)) return std::nullopt;
  bool b = false;
  if (e.get(b)) {
    wrongType(problem, key, "true or false");
    return std::nullopt;
  }
  return b;
}

}  // namespace quill::sdk::json
