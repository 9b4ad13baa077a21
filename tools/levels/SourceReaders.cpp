/*
 * Parses the word sources into plain structs and strings, keeping the order of the file. The
 * line-based readers stream their input and pass over lines without a word, while the JSON reader
 * loads the whole document and gives up at the first entry of the wrong shape. Nothing is
 * normalised, deduplicated or checked for length here; the builders in WordLists.cpp do that.
 */
#include "tools/levels/SourceReaders.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <simdjson.h>

namespace quill::levels {

bool LexiconEntry::has(const std::string& tag) const {
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

std::vector<LexiconEntry> readTaggedLexicon(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read lexicon " + path);
  std::vector<LexiconEntry> entries;
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    LexiconEntry entry;
    // A blank line yields no word and is skipped; a word without tags still becomes an entry, with
    // an empty tag list.
    if (!(fields >> entry.word)) continue;
    for (std::string tag; fields >> tag;) entry.tags.push_back(tag);
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::vector<WordCount> readWordFrequencies(const std::string& path) {
  simdjson::dom::parser parser;
  simdjson::dom::element root;
  if (auto error = parser.load(path).get(root)) {
    throw std::runtime_error("cannot parse frequency list " + path + ": " +
                             simdjson::error_message(error));
  }
  simdjson::dom::array items;
  if (root.get_array().get(items)) throw std::runtime_error(path + ": expected a JSON array");
  std::vector<WordCount> counts;
  for (simdjson::dom::element item : items) {
    std::string_view word;
    std::uint64_t count = 0;
    if (item["word"].get_string().get(word) || item["count"].get_uint64().get(count)) {
      throw std::runtime_error(path + ": every entry needs \"word\" and \"count\"");
    }
    // The view points into memory owned by the parser, which dies on return, so the text is
    // copied.
    counts.push_back({std::string(word), count});
  }
  return counts;
}

std::vector<std::string> readLines(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read word list " + path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    lines.push_back(line);
  }
  return lines;
}

}  // namespace quill::levels
