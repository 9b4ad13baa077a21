#include <gtest/gtest.h>

#include <unordered_map>
#include <unordered_set>

#include "tools/levels/Checker.h"
#include "tools/levels/Crossword.h"
#include "tools/levels/Generator.h"
#include "tools/levels/LevelFile.h"
#include "tools/levels/Utf8.h"

namespace quill::levels {
namespace {

std::string pool(const char* lang) { return std::string(QUILL_SOURCE_DIR) + "/tools/levels/pools/" + lang + ".tsv"; }
std::string dictionary(const char* lang) { return std::string(QUILL_ASSETS_DIR) + "/wordlists/" + lang + ".json"; }

std::string describe(const CheckReport& report) {
  std::string text;
  for (const auto& d : report.defects) text += "level " + std::to_string(d.level) + ": " + d.message + "\n";
  return text;
}

GeneratorOptions options(Language language, ListKind kind, int count, std::uint64_t seed) {
  GeneratorOptions o;
  o.language = language;
  o.kind = kind;
  o.count = count;
  o.seed = seed;
  o.fixedLevels = defaultFixedLevels(language);
  return o;
}

TEST(Generator, SmallListPassesCheckAgainstTheDictionary) {
  for (auto [lang, language] : {std::pair{"tr", Language::Turkish}, std::pair{"en", Language::English}}) {
    auto levels = generateLevels(readPool(pool(lang)), options(language, ListKind::Normal, 60, 5));
    ASSERT_EQ(levels.size(), 60u);
    auto words = readDictionary(dictionary(lang));
    std::unordered_set<std::string> dict(words.begin(), words.end());
    CheckOptions check;
    check.dictionary = &dict;
    auto report = checkLevels(levels, check);
    EXPECT_TRUE(report.defects.empty()) << lang << "\n" << describe(report);
    for (std::size_t i = 0; i < levels.size(); ++i) EXPECT_EQ(levels[i].level, static_cast<int>(i) + 1);
    // Difficulty rises smoothly: three-letter wheels first, never a jump of two letters
    // between neighbouring levels, larger wheels on average after the first twenty.
    EXPECT_EQ(toU32(levels[2].wheelword).size(), 3u);
    double early = 0, later = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
      std::size_t size = toU32(levels[i].wheelword).size();
      EXPECT_GE(size, 3u);
      EXPECT_LE(size, 5u) << "level " << i + 1;
      (i < 20 ? early : later) += static_cast<double>(size);
    }
    EXPECT_LT(early / 20, later / 40) << lang;
  }
}

TEST(Generator, TurkishLevelOneIsRafThenFar) {
  auto levels = generateLevels(readPool(pool("tr")), options(Language::Turkish, ListKind::Normal, 2, 9));
  EXPECT_EQ(levels[0].words, (std::vector<std::string>{"RAF", "FAR"}));
  EXPECT_EQ(toU32(levels[0].wheelword).size(), 3u);
  EXPECT_EQ(levels[1].words.size(), 2u);
}

TEST(Generator, SameInputsGiveTheSameFileAndAnotherSeedAnother) {
  auto words = readPool(pool("en"));
  auto a = formatLevelList(generateLevels(words, options(Language::English, ListKind::Easy, 40, 11)));
  auto b = formatLevelList(generateLevels(words, options(Language::English, ListKind::Easy, 40, 11)));
  auto c = formatLevelList(generateLevels(words, options(Language::English, ListKind::Easy, 40, 12)));
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

TEST(Generator, LateLevelsAreLargeAndSound) {
  auto o = options(Language::Turkish, ListKind::Normal, 40, 3);
  o.firstLevel = 501;
  auto levels = generateLevels(readPool(pool("tr")), o);
  ASSERT_EQ(levels.front().level, 501);
  CheckOptions check;
  check.firstLevel = 501;
  auto report = checkLevels(levels, check);
  EXPECT_TRUE(report.defects.empty()) << describe(report);
  int large = 0;
  for (const auto& level : levels) {
    if (level.words.size() >= 12) ++large;
    EXPECT_GE(level.words.size(), 4u);
    EXPECT_GE(toU32(level.wheelword).size(), 6u);
  }
  EXPECT_GT(large, 5);  // a share of the seven-letter levels aims at a daily puzzle's 12 words
}

TEST(Generator, NoWordOnMoreThanItsShareNoWheelTwiceCommonWordsFirst) {
  auto words = readPool(pool("en"));
  auto levels = generateLevels(words, options(Language::English, ListKind::Normal, 200, 7));
  std::unordered_map<std::string, int> ranks;
  for (const auto& w : words) ranks.emplace(toU8(w.text), w.rank);
  CheckOptions check;
  check.ranks = &ranks;
  check.maxShare = 6.0 / 200;  // 3 % of 200 levels
  auto report = checkLevels(levels, check);
  EXPECT_TRUE(report.defects.empty()) << describe(report);
  EXPECT_LE(report.levels.topLevels, 6u);
  EXPECT_EQ(report.levels.distinctWheels, 200u);
  EXPECT_EQ(report.uncommonEarlyWords, 0u);  // levels 1 to 100 keep to the common words
}

TEST(Generator, PoolTooSmallIsAnErrorNamingTheLevel) {
  std::vector<BoardWord> tiny{{U"CAT", 0}, {U"ACT", 1}};
  auto o = options(Language::English, ListKind::Normal, 3, 1);
  o.fixedLevels.clear();  // the lesson's words are not in this pool
  try {
    generateLevels(tiny, o);
    FAIL() << "expected an error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("level 2"), std::string::npos) << e.what();
  }
}

TEST(Crossword, LayoutHasNoSideBySideWordsOrStrayRuns) {
  Rng rng(42);
  LayoutRequest request;
  request.words = {U"PLANETS", U"PLANE", U"PLANT", U"SLEPT", U"SPENT", U"PANEL", U"PLATE", U"LEAN", U"NEAT", U"SLAP",
                   U"SPAN", U"TAPE", U"NEST", U"PEN", U"NAP", U"APE"};
  request.targetWords = 12;
  auto crossword = layOut(request, rng);
  ASSERT_TRUE(crossword);
  EXPECT_GE(crossword->placements.size(), 8u);
  EXPECT_LE(crossword->rows, kMaxRows);
  EXPECT_LE(crossword->columns, kMaxColumns);
  std::multiset<std::u32string> placed;
  for (const auto& p : crossword->placements) placed.insert(request.words[p.word]);
  auto runs = letterRuns(crossword->cells, crossword->rows, crossword->columns);
  EXPECT_EQ(std::multiset<std::u32string>(runs.begin(), runs.end()), placed);
}

TEST(Crossword, LetterRunsAreMaximal) {
  auto runs = letterRuns(U"CAT" U"O0O" U"WOE", 3, 3);
  EXPECT_EQ(std::set<std::u32string>(runs.begin(), runs.end()),
            (std::set<std::u32string>{U"CAT", U"WOE", U"COW", U"TOE"}));
}

}  // namespace
}  // namespace quill::levels
