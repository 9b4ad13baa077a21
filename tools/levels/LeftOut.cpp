#include "tools/levels/LeftOut.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "tools/levels/Normalizer.h"
#include "tools/levels/Utf8.h"

namespace quill::levels {
namespace {

// Tags of nlptoolkit's lexicon that make an entry a common word of the language.
bool commonWordTag(const std::string& tag) {
  static const std::unordered_set<std::string> tags{"CL_ISIM", "CL_FIIL",  "IS_ADJ",   "IS_ADVERB", "IS_CONJ",
                                                    "IS_POSTP", "IS_INTERJ", "IS_DET", "IS_ZM",     "IS_SAYI",
                                                    "IS_QUES",  "IS_ORD",   "IS_PUREADJ"};
  return tags.count(tag) != 0;
}

}  // namespace

void LeftOutWords::add(std::u32string word, std::string reason) {
  words.push_back({std::move(word), std::move(reason)});
}

void LeftOutWords::sort() {
  std::stable_sort(words.begin(), words.end(), [](const auto& a, const auto& b) { return a.word < b.word; });
  words.erase(std::unique(words.begin(), words.end(), [](const auto& a, const auto& b) { return a.word == b.word; }),
              words.end());
}

LeftOutWords judgeTurkishStems(const std::vector<HunspellStem>& stems, const std::vector<LexiconEntry>& lexicon,
                               const std::unordered_map<std::u32string, StemEvidence>& evidence,
                               const Blocklist* commonWords) {
  struct Tags {
    bool abbreviation = false, name = false, common = false, noun = false;
  };
  std::unordered_map<std::u32string, Tags> tags;
  for (const auto& entry : lexicon) {
    std::u32string word;
    try {
      word = toU32(entry.word);
    } catch (const std::runtime_error&) {
      continue;
    }
    auto& t = tags[word];
    t.abbreviation |= entry.has("IS_KIS");
    t.name |= entry.has("IS_OA") || entry.has("IS-OA");
    t.common |= std::any_of(entry.tags.begin(), entry.tags.end(), commonWordTag);
    t.noun |= entry.has("CL_ISIM") || entry.has("CL_FIIL");
  }
  auto evidenceOf = [&](const std::u32string& stem) {
    auto it = evidence.find(stem);
    return it == evidence.end() ? StemEvidence{} : it->second;
  };

  LeftOutWords out;
  std::unordered_set<std::u32string> keptLowerCase, keptUpper;
  for (const auto& stem : stems) {
    std::string text = toU8(stem.word);
    if (normalizeWord(text, Language::Turkish)) {
      std::string reason;
      auto t = tags.find(stem.word);
      StemEvidence e = evidenceOf(stem.word);
      if (t != tags.end() && t->second.abbreviation) {
        reason = "abbreviation (lexicon)";
      } else if (t != tags.end() && t->second.name && !t->second.common) {
        reason = "name (lexicon)";
      } else if (t != tags.end() && t->second.name && !t->second.noun) {
        // A name the lexicon also gives as an adjective (NATO, Onat) is the name when the
        // corpus writes it so more often than it uses it as a word; a bare word may be the
        // name too (Onat Kutlar), so it counts a quarter.
        std::uint64_t commonUse = e.inflected + e.bare / 4;
        const bool known = commonWords && commonWords->blocks(*normalizeWord(text, Language::Turkish));
        if (!known && e.apostrophe >= 2 && e.apostrophe > commonUse) reason = "name (lexicon; the corpus writes it as one)";
      }
      if (reason.empty()) {
        keptLowerCase.insert(stem.word);
        keptUpper.insert(*normalizeWord(text, Language::Turkish));
      } else {
        out.lowerCaseStems.insert(stem.word);
        out.add(*normalizeWord(text, Language::Turkish), reason);
      }
    } else if (auto upper = upperCaseWord(text, Language::Turkish)) {
      out.add(*upper, "name or abbreviation (capitalised in the spelling dictionary)");
    }
  }
  // A name spelled like a kept stem (Deniz, deniz) is that word.
  for (const auto& kept : keptLowerCase) out.lowerCaseStems.erase(kept);
  std::erase_if(out.words, [&](const LeftOutWord& w) { return keptUpper.count(w.word) != 0; });
  out.sort();
  return out;
}

void writeLeftOut(const std::string& path, const std::vector<LeftOutWord>& words) {
  std::ofstream out(path, std::ios::binary);
  if (!out) throw std::runtime_error("cannot write " + path);
  out << "# Words the dictionary leaves out, with the reason (made by quillmere-levels words).\n";
  for (const auto& w : words) out << toU8(w.word) << '\t' << w.reason << '\n';
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::unordered_map<std::string, std::string> readLeftOut(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::unordered_map<std::string, std::string> words;
  int lineNumber = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    if (line.empty() || line[0] == '#') continue;
    auto tab = line.find('\t');
    if (tab == std::string::npos || tab == 0) {
      throw std::runtime_error(path + ":" + std::to_string(lineNumber) + ": expected WORD<TAB>reason");
    }
    words.emplace(line.substr(0, tab), line.substr(tab + 1));
  }
  return words;
}

}  // namespace quill::levels
