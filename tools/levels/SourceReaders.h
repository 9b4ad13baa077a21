#pragma once
// Readers for the word sources the fetch script installs. Each throws std::runtime_error
// naming the file when it is missing or malformed.
#include <cstdint>
#include <string>
#include <vector>

namespace quill::levels {

// A lemma with its part-of-speech and property tags (nlptoolkit's "word TAG TAG ..." lines).
struct LexiconEntry {
  std::string word;
  std::vector<std::string> tags;
  bool has(const std::string& tag) const;
};
std::vector<LexiconEntry> readTaggedLexicon(const std::string& path);

// SUBTLEX frequencies: a JSON array of {"word": ..., "count": ...}, most frequent first.
struct WordCount {
  std::string word;
  std::uint64_t count = 0;
};
std::vector<WordCount> readWordFrequencies(const std::string& path);

// One word per line (wamerican); blank lines and lines starting with '#' are skipped.
std::vector<std::string> readLines(const std::string& path);

}  // namespace quill::levels
