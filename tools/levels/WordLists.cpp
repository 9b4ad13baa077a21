#include "tools/levels/WordLists.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unordered_map>

#include "tools/levels/Normalizer.h"
#include "tools/levels/Utf8.h"
#include "tools/levels/WordNet.h"

namespace quill::levels {
namespace {

bool dictionaryLength(std::size_t length) {
  return length >= kMinDictionaryWordLength && length <= kMaxWordLength;
}

bool boardLength(std::size_t length) {
  return length >= kMinBoardWordLength && length <= kMaxWordLength;
}

void sortUnique(Dictionary& words) {
  std::sort(words.begin(), words.end());
  words.erase(std::unique(words.begin(), words.end()), words.end());
}

bool contains(const Dictionary& dictionary, const std::u32string& word) {
  return std::binary_search(dictionary.begin(), dictionary.end(), word);
}

// Ranks by descending score, ties in alphabet order so pools do not depend on source order.
std::vector<BoardWord> rankByScore(std::vector<std::pair<std::u32string, double>> scored) {
  std::sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) {
    return a.second != b.second ? a.second > b.second : a.first < b.first;
  });
  std::vector<BoardWord> pool;
  for (auto& [text, score] : scored) {
    pool.push_back({std::move(text), static_cast<int>(pool.size())});
  }
  return pool;
}

}  // namespace

Dictionary buildHunspellDictionary(const HunspellAffixes& affixes,
                                   const std::vector<HunspellStem>& stems, Language language,
                                   const std::unordered_set<std::u32string>& skippedStems) {
  Dictionary words;
  for (const auto& stem : stems) {
    if (skippedStems.count(stem.word)) continue;
    expandStem(stem, affixes, [&](const std::u32string& form) {
      if (!dictionaryLength(form.size())) return;
      if (auto word = normalizeWord(toU8(form), language)) words.push_back(std::move(*word));
    });
  }
  sortUnique(words);
  return words;
}

EnglishWords buildEnglishWords(const std::vector<std::string>& sourceWords, const WordNet& wordnet,
                               const std::unordered_map<std::string, FunctionWord>& functionWords,
                               const Blocklist& nonWords) {
  constexpr std::size_t kGlossBytes = 150;
  EnglishWords out;
  std::vector<LeftOutWord> capitalised;
  for (const auto& source : sourceWords) {
    auto word = normalizeWord(source, Language::English);
    if (!word) {
      auto upper = upperCaseWord(source, Language::English);
      if (upper && dictionaryLength(upper->size())) capitalised.push_back({*upper, "name or abbreviation (capitalised in the word list)"});
      continue;
    }
    if (!dictionaryLength(word->size())) continue;
    std::string upper = toU8(*word);
    if (nonWords.blocks(*word)) {
      out.leftOut.add(*word, "numeral or abbreviation (nonwords list)");
      continue;
    }
    if (auto f = functionWords.find(source); f != functionWords.end()) {
      out.dictionary.push_back(*word);
      out.meanings.push_back({upper, f->second.partOfSpeech, "", f->second.meaning});
      continue;
    }
    if (word->find_first_of(U"AEIOUY") == std::u32string::npos) {
      out.leftOut.add(*word, "abbreviation (no vowel)");
      continue;
    }
    if (auto meaning = wordnet.meaning(source)) {
      out.dictionary.push_back(*word);
      std::string lemma = meaning->lemma == source ? "" : toU8(*normalizeWord(meaning->lemma, Language::English));
      out.meanings.push_back({upper, meaning->partOfSpeech, lemma, shortGloss(meaning->gloss, kGlossBytes)});
    } else if (wordnet.onlyCapitalised(source)) {
      out.leftOut.add(*word, "name or acronym (WordNet writes it with capitals)");
    } else {
      out.leftOut.add(*word, "no meaning in WordNet");
    }
  }
  sortUnique(out.dictionary);
  std::sort(out.meanings.begin(), out.meanings.end(), [](const auto& a, const auto& b) { return a.word < b.word; });
  out.meanings.erase(std::unique(out.meanings.begin(), out.meanings.end(),
                                 [](const auto& a, const auto& b) { return a.word == b.word; }),
                     out.meanings.end());
  for (auto& c : capitalised) {
    if (!contains(out.dictionary, c.word)) out.leftOut.add(std::move(c.word), std::move(c.reason));
  }
  out.leftOut.sort();
  // A word both kept and left out (listed in two spellings) is kept.
  std::erase_if(out.leftOut.words, [&](const LeftOutWord& w) { return contains(out.dictionary, w.word); });
  return out;
}

std::unordered_map<std::string, FunctionWord> readFunctionWords(const std::string& path) {
  std::unordered_map<std::string, FunctionWord> words;
  for (const auto& line : readLines(path)) {
    auto tab1 = line.find('\t');
    auto tab2 = tab1 == std::string::npos ? std::string::npos : line.find('\t', tab1 + 1);
    if (tab2 == std::string::npos || tab1 == 0 || tab2 + 1 >= line.size()) {
      throw std::runtime_error(path + ": expected word<TAB>part of speech<TAB>meaning, not \"" + line + "\"");
    }
    words[line.substr(0, tab1)] = {line.substr(tab1 + 1, tab2 - tab1 - 1), line.substr(tab2 + 1)};
  }
  return words;
}

std::vector<BoardWord> buildTaggedPool(const std::vector<LexiconEntry>& lexicon,
                                       const std::vector<HunspellStem>& stems,
                                       const std::unordered_map<std::u32string, StemEvidence>& evidence,
                                       const Dictionary& dictionary, const Blocklist& blocklist,
                                       Language language, int minAttestedForms) {
  std::unordered_map<std::u32string, std::size_t> attested;
  for (const auto& stem : stems) {
    auto& count = attested[stem.word];
    count = std::max(count, stem.flags.size());
  }
  std::unordered_map<std::string, const LexiconEntry*> byWord;
  for (const auto& entry : lexicon) byWord.emplace(entry.word, &entry);
  auto isVerb = [&](const std::string& word) {
    auto it = byWord.find(word);
    return it != byWord.end() && it->second->has("CL_FIIL");
  };

  std::unordered_map<std::u32string, double> best;
  for (const auto& entry : lexicon) {
    if (!entry.has("CL_ISIM") && !entry.has("IS_ADJ") && !entry.has("CL_FIIL")) continue;
    if (entry.has("IS_KIS")) continue;  // abbreviation
    auto upper = normalizeWord(entry.word, language);
    if (!upper || !boardLength(upper->size())) continue;
    if (!contains(dictionary, *upper) || blocklist.blocks(*upper)) continue;
    auto it = attested.find(toU32(entry.word));
    if (it == attested.end() || it->second < static_cast<std::size_t>(minAttestedForms)) continue;
    // How often the corpus uses the word's forms; the richness of its forms in the spelling
    // dictionary orders the words the corpus never meets.
    auto e = evidence.find(toU32(entry.word));
    double score = (e == evidence.end() ? 0.0 : static_cast<double>(e->second.total())) +
                   static_cast<double>(it->second) / 10000.0;
    // A verbal noun (yazma, gelme) shares its forms with its verb (yazmak); a fair word,
    // but it should not crowd out the plain nouns of the first levels.
    const std::string& w = entry.word;
    if (w.size() >= 4 && (w.ends_with("ma") || w.ends_with("me")) &&
        isVerb(w.substr(0, w.size() - 2))) {
      score /= 3;
    }
    auto& slot = best[*upper];
    slot = std::max(slot, score);
  }
  return rankByScore({best.begin(), best.end()});
}

std::vector<BoardWord> buildFrequencyPool(const std::vector<WordCount>& frequencies,
                                          const Dictionary& dictionary,
                                          const Blocklist& blocklist, Language language,
                                          std::size_t maxWords) {
  // SUBTLEX counts a capitalised spelling (sentence starts) apart; fold them together.
  std::unordered_map<std::u32string, double> counts;
  for (const auto& item : frequencies) {
    std::string lower = item.word;
    for (char& c : lower) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    auto upper = normalizeWord(lower, language);
    if (!upper || !boardLength(upper->size())) continue;
    if (!contains(dictionary, *upper) || blocklist.blocks(*upper)) continue;
    counts[*upper] += static_cast<double>(item.count);
  }
  auto pool = rankByScore({counts.begin(), counts.end()});
  if (pool.size() > maxWords) pool.resize(maxWords);
  return pool;
}

void writePool(const std::string& path, const std::vector<BoardWord>& pool) {
  std::ofstream out(path, std::ios::binary);
  if (!out) throw std::runtime_error("cannot write pool " + path);
  for (const auto& word : pool) out << toU8(word.text) << '\t' << word.rank << '\n';
  if (!out) throw std::runtime_error("cannot write pool " + path);
}

std::vector<BoardWord> readPool(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read pool " + path);
  std::vector<BoardWord> pool;
  int lineNumber = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    if (line.empty()) continue;
    auto tab = line.find('\t');
    try {
      if (tab == std::string::npos) throw std::runtime_error("expected WORD<TAB>rank");
      pool.push_back({toU32(line.substr(0, tab)), std::stoi(line.substr(tab + 1))});
    } catch (const std::exception& e) {
      throw std::runtime_error(path + ":" + std::to_string(lineNumber) + ": " + e.what());
    }
  }
  return pool;
}

}  // namespace quill::levels
