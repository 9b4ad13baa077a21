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

  // A form that is itself a stem (alim, of ali + m) is counted for that stem alone, and a
  // form that several stems make counts for the longest of them: herkesin is herkes + in,
  // not herk + esin; hasan is the name Hasan, not hasa + n. Names take part in that choice
  // (lower-cased, as the corpus writes them) but get no evidence of their own.
  std::unordered_set<std::u32string> stemWords;
  for (const auto& stem : stems) stemWords.insert(stem.word);
  auto isName = [](const std::u32string& word) {
    return !word.empty() && ((word[0] >= U'A' && word[0] <= U'Z') ||
                             std::u32string_view(U"ÇĞİÖŞÜ").find(word[0]) != std::u32string_view::npos);
  };
  auto lowerFirst = [](std::u32string form) {
    static const std::u32string upper = U"ABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZQWX";
    static const std::u32string lower = U"abcçdefgğhıijklmnoöprsştuüvyzqwx";
    if (auto at = upper.find(form[0]); at != std::u32string::npos) form[0] = lower[at];
    return form;
  };

  // The corpus forms each stem makes, and the longest stem making each form.
  struct Made {
    std::size_t stem;
    std::uint64_t count;
    std::uint32_t form;
  };
  std::vector<Made> made;
  std::unordered_map<std::string, std::uint32_t> formIds;
  std::vector<std::size_t> longest;
  std::unordered_set<std::u32string> seen;
  for (std::size_t s = 0; s < stems.size(); ++s) {
    const auto& stem = stems[s];
    if (stem.word.empty()) continue;
    const bool name = isName(stem.word);
    seen.clear();
    expandStem(stem, affixes, [&](const std::u32string& raw) {
      if (!name && (raw == stem.word || stemWords.count(raw))) return;
      std::u32string form = name ? lowerFirst(raw) : raw;
      if (name && stemWords.count(form)) return;
      if (!seen.insert(form).second) return;
      std::string text = toU8(form);
      std::uint64_t count = countOf(text);
      if (count == 0) return;
      auto [it, fresh] = formIds.emplace(std::move(text), static_cast<std::uint32_t>(longest.size()));
      if (fresh) longest.push_back(0);
      longest[it->second] = std::max(longest[it->second], stem.word.size());
      if (!name) made.push_back({s, count, it->second});
    });
  }

  std::vector<StemEvidence> perStem(stems.size());
  for (const auto& m : made) {
    if (stems[m.stem].word.size() == longest[m.form]) perStem[m.stem].inflected += m.count;
  }
  std::unordered_map<std::u32string, StemEvidence> evidence;
  for (std::size_t s = 0; s < stems.size(); ++s) {
    const auto& stem = stems[s];
    if (stem.word.empty() || isName(stem.word)) continue;
    StemEvidence e = perStem[s];
    std::string bare = toU8(stem.word);
    e.bare = countOf(bare);
    auto apostrophe = beforeApostrophe.find(bare);
    if (apostrophe != beforeApostrophe.end()) e.apostrophe = apostrophe->second;
    auto& slot = evidence[stem.word];
    if (e.total() > slot.total()) slot = e;
  }
  return evidence;
}

}  // namespace quill::levels
