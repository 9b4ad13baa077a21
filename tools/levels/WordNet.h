#pragma once
// Reader for the WordNet database as Debian's wordnet-base installs it (index.*, data.*,
// *.exc, cntlist.rev): which English words are common words, and their most used meaning.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace quill::levels {

struct WordMeaning {
  std::string partOfSpeech;  // "noun", "verb", "adjective", "adverb", or a function word's class
  std::string lemma;         // the base form the meaning is of (lower case)
  std::string gloss;         // the definition, without WordNet's example sentences
};

class WordNet {
 public:
  // Throws std::runtime_error naming the file that cannot be read or is malformed.
  static WordNet load(const std::string& directory);
  WordNet(WordNet&&) noexcept;
  WordNet& operator=(WordNet&&) noexcept;
  ~WordNet();

  // The meaning of a lower-case word or, for an inflected form (cats, ran, bigger), of its
  // base form; only senses WordNet writes in lower case, so a name or an acronym (Paris,
  // NATO) has none. Of the parts of speech that fit, the one used most in WordNet's tagged
  // texts wins, its first (most used) sense.
  std::optional<WordMeaning> meaning(const std::string& lowerWord) const;
  // True when WordNet knows the word only as a name or an acronym (written with capitals).
  bool onlyCapitalised(const std::string& lowerWord) const;

 private:
  struct Data;
  explicit WordNet(std::unique_ptr<Data> data);
  std::unique_ptr<Data> data_;
};

// Keeps the short part of a WordNet gloss: the definition before the examples, cut at a
// "; " boundary (or a space, with "…") to at most `maxBytes`.
std::string shortGloss(const std::string& gloss, std::size_t maxBytes);

}  // namespace quill::levels
