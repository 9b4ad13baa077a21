#include "tools/levels/Corpus.h"

#include <algorithm>
#include <fstream>
#include <string_view>
#include <stdexcept>
#include <unordered_set>

#include "tools/levels/Utf8.h"

namespace quill::levels {

TokenCounts readTokenCounts(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read corpus " + path);
  TokenCounts counts;
  for (std::string token; in >> token;) ++counts[token];
  return counts;
}

std::unordered_map<std::u32string, StemEvidence> collectStemEvidence(const std::vector<HunspellStem>& stems,
                                                                     const HunspellAffixes& affixes,
                                                                     const TokenCounts& corpus) {
  // "x'..." tokens, by the part before the apostrophe (the typographic one too).
  std::unordered_map<std::string, std::uint64_t> beforeApostrophe;
  for (const auto& [token, count] : corpus) {
    std::size_t at = token.find('\'');
    std::size_t curly = token.find("\xE2\x80\x99");
    at = std::min(at, curly);
    if (at != std::string::npos && at > 0) beforeApostrophe[token.substr(0, at)] += count;
  }
  auto countOf = [&](const std::string& form) -> std::uint64_t {
    auto it = corpus.find(form);
    return it == corpus.end() ? 0 : it->second;
  };

  // A form that is itself a stem (alim, of ali + m) is counted for that stem alone.
  std::unordered_set<std::u32string> stemWords;
  for (const auto& stem : stems) stemWords.insert(stem.word);

  std::unordered_map<std::u32string, StemEvidence> evidence;
  std::unordered_set<std::u32string> seen;
  for (const auto& stem : stems) {
    // A capitalised stem is a name the spelling dictionary already spells as one.
    if (stem.word.empty() || (stem.word[0] >= U'A' && stem.word[0] <= U'Z') ||
        std::u32string_view(U"ÇĞİÖŞÜ").find(stem.word[0]) != std::u32string_view::npos) {
      continue;
    }
    std::string bare = toU8(stem.word);
    StemEvidence e;
    e.bare = countOf(bare);
    auto apostrophe = beforeApostrophe.find(bare);
    if (apostrophe != beforeApostrophe.end()) e.apostrophe = apostrophe->second;
    seen.clear();
    expandStem(stem, affixes, [&](const std::u32string& form) {
      if (form == stem.word || stemWords.count(form) || !seen.insert(form).second) return;
      e.inflected += countOf(toU8(form));
    });
    auto& slot = evidence[stem.word];
    if (e.total() > slot.total()) slot = e;
  }
  return evidence;
}

}  // namespace quill::levels
