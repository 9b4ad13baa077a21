#pragma once
// Words a player would not call words (abbreviations, acronyms, names), found from what the
// sources say about them, never from hand lists alone. The dictionary leaves them out, and
// the check reports any that reaches a level list or a dictionary.
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "tools/levels/Blocklist.h"
#include "tools/levels/Corpus.h"
#include "tools/levels/Hunspell.h"
#include "tools/levels/Language.h"
#include "tools/levels/SourceReaders.h"

namespace quill::levels {

struct LeftOutWord {
  std::u32string word;  // upper case, as a board would spell it
  std::string reason;
};

struct LeftOutWords {
  std::vector<LeftOutWord> words;                      // sorted by word
  std::unordered_set<std::u32string> lowerCaseStems;   // Turkish: stems the dictionary skips
  void add(std::u32string word, std::string reason);
  void sort();
};

// Turkish. From the tagged lexicon: an abbreviation (IS_KIS), or a name (IS_OA) that has no
// common part of speech. A name the lexicon also gives as a noun or verb (deniz, can) stays;
// one it gives only as an adjective or the like (NATO, Onat) goes when the corpus writes it
// after an apostrophe (NATO'nun) more often than it uses it as a word. The corpus cannot
// tell an adjective that is also a surname (sağlam, Sağlam'ın) from such a name, so
// `commonWords` (upper case) names the ones a reader of the list found to be words: they stay.
// Capitalised stems of the spelling dictionary are listed as names too.
LeftOutWords judgeTurkishStems(const std::vector<HunspellStem>& stems, const std::vector<LexiconEntry>& lexicon,
                               const std::unordered_map<std::u32string, StemEvidence>& evidence,
                               const Blocklist* commonWords = nullptr);

// "WORD<TAB>reason" lines; comments ('#') and blank lines are skipped on reading.
void writeLeftOut(const std::string& path, const std::vector<LeftOutWord>& words);
std::unordered_map<std::string, std::string> readLeftOut(const std::string& path);

}  // namespace quill::levels
