#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "tests/tools/levels/TempDir.h"
#include "tools/levels/Blocklist.h"
#include "tools/levels/Hunspell.h"
#include "tools/levels/Normalizer.h"
#include "tools/levels/Utf8.h"
#include "tools/levels/WordLists.h"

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

TEST(Dictionary, KeepsTwoToSevenLettersOfTheAlphabet) {
  Blocklist numerals;
  numerals.add(U"XV");
  auto words = buildPlainDictionary({"a", "at", "cat", "cats", "catalogs", "Bob", "cat's", "zebra", "cc", "hmm", "xv", "by"},
                                    Language::English, numerals);
  std::vector<std::string> text;
  for (const auto& w : words) text.push_back(toU8(w));
  // Too short or long, names, apostrophes, vowel-less abbreviations and listed non-words go.
  EXPECT_EQ(text, (std::vector<std::string>{"AT", "BY", "CAT", "CATS", "ZEBRA"}));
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
  auto pool = buildTaggedPool(lexicon, stems, dictionary, blocklist, Language::Turkish, 15);
  std::vector<std::string> text;
  for (const auto& w : pool) text.push_back(toU8(w.text));
  // The verbal noun "gelme" counts a third of its attested forms (60 / 3 = 20).
  EXPECT_EQ(text, (std::vector<std::string>{"MAVİ", "KEDİ", "GELME"}));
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
