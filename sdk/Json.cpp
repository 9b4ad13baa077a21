#include "sdk/Json.h"

#include "engine/JsonText.h"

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

void load(const std::filesystem::path& file, Document& into, bool* missing) {
  into.error.clear();
  if (missing) *missing = false;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    if (missing) *missing = true;
    into.error = "no such file";
    return;
  }
  simdjson::padded_string text;
  if (auto e = simdjson::padded_string::load(file.string()).get(text)) {
    into.error = std::string("cannot read it: ") + simdjson::error_message(e);
    return;
  }
  if (auto e = into.parser.parse(text).get(into.root)) into.error = std::string("not valid JSON: ") + simdjson::error_message(e);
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
