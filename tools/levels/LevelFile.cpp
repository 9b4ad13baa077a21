#include "tools/levels/LevelFile.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

#include <simdjson.h>

#include "tools/levels/Utf8.h"

namespace quill::levels {
namespace {

// JSON string literal; non-ASCII text stays as UTF-8.
void appendQuoted(std::string& out, const std::string& text) {
  out += '"';
  for (char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char buffer[8];
          std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
          out += buffer;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

simdjson::dom::element parseFile(simdjson::dom::parser& parser, const std::string& path) {
  simdjson::padded_string text;
  if (auto error = simdjson::padded_string::load(path).get(text)) {
    throw std::runtime_error("cannot read " + path + ": " + simdjson::error_message(error));
  }
  simdjson::dom::element root;
  if (auto error = parser.parse(text).get(root)) {
    throw std::runtime_error(path + " is not valid JSON: " + simdjson::error_message(error));
  }
  return root;
}

std::vector<std::string> stringArray(simdjson::dom::element value, const std::string& what) {
  simdjson::dom::array items;
  if (value.get_array().get(items)) throw std::runtime_error(what + " must be an array");
  std::vector<std::string> out;
  for (simdjson::dom::element item : items) {
    std::string_view text;
    if (item.get_string().get(text)) throw std::runtime_error(what + " must hold only strings");
    out.emplace_back(text);
  }
  return out;
}

}  // namespace

std::string formatLevelList(const std::vector<LevelRecord>& levels) {
  std::string out = "{\"logosarray\":[\n";
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const auto& level = levels[i];
    out += "{\"generated_set\":";
    appendQuoted(out, level.generated_set);
    out += ",\"words\":[";
    for (std::size_t w = 0; w < level.words.size(); ++w) {
      if (w) out += ',';
      appendQuoted(out, level.words[w]);
    }
    out += "],\"row\":" + std::to_string(level.row);
    out += ",\"column\":" + std::to_string(level.column);
    out += ",\"wheelword\":";
    appendQuoted(out, level.wheelword);
    out += ",\"level\":" + std::to_string(level.level) + "}";
    out += i + 1 < levels.size() ? ",\n" : "\n";
  }
  out += "]}\n";
  return out;
}

std::string formatDictionary(const std::vector<std::string>& words) {
  std::string out = "{\"wordsarray\":[\n";
  for (std::size_t i = 0; i < words.size(); ++i) {
    appendQuoted(out, words[i]);
    out += i + 1 < words.size() ? ",\n" : "\n";
  }
  out += "]}\n";
  return out;
}

std::vector<LevelRecord> readLevelList(const std::string& path) {
  simdjson::dom::parser parser;
  simdjson::dom::element root = parseFile(parser, path);
  simdjson::dom::array records;
  if (root["logosarray"].get_array().get(records)) {
    throw std::runtime_error(path + ": the root object needs a \"logosarray\" array");
  }
  std::vector<LevelRecord> levels;
  for (simdjson::dom::element item : records) {
    std::string where = path + ": record " + std::to_string(levels.size() + 1);
    if (!item.is_object()) throw std::runtime_error(where + " is not an object");
    LevelRecord level;
    // A missing key or null leaves the field empty, as the game's reader does; a wrong type
    // is an error.
    auto absent = [](const simdjson::simdjson_result<simdjson::dom::element>& value) {
      return value.error() == simdjson::NO_SUCH_FIELD || (!value.error() && value.value_unsafe().is_null());
    };
    auto text = [&](const char* key, std::string& field) {
      auto value = item[key];
      if (absent(value)) return;
      std::string_view s;
      if (value.get_string().get(s)) throw std::runtime_error(where + ": \"" + key + "\" must be a string");
      field = std::string(s);
    };
    auto number = [&](const char* key, int& field) {
      auto value = item[key];
      if (absent(value)) return;
      std::int64_t n = 0;
      if (value.get_int64().get(n) || n < INT32_MIN || n > INT32_MAX) {
        throw std::runtime_error(where + ": \"" + key + "\" must be a 32-bit integer");
      }
      field = static_cast<int>(n);
    };
    text("generated_set", level.generated_set);
    text("wheelword", level.wheelword);
    number("row", level.row);
    number("column", level.column);
    number("level", level.level);
    auto words = item["words"];
    if (!absent(words)) {
      try {
        level.words = stringArray(words.value_unsafe(), "\"words\"");
      } catch (const std::runtime_error& e) {
        throw std::runtime_error(where + ": " + e.what());
      }
    }
    levels.push_back(std::move(level));
  }
  return levels;
}

std::vector<std::string> readDictionary(const std::string& path) {
  simdjson::dom::parser parser;
  simdjson::dom::element root = parseFile(parser, path);
  auto words = root["wordsarray"];
  if (words.error()) throw std::runtime_error(path + ": the root object needs a \"wordsarray\" array");
  try {
    return stringArray(words.value_unsafe(), "\"wordsarray\"");
  } catch (const std::runtime_error& e) {
    throw std::runtime_error(path + ": " + e.what());
  }
}

void writeFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  out.flush();
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string drawLevel(const LevelRecord& level) {
  auto cells = splitCodePoints(level.generated_set);
  if (level.row <= 0 || level.column <= 0 ||
      cells.size() != static_cast<std::size_t>(level.row) * static_cast<std::size_t>(level.column)) {
    throw std::runtime_error("level " + std::to_string(level.level) + " has no row x column grid");
  }
  std::string out = "level " + std::to_string(level.level) + "  wheel " + level.wheelword + "  " +
                    std::to_string(level.row) + "x" + std::to_string(level.column) + "  words";
  for (const auto& w : level.words) out += " " + w;
  out += "\n";
  for (int r = 0; r < level.row; ++r) {
    out += "   ";
    for (int c = 0; c < level.column; ++c) {
      const std::string& cell = cells[static_cast<std::size_t>(r * level.column + c)];
      out += " " + (cell == "0" ? std::string(".") : cell);
    }
    out += "\n";
  }
  return out;
}

}  // namespace quill::levels
