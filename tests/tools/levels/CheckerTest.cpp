#include <gtest/gtest.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "tools/levels/Checker.h"

namespace quill::levels {
namespace {

LevelRecord level(std::string grid, int rows, int columns, std::vector<std::string> words, std::string wheel,
                  int number) {
  return {std::move(grid), std::move(words), rows, columns, std::move(wheel), number};
}

// Two sound tutorial levels, then the level under test at position 3.
std::vector<LevelRecord> listWith(const LevelRecord& third) {
  return {level("RAF" "00A" "00R", 3, 3, {"RAF", "FAR"}, "FAR", 1),
          level("NOW" "00O" "00N", 3, 3, {"NOW", "WON"}, "WON", 2), third};
}

LevelRecord soundThird() { return level("CAT" "O00" "W00", 3, 3, {"CAT", "COW"}, "TOCAW", 3); }

bool reports(const CheckReport& report, int levelNumber, const std::string& fragment) {
  for (const auto& d : report.defects) {
    if (d.level == levelNumber && d.message.find(fragment) != std::string::npos) return true;
  }
  return false;
}

std::string describe(const CheckReport& report) {
  std::string text;
  for (const auto& d : report.defects) text += "level " + std::to_string(d.level) + ": " + d.message + "\n";
  return text;
}

TEST(Checker, SoundListHasNoDefects) {
  auto report = checkLevels(listWith(soundThird()), {});
  EXPECT_TRUE(report.defects.empty()) << describe(report);
}

struct DefectCase {
  const char* name;
  LevelRecord third;
  const char* expected;
};

TEST(Checker, EachDefectIsReportedWithItsLevel) {
  const std::vector<DefectCase> cases = {
      {"grid shorter than row x column", level("CAT" "O00" "W0", 3, 3, {"CAT", "COW"}, "TOCAW", 3), "has 8 cells"},
      {"word nowhere on the grid", level("CAT" "O00" "W00", 3, 3, {"CAT", "COW", "ACT"}, "TOCAW", 3),
       "\"ACT\" lies nowhere"},
      {"word listed twice", level("CAT" "O00" "W00", 3, 3, {"CAT", "COW", "CAT"}, "TOCAW", 3),
       "\"CAT\" is listed twice"},
      {"word not on the wheel", level("CAT" "O00" "W00", 3, 3, {"CAT", "COW"}, "TOCA", 3),
       "\"COW\" cannot be spelled"},
      {"letter multiset exceeded", level("TOT" "O00" "W00", 3, 3, {"TOT", "TOW"}, "TOW", 3),
       "\"TOT\" cannot be spelled"},
      {"accidental run", level("CAT" "O0A" "W00", 3, 3, {"CAT", "COW"}, "TOCAW", 3), "spells \"TA\""},
      {"word twice on the grid",
       level("CAT" "O00" "W00" "000" "CAT", 5, 3, {"CAT", "COW"}, "TOCAW", 3), "\"CAT\" appears 2 times"},
      {"stray letter", level("CAT" "O00" "W0X", 3, 3, {"CAT", "COW"}, "TOCAW", 3), "belong to no word"},
      {"disconnected words", level("CAT0COW", 1, 7, {"CAT", "COW"}, "TOCAW", 3), "connected"},
      {"too many columns", level("CAT00000COW", 1, 11, {"CAT", "COW"}, "TOCAW", 3), "at most 12 x 10"},
      {"too many rows", level("CAT" "O00" "W00" + std::string(30, '0'), 13, 3, {"CAT", "COW"}, "TOCAW", 3),
       "at most 12 x 10"},
      {"wheel of eight letters", level("CAT" "O00" "W00", 3, 3, {"CAT", "COW"}, "TOCAWXYZ", 3), "at most 7"},
      {"level field out of order", level("CAT" "O00" "W00", 3, 3, {"CAT", "COW"}, "TOCAW", 7), "level field is 7"},
      {"no words", level("000", 1, 3, {}, "CAT", 3), "no words"},
      {"invalid UTF-8", level("CA\xff", 1, 3, {"CAT"}, "CAT", 3), "UTF-8"},
  };
  for (const auto& c : cases) {
    auto report = checkLevels(listWith(c.third), {});
    EXPECT_TRUE(reports(report, 3, c.expected)) << c.name << "\n" << describe(report);
    for (const auto& d : report.defects) EXPECT_EQ(d.level, 3) << c.name << ": " << d.message;
  }
}

TEST(Checker, TutorialLevelsNeedExactlyTwoWordsOfThreeLetters) {
  auto oneWord = listWith(soundThird());
  oneWord[0] = level("RAF", 1, 3, {"RAF"}, "FAR", 1);
  EXPECT_TRUE(reports(checkLevels(oneWord, {}), 1, "exactly two words"));

  auto shortWord = listWith(soundThird());
  shortWord[1] = level("NO" "0N", 2, 2, {"NO", "ON"}, "NO", 2);
  auto report = checkLevels(shortWord, {});
  EXPECT_TRUE(reports(report, 2, "\"NO\" is shorter than three letters")) << describe(report);

  // From level 3 on, three words are fine.
  auto third = listWith(level("CAT" "O0O" "WOE", 3, 3, {"CAT", "COW", "TOE", "WOE"}, "TOCAWE", 3));
  EXPECT_FALSE(reports(checkLevels(third, {}), 3, "two words"));
}

TEST(Checker, FirstLevelsKeepToTheCommonWordsButTheTutorialsNamedOnes) {
  // RAF and FAR are the tutorial's named words though rare; WON and COW are rare too.
  std::unordered_map<std::string, int> ranks{{"RAF", 2600}, {"FAR", 3600}, {"NOW", 5}, {"WON", 2500},
                                             {"CAT", 10}, {"COW", 4000}};
  std::vector<std::vector<std::string>> named{{"RAF", "FAR"}};
  CheckOptions options;
  options.ranks = &ranks;
  options.fixedLevels = &named;
  auto list = listWith(soundThird());
  auto report = checkLevels(list, options);
  EXPECT_TRUE(reports(report, 2, "\"WON\" is beyond the 2000 most common words (rank 2501)")) << describe(report);
  EXPECT_TRUE(reports(report, 3, "\"COW\" is beyond the 2000 most common")) << describe(report);
  EXPECT_FALSE(reports(report, 1, "beyond")) << describe(report);
  EXPECT_EQ(report.uncommonEarlyWords, 2u);
  EXPECT_EQ(report.fixedUncommonWords, 2u);
  // From level 101 on rarer words come in; a word the pool lacks is rare too.
  options.firstLevel = 100;
  auto late = checkLevels({level("CAT" "O00" "W00", 3, 3, {"CAT", "COW"}, "TOCAW", 100),
                           level("CAT" "O00" "W00", 3, 3, {"CAT", "COW"}, "TWOCA", 101)}, options);
  EXPECT_TRUE(reports(late, 100, "\"COW\" is beyond")) << describe(late);
  EXPECT_FALSE(reports(late, 101, "beyond")) << describe(late);
  options.firstLevel = 1;
  ranks.erase("COW");
  EXPECT_TRUE(reports(checkLevels(list, options), 3, "\"COW\" is beyond the 2000 most common words (not in the pool)"));
  // The tutorial's texts name level 1's words: others there are a defect.
  list[0] = level("FAR" "00A" "00R", 3, 3, {"FAR", "RAF"}, "FAR", 1);
  EXPECT_TRUE(reports(checkLevels(list, options), 1, "the tutorial names its words RAF, FAR, the level has FAR, RAF"));
}

TEST(Checker, RepeatedWordSetNamesBothLevels) {
  auto list = listWith(soundThird());
  list.push_back(level("COW" "A00" "T00", 3, 3, {"COW", "CAT"}, "TOCAW", 4));
  auto report = checkLevels(list, {});
  EXPECT_TRUE(reports(report, 4, "same as those of level 3")) << describe(report);
}

TEST(Checker, DictionaryAndBlocklist) {
  std::unordered_set<std::string> dictionary{"RAF", "FAR", "NOW", "WON", "CAT"};
  Blocklist blocklist;
  blocklist.add(U"CAT");
  CheckOptions options;
  options.dictionary = &dictionary;
  options.blocklist = &blocklist;
  auto report = checkLevels(listWith(soundThird()), options);
  EXPECT_TRUE(reports(report, 3, "\"COW\" is not in the dictionary")) << describe(report);
  EXPECT_TRUE(reports(report, 3, "\"CAT\" is blocked")) << describe(report);
  EXPECT_EQ(report.defects.size(), 2u) << describe(report);
}

TEST(Checker, CountsDailyPuzzlesAsTheGameDerivesThem) {
  std::vector<LevelRecord> list;
  for (int n = 1; n <= 900; ++n) {
    std::vector<std::string> words(n > 500 && n % 2 == 0 ? 12 : 11, "W");
    list.push_back(level("", 0, 0, words, "", n));
  }
  EXPECT_EQ(countDailyPuzzles(list), 200u);  // the even levels 502 to 900
  for (int n = 901; n <= 1700; ++n) list.push_back(level("", 0, 0, std::vector<std::string>(12, "W"), "", n));
  EXPECT_EQ(countDailyPuzzles(list), 366u);  // capped at one per day of a leap year
}

}  // namespace
}  // namespace quill::levels

namespace quill::levels {
namespace {

TEST(CheckerVariety, SharesWheelsAndWordsThatAreNoWordsAreDefects) {
  auto list = listWith(soundThird());
  list.push_back(level("CAT" "O00" "W00", 3, 3, {"CAT", "COW"}, "WACOT", 4));  // the third's wheel again
  std::unordered_map<std::string, std::string> leftOut{{"NOW", "abbreviation (test)"}};
  CheckOptions options;
  options.maxShare = 0.4;  // CAT and COW stand on half the levels
  options.minWords = 10;
  options.leftOut = &leftOut;
  auto report = checkLevels(list, options);
  EXPECT_TRUE(reports(report, 4, "its wheel has the letters of level 3")) << describe(report);
  EXPECT_TRUE(reports(report, 0, "of the levels, more than 40.0 %")) << describe(report);
  EXPECT_TRUE(reports(report, 0, "distinct words, fewer than 10")) << describe(report);
  EXPECT_TRUE(reports(report, 2, "\"NOW\" is no word: abbreviation (test)")) << describe(report);
  EXPECT_EQ(report.levels.topLevels, 2u);
  EXPECT_DOUBLE_EQ(report.levels.topShare, 0.5);
  EXPECT_EQ(report.levels.distinctWords, 6u);
  EXPECT_EQ(report.levels.distinctWheels, 3u);
}

}  // namespace
}  // namespace quill::levels
