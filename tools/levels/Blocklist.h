#pragma once
// Words that must never be on a board: offensive words, and source entries that are no
// words a player knows (contraction fragments and the like). One word a line in the
// language's lower-case spelling; '#' starts a comment line.
#include <string>
#include <unordered_set>

#include "tools/levels/Language.h"

namespace quill::levels {

class Blocklist {
 public:
  Blocklist() = default;
  // Throws std::runtime_error when the file is unreadable or holds a line that is no word
  // of the language.
  static Blocklist load(const std::string& path, Language language);
  void add(const std::u32string& upperWord) { words_.insert(upperWord); }
  bool blocks(const std::u32string& upperWord) const { return words_.count(upperWord) != 0; }
  std::size_t size() const { return words_.size(); }
  const std::unordered_set<std::u32string>& words() const { return words_; }

 private:
  std::unordered_set<std::u32string> words_;
};

}  // namespace quill::levels
