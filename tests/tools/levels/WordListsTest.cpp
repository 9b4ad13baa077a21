#include <gtest/gtest.h>

#include <map>

#include <filesystem>
#include <fstream>
#include <set>

#include "tests/tools/levels/TempDir.h"
#include "tools/levels/Blocklist.h"
#include "tools/levels/Corpus.h"
#include "tools/levels/Hunspell.h"
#include "tools/levels/Normalizer.h"
#include "tools/levels/Utf8.h"
#include "tools/levels/LeftOut.h"
#include "tools/levels/WordLists.h"
#include "tools/levels/WordNet.h"

namespace quill::levels {
namespace {

std::optional<std::string> upper(const char* word, Language language) {
  auto out = normalizeWord(word, language);
  if (!out) return std::nullopt;
  return toU8(*out);
}

TEST(Normalizer, TurkishCasingAndAlphabet) {
  EXPECT_EQ(upper("iğne", Language::Turkish), "İĞNE");
  EXPECT_EQ(upper("ılık", Language::Turkish), "ILIK");
  EXPECT_EQ(upper("şüphe", Language::Turkish), "ŞÜPHE");
  EXPECT_EQ(upper("çöl", Language::Turkish), "ÇÖL");
  // Letters outside the 29 of the Turkish alphabet, punctuation and names are dropped.
  for (const char* word : {"kâğıt", "wifi", "quiz", "xenon", "a'da", "ev-bark", "Ankara", "İzmir", ""}) {
    EXPECT_EQ(upper(word, Language::Turkish), std::nullopt) << word;
  }
}

TEST(Normalizer, EnglishCasingAndAlphabet) {
  EXPECT_EQ(upper("bridge", Language::English), "BRIDGE");
  EXPECT_EQ(upper("fix", Language::English), "FIX");  // English i stays I
  for (const char* word : {"naïve", "don't", "Paris", "çay", "x1"}) {
    EXPECT_EQ(upper(word, Language::English), std::nullopt) << word;
  }
}

class TempDir : public TempDirTest {
 protected:
  std::string write(const std::string& name, const std::string& text) { return writeFile(name, text); }
};

using HunspellReader = TempDir;

TEST_F(HunspellReader, ExpandsNumericFlagsStripsAndConditions) {
  auto aff = write("t.aff",
                   "SET UTF-8\nFLAG num\nNEEDAFFIX 9\n"
                   "SFX 1 Y 1\nSFX 1 0 lar .\n"
                   "SFX 2 N 2\nSFX 2 0 ı [^aeıioöuü]\nSFX 2 0 yı [aeıioöuü]\n"
                   "SFX 3 N 1\nSFX 3 k ğı k\n"
                   "PFX 4 Y 1\nPFX 4 0 ön .\n");
  auto dic = write("t.dic", "5\nkitap/1,2\nkapı/2\nçocuk/3\nbağ/9,1\nev/4,1\n");
  auto affixes = readAffixes(aff);
  auto stems = readStems(dic, affixes);
  ASSERT_EQ(stems.size(), 5u);
  std::set<std::string> forms;
  for (const auto& stem : stems) expandStem(stem, affixes, [&](const std::u32string& f) { forms.insert(toU8(f)); });
  EXPECT_EQ(forms, (std::set<std::string>{"kitap", "kitaplar", "kitapı", "kapı", "kapıyı", "çocuk", "çocuğı",
                                          "bağlar", "ev", "evlar", "önev", "önevlar"}));
  // "bağ" needs an affix to be a word; "ön" + "ev" + "lar" is a cross product.

  auto dictionary = buildHunspellDictionary(affixes, stems, Language::Turkish);
  std::set<std::string> words;
  for (const auto& w : dictionary) words.insert(toU8(w));
  EXPECT_TRUE(words.count("KİTAPI"));
  EXPECT_TRUE(words.count("ÇOCUĞI"));
  EXPECT_FALSE(words.count("KITAPI"));
  EXPECT_FALSE(words.count("KİTAPLAR"));  // eight letters: no wheel spells it
}

TEST_F(HunspellReader, CorpusFormsCountForTheLongestStemThatMakesThem) {
  // herk + esin and herkes + in both spell herkesin; hasa + n spells the name Hasan. A form
  // counts for the longest stem making it, a name taking part without evidence of its own.
  auto aff = write("t.aff", "SET UTF-8\nFLAG num\nSFX 1 Y 2\nSFX 1 0 esin .\nSFX 1 0 i .\n"
                            "SFX 2 Y 2\nSFX 2 0 in .\nSFX 2 0 i .\nSFX 3 Y 2\nSFX 3 0 n .\nSFX 3 0 r .\n");
  auto dic = write("t.dic", "4\nherk/1\nherkes/2\nhasa/3\nHasan/3\n");
  auto affixes = readAffixes(aff);
  auto stems = readStems(dic, affixes);
  TokenCounts corpus{{"herkesin", 120}, {"herkes", 200}, {"herki", 1}, {"hasan", 160}, {"hasar", 12}, {"hasa", 2},
                     {"hasanr", 5}};
  auto evidence = collectStemEvidence(stems, affixes, corpus);
  EXPECT_EQ(evidence.at(U"herk").total(), 1u);        // herki only
  EXPECT_EQ(evidence.at(U"herkes").total(), 320u);    // herkes, herkesin
  EXPECT_EQ(evidence.at(U"hasa").total(), 14u);       // hasa, hasar; hasan is the name's
  EXPECT_FALSE(evidence.count(U"Hasan"));
}

TEST_F(HunspellReader, ReportsMissingAndMalformedFiles) {
  EXPECT_THROW(readAffixes((dir_ / "missing.aff").string()), std::runtime_error);
  auto aff = write("bad.aff", "SET ISO8859-9\n");
  EXPECT_THROW(readAffixes(aff), std::runtime_error);
  try {
    readAffixes(write("cond.aff", "SET UTF-8\nSFX A Y 1\nSFX A 0 s [ae\n"));
    FAIL() << "expected an error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("cond.aff:3"), std::string::npos) << e.what();
  }
}

TEST(BoardPool, BlockedWordsNeverEnterThePool) {
  Dictionary dictionary{U"BAD", U"CAT", U"DOG", U"RAT", U"ZZZ"};
  Blocklist blocklist;
  blocklist.add(U"RAT");
  auto pool = buildFrequencyPool({{"dog", 50}, {"Cat", 30}, {"cat", 40}, {"rat", 90}, {"gnu", 99}, {"bad", 10}},
                                 dictionary, blocklist, Language::English, 100);
  std::vector<std::string> text;
  for (const auto& w : pool) text.push_back(toU8(w.text));
  // "Cat" and "cat" add up; "gnu" is not in the dictionary; "rat" is blocked.
  EXPECT_EQ(text, (std::vector<std::string>{"CAT", "DOG", "BAD"}));
  EXPECT_EQ(pool[0].rank, 0);
  EXPECT_EQ(pool[2].rank, 2);
}

TEST(BoardPool, TaggedLexiconKeepsCommonNounsAndAdjectives) {
  std::vector<LexiconEntry> lexicon = {
      {"kedi", {"CL_ISIM"}},           {"mavi", {"IS_ADJ"}},        {"gel", {"CL_FIIL"}},
      {"abd", {"CL_ISIM", "IS_KIS"}},  {"ankara", {"IS_OA"}},       {"göt", {"CL_ISIM"}},
      {"nadir", {"CL_ISIM"}},          {"gelme", {"CL_ISIM"}},      {"ev", {"CL_ISIM"}},
  };
  std::vector<HunspellStem> stems;
  auto stem = [&](const char* word, std::size_t flags) {
    stems.push_back({toU32(word), std::vector<std::uint32_t>(flags, 1)});
  };
  stem("kedi", 40); stem("mavi", 60); stem("gel", 90); stem("abd", 50); stem("ankara", 50);
  stem("göt", 50); stem("nadir", 3); stem("gelme", 60); stem("ev", 90);
  Dictionary dictionary;
  for (const char* w : {"KEDİ", "MAVİ", "GEL", "ABD", "ANKARA", "GÖT", "NADİR", "GELME", "EV"}) dictionary.push_back(toU32(w));
  std::sort(dictionary.begin(), dictionary.end());
  Blocklist blocklist;
  blocklist.add(U"GÖT");
  std::unordered_map<std::u32string, StemEvidence> corpus{
      {U"kedi", {30, 60, 0}}, {U"mavi", {40, 20, 0}}, {U"gel", {50, 100, 0}}, {U"gelme", {10, 290, 0}}, {U"ev", {99, 99, 0}}};
  auto pool = buildTaggedPool(lexicon, stems, corpus, dictionary, blocklist, Language::Turkish, 15);
  std::vector<std::string> text;
  for (const auto& w : pool) text.push_back(toU8(w.text));
  // Ranked by how often the corpus uses the word's forms; the verbal noun "gelme" counts a
  // third (100); too few attested forms (nadir), blocked (göt), two letters (ev),
  // abbreviations and names stay out.
  EXPECT_EQ(text, (std::vector<std::string>{"GEL", "GELME", "KEDİ", "MAVİ"}));
}

TEST(LeftOut, TurkishNamesAndAbbreviationsGoCommonNounsThatAreNamesStay) {
  std::vector<LexiconEntry> lexicon = {
      {"nato", {"IS_ADJ", "IS_OA"}}, {"deniz", {"CL_ISIM", "IS_OA"}}, {"abd", {"IS_KIS", "IS_OA"}},
      {"ahmet", {"IS_OA"}},          {"kedi", {"CL_ISIM"}},            {"mert", {"IS_ADJ", "IS_OA"}},
  };
  std::vector<HunspellStem> stems;
  for (const char* w : {"nato", "deniz", "abd", "ahmet", "kedi", "mert", "Ayşe", "Deniz"}) stems.push_back({toU32(w), {}});
  std::unordered_map<std::u32string, StemEvidence> corpus{
      {U"nato", {62, 0, 35}},  // NATO'nun: written as a name, never inflected as a word
      {U"deniz", {157, 76, 14}},
      {U"mert", {12, 3, 3}},  // as often a word as a name: kept
  };
  auto out = judgeTurkishStems(stems, lexicon, corpus);
  std::map<std::string, std::string> words;
  for (const auto& w : out.words) words[toU8(w.word)] = w.reason;
  EXPECT_EQ(words.size(), 4u);
  EXPECT_TRUE(words.count("NATO") && words.count("ABD") && words.count("AHMET") && words.count("AYŞE"));
  EXPECT_NE(words["ABD"].find("abbreviation"), std::string::npos);
  EXPECT_NE(words["AYŞE"].find("capitalised"), std::string::npos);
  EXPECT_EQ(out.lowerCaseStems, (std::unordered_set<std::u32string>{U"nato", U"abd", U"ahmet"}));
}

TEST(LeftOut, AnAdjectiveTheCorpusAlsoWritesAsASurnameStaysWhenListedAsAWord) {
  std::vector<LexiconEntry> lexicon = {{"sağlam", {"IS_ADJ", "IS_OA"}}, {"onat", {"IS_ADJ", "IS_OA"}}};
  std::vector<HunspellStem> stems{{U"sağlam", {}}, {U"onat", {}}};
  // Both read like NATO to the corpus: bare uses and apostrophe suffixes in the same measure.
  std::unordered_map<std::u32string, StemEvidence> corpus{{U"sağlam", {100, 2, 40}}, {U"onat", {29, 0, 9}}};
  auto names = [](const LeftOutWords& out) {
    std::vector<std::string> words;
    for (const auto& w : out.words) words.push_back(toU8(w.word));
    return words;
  };
  EXPECT_EQ(names(judgeTurkishStems(stems, lexicon, corpus)), (std::vector<std::string>{"ONAT", "SAĞLAM"}));
  Blocklist common;
  common.add(U"SAĞLAM");
  auto out = judgeTurkishStems(stems, lexicon, corpus, &common);
  EXPECT_EQ(names(out), std::vector<std::string>{"ONAT"});
  EXPECT_EQ(out.lowerCaseStems, std::unordered_set<std::u32string>{U"onat"});
}

TEST(ShippedContent, TheTurkishDictionaryTakesTheListedCommonWordsAndNoBoardHoldsThem) {
  auto common = Blocklist::load(std::string(QUILL_SOURCE_DIR) + "/tools/levels/common-names-tr.txt", Language::Turkish);
  EXPECT_GT(common.size(), 10u);
  auto pool = readPool(std::string(QUILL_SOURCE_DIR) + "/tools/levels/pools/tr.tsv");
  for (const auto& word : pool) EXPECT_FALSE(common.blocks(word.text)) << toU8(word.text);
  auto leftOut = readLeftOut(std::string(QUILL_SOURCE_DIR) + "/tools/levels/pools/left-out-tr.tsv");
  std::ifstream file(std::string(QUILL_SOURCE_DIR) + "/assets/wordlists/tr.json", std::ios::binary);
  const std::string dictionary{std::istreambuf_iterator<char>(file), {}};
  for (const auto& word : common.words()) {
    EXPECT_EQ(leftOut.count(toU8(word)), 0u) << toU8(word);
    EXPECT_NE(dictionary.find('"' + toU8(word) + '"'), std::string::npos) << toU8(word);
  }
}

using BlocklistFile = TempDir;

TEST_F(BlocklistFile, LoadsLowerCaseWordsAndRejectsOthers) {
  auto path = write("block.txt", "# comment\nsik\nıslak\n\n");
  auto list = Blocklist::load(path, Language::Turkish);
  EXPECT_TRUE(list.blocks(U"SİK"));
  EXPECT_TRUE(list.blocks(U"ISLAK"));
  EXPECT_FALSE(list.blocks(U"SIK"));
  EXPECT_THROW(Blocklist::load(write("bad.txt", "Ankara\n"), Language::Turkish), std::runtime_error);
}

TEST(ShippedBlocklists, NoBlockedWordInTheShippedPools) {
  for (const char* lang : {"tr", "en"}) {
    auto language = *parseLanguage(lang);
    auto blocklist = Blocklist::load(std::string(QUILL_SOURCE_DIR) + "/tools/levels/blocklist-" + lang + ".txt", language);
    EXPECT_GT(blocklist.size(), 20u);
    auto pool = readPool(std::string(QUILL_SOURCE_DIR) + "/tools/levels/pools/" + lang + ".tsv");
    for (const auto& word : pool) EXPECT_FALSE(blocklist.blocks(word.text)) << toU8(word.text);
  }
}

}  // namespace
}  // namespace quill::levels

namespace quill::levels {
namespace {

// A WordNet of three nouns and one verb, laid out as Debian installs it: a synset's offset
// is its line's byte offset in the data file.
class SmallWordNet : public TempDir {
 protected:
  std::string make() {
    std::filesystem::create_directories(dir_ / "wn");
    auto data = [&](const std::string& pos, const std::vector<std::string>& lines, std::vector<std::size_t>& offsets) {
      std::string text = "  1 licence header\n";
      for (const auto& line : lines) {
        offsets.push_back(text.size());
        text += std::to_string(text.size()) + line + "\n";
      }
      write("wn/data." + pos, text);
    };
    std::vector<std::size_t> nouns, verbs;
    data("noun", {" 05 n 01 cat 0 000 | feline mammal usually having thick soft fur; \"the cat purred\"",
                  " 15 n 01 Paris 0 000 | the capital of France",
                  " 05 n 02 bill 0 beak 0 000 | horny projecting mouth of a bird"},
         nouns);
    data("verb", {" 38 v 01 run 0 000 | move fast by using one's feet"}, verbs);
    write("wn/index.noun", "  1 licence header\ncat n 1 0 1 0 " + std::to_string(nouns[0]) + "\nparis n 1 0 1 0 " +
                               std::to_string(nouns[1]) + "\nbill n 1 0 1 0 " + std::to_string(nouns[2]) + "\n");
    write("wn/index.verb", "run v 1 0 1 0 " + std::to_string(verbs[0]) + "\n");
    for (const char* f : {"data.adj", "data.adv", "index.adj", "index.adv", "noun.exc", "adj.exc", "adv.exc", "cntlist.rev"}) {
      write(std::string("wn/") + f, "");
    }
    write("wn/verb.exc", "ran run\n");
    return (dir_ / "wn").string();
  }
};

TEST_F(SmallWordNet, EnglishKeepsWordsWithAMeaningAndListsTheRest) {
  auto wordnet = WordNet::load(make());
  std::unordered_map<std::string, FunctionWord> functionWords{{"the", {"article", "used before a noun"}}};
  Blocklist numerals;
  numerals.add(U"XV");
  auto english = buildEnglishWords({"cat", "cats", "ran", "Paris", "paris", "the", "bill", "xyzzy", "cc", "xv",
                                    "catalogs", "Bob", "cat's"},
                                   wordnet, functionWords, numerals);
  std::vector<std::string> kept;
  for (const auto& w : english.dictionary) kept.push_back(toU8(w));
  EXPECT_EQ(kept, (std::vector<std::string>{"BILL", "CAT", "CATS", "RAN", "THE"}));
  std::map<std::string, std::string> why;
  for (const auto& w : english.leftOut.words) why[toU8(w.word)] = w.reason;
  EXPECT_NE(why["PARIS"].find("WordNet writes it with capitals"), std::string::npos);
  EXPECT_NE(why["XYZZY"].find("no meaning"), std::string::npos);
  EXPECT_NE(why["CC"].find("no vowel"), std::string::npos);
  EXPECT_NE(why["BOB"].find("capitalised"), std::string::npos);
  EXPECT_TRUE(why.count("XV"));
  // Inflected forms carry their base's meaning, without WordNet's examples.
  std::map<std::string, content::Meaning> meanings;
  for (const auto& m : english.meanings) meanings[m.word] = m;
  EXPECT_EQ(meanings["CATS"], (content::Meaning{"CATS", "noun", "CAT", "feline mammal usually having thick soft fur"}));
  EXPECT_EQ(meanings["RAN"].lemma, "RUN");
  EXPECT_EQ(meanings["RAN"].partOfSpeech, "verb");
  EXPECT_EQ(meanings["THE"].gloss, "used before a noun");
  EXPECT_EQ(meanings.size(), 5u);
}

TEST(WordNetGloss, ShortGlossCutsAtAClauseOrAWord) {
  EXPECT_EQ(shortGloss("a domestic animal; \"an example\"", 100), "a domestic animal");
  EXPECT_EQ(shortGloss("first part; second part that is long", 20), "first part");
  EXPECT_EQ(shortGloss("one two three four five six", 14), "one two\xE2\x80\xA6");
}

}  // namespace
}  // namespace quill::levels
