#include <gtest/gtest.h>

#include "game/content/StartupContent.h"
#include "tests/game/content/TempAssets.h"

namespace quill::content {
namespace {

using testing::TempAssets;

// Normal Turkish list: 3 records, the last qualifying for a daily puzzle. Easy list: 1.
void writeTurkish(const TempAssets& assets) {
  assets.write("database/LogoListTR", R"({"logosarray": [{"level": 1}, {"level": 2},
    {"level": 501, "words": ["A","B","C","D","E","F","G","H","I","J","K","L"]}]})");
  assets.write("database/easy/LogoListTR", R"({"logosarray": [{"level": 1}]})");
  assets.write("wordlists/tr", R"({"wordsarray": ["ELMA"]})");
}

TEST(StartupContent, EasySwitchOneChoosesTheEasyList) {
  TempAssets assets;
  writeTurkish(assets);
  const auto easy = loadStartupContent(assets.store(), 1, "tr");
  EXPECT_EQ(easy.DatabaseEasyValue, 1);
  EXPECT_EQ(easy.totallevel, 1);
  EXPECT_TRUE(easy.DailyPuzzleListForSelectedLanguage.empty());  // daily puzzles come from the list in use
  ASSERT_TRUE(easy.WordListForSelectedLanguage);
  EXPECT_TRUE(easy.WordListForSelectedLanguage->contains("ELMA"));

  // Only the low 32 bits of the remote setting count.
  EXPECT_EQ(loadStartupContent(assets.store(), (std::int64_t{1} << 32) | 1, "tr").totallevel, 1);
}

TEST(StartupContent, AnyOtherSwitchValueChoosesTheNormalList) {
  TempAssets assets;
  writeTurkish(assets);
  for (std::int64_t value : {std::int64_t{0}, std::int64_t{2}, std::int64_t{-1}, std::int64_t{1} << 32}) {
    const auto normal = loadStartupContent(assets.store(), value, "tr");
    EXPECT_EQ(normal.totallevel, 3) << value;
    ASSERT_EQ(normal.DailyPuzzleListForSelectedLanguage.size(), 1u) << value;
    EXPECT_EQ(normal.DailyPuzzleListForSelectedLanguage[0]->level, 1012020);
  }
  EXPECT_EQ(databaseEasyValueFrom(std::int64_t{1} << 32), 0);
  EXPECT_EQ(databaseEasyValueFrom(-1), -1);
}

TEST(StartupContent, LanguageWithoutContentHasNoLevelsAndNoDictionary) {
  TempAssets assets;
  writeTurkish(assets);
  for (std::int64_t value : {0, 1}) {
    const auto none = loadStartupContent(assets.store(), value, "hr");
    EXPECT_EQ(none.totallevel, 0);
    EXPECT_TRUE(none.LogoListForSelectedLanguage.empty());
    EXPECT_TRUE(none.DailyPuzzleListForSelectedLanguage.empty());
    EXPECT_FALSE(none.WordListForSelectedLanguage);
  }
}

TEST(StartupContent, EasySwitchForALanguageWithoutEasyListGivesNoLevelsButKeepsTheDictionary) {
  TempAssets assets;
  assets.write("database/LogoListDE", R"({"logosarray": [{"level": 1}]})");
  assets.write("wordlists/de", R"({"wordsarray": ["HAUS"]})");
  const auto de = loadStartupContent(assets.store(), 1, "de");
  EXPECT_EQ(de.totallevel, 0);
  ASSERT_TRUE(de.WordListForSelectedLanguage);
  EXPECT_TRUE(de.WordListForSelectedLanguage->contains("HAUS"));
}

}  // namespace
}  // namespace quill::content
