#pragma once
// Builds a language's extra-word dictionary and its pool of board words from the sources.
#include <string>
#include <unordered_set>
#include <vector>

#include "tools/levels/Blocklist.h"
#include "tools/levels/Hunspell.h"
#include "tools/levels/Language.h"
#include "tools/levels/SourceReaders.h"

namespace quill::levels {

// A wheel has at most 7 letters. A single tap is no word worth a coin, so the dictionary
// starts at 2 letters; board words start at 3.
inline constexpr std::size_t kMinDictionaryWordLength = 2;
inline constexpr std::size_t kMinBoardWordLength = 3;
inline constexpr std::size_t kMaxWordLength = 7;

// A board-word candidate; pools are sorted by rank, 0 being the most common word.
struct BoardWord {
  std::u32string text;
  int rank = 0;
};

using Dictionary = std::vector<std::u32string>;  // sorted, unique, upper case

// Every form the spelling dictionary accepts, normalised, 2 to 7 letters.
Dictionary buildHunspellDictionary(const HunspellAffixes& affixes,
                                   const std::vector<HunspellStem>& stems, Language language);
// A plain word list also holds abbreviations and numerals in lower case (cc, hp, xv); an
// English word without a vowel (a, e, i, o, u, y) is one, and `nonWords` lists the rest.
Dictionary buildPlainDictionary(const std::vector<std::string>& words, Language language,
                                const Blocklist& nonWords = {});

// Turkish board words: nouns and adjectives of the tagged lexicon (no abbreviations, no
// names, no bare verb stems), ranked by how many inflected forms the spelling dictionary
// attests for the stem (the richer a stem's forms, the more common the word).
std::vector<BoardWord> buildTaggedPool(const std::vector<LexiconEntry>& lexicon,
                                       const std::vector<HunspellStem>& stems,
                                       const Dictionary& dictionary, const Blocklist& blocklist,
                                       Language language, int minAttestedForms);

// English board words: the most frequent words that the spelling dictionary knows.
std::vector<BoardWord> buildFrequencyPool(const std::vector<WordCount>& frequencies,
                                          const Dictionary& dictionary,
                                          const Blocklist& blocklist, Language language,
                                          std::size_t maxWords);

// Pool files: one "WORD<TAB>rank" line per word, in rank order.
void writePool(const std::string& path, const std::vector<BoardWord>& pool);
std::vector<BoardWord> readPool(const std::string& path);

}  // namespace quill::levels
