#pragma once
// Builds a language's extra-word dictionary and its pool of board words from the sources.
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "game/content/MeaningBook.h"
#include "tools/levels/Blocklist.h"
#include "tools/levels/Corpus.h"
#include "tools/levels/Hunspell.h"
#include "tools/levels/LeftOut.h"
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

// Every form the spelling dictionary accepts, normalised, 2 to 7 letters, leaving out the
// forms of `skippedStems` (names, abbreviations) that no other stem makes.
Dictionary buildHunspellDictionary(const HunspellAffixes& affixes,
                                   const std::vector<HunspellStem>& stems, Language language,
                                   const std::unordered_set<std::u32string>& skippedStems = {});
// English words with a meaning. `functionWords` (lower case -> part of speech and meaning,
// our own text) covers the words WordNet has no entry for (the, of, she).
struct EnglishWords {
  Dictionary dictionary;
  LeftOutWords leftOut;
  std::vector<content::Meaning> meanings;  // one per dictionary word
};
class WordNet;
struct FunctionWord {
  std::string partOfSpeech;
  std::string meaning;
};
// Keeps a lower-case word of the list when `functionWords` or WordNet gives it a meaning;
// leaves out capitalised entries, `nonWords` (numerals, abbreviations), words without a
// vowel (abbreviations: cc, hp) and words WordNet knows only with capitals (names, acronyms).
EnglishWords buildEnglishWords(const std::vector<std::string>& words, const WordNet& wordnet,
                               const std::unordered_map<std::string, FunctionWord>& functionWords,
                               const Blocklist& nonWords);
// "word<TAB>part of speech<TAB>meaning" lines; '#' comments.
std::unordered_map<std::string, FunctionWord> readFunctionWords(const std::string& path);

// Turkish board words: nouns and adjectives of the tagged lexicon (no abbreviations, no
// names, no bare verb stems, at least `minAttestedForms` forms in the spelling dictionary),
// ranked by how often the corpus uses the word's forms.
std::vector<BoardWord> buildTaggedPool(const std::vector<LexiconEntry>& lexicon,
                                       const std::vector<HunspellStem>& stems,
                                       const std::unordered_map<std::u32string, StemEvidence>& evidence,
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
