#include <gtest/gtest.h>

#include "game/content/ContentError.h"
#include "game/content/GetLogo.h"
#include "game/content/LanguageTable.h"
#include "tests/game/content/TempAssets.h"

namespace quill::content {
namespace {

using testing::TempAssets;

TEST(LevelList, ReadsRecordsInFileOrderWithTheirFields) {
  TempAssets assets;
  // Levels out of order on purpose: the list keeps file order, `level` is only data.
  assets.write("database/LogoListTR", R"({"logosarray": [
    {"generated_set": "ŞAL0", "words": ["ŞAL", "AL"], "row": 2, "column": 2, "wheelword": "ŞAL", "level": 7},
    {"level": 3, "row": 1, "column": 3, "generated_set": "ABC", "wheelword": "CBA", "words": ["ABC"],
     "author": "someone", "extra": {"nested": [1, 2]}}
  ]})");
  const LogoList list = GetLogo::LoadLogoList(assets.store(), "tr");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->generated_set, "ŞAL0");
  EXPECT_EQ(list[0]->words.list(), (std::vector<std::string>{"ŞAL", "AL"}));
  EXPECT_EQ(list[0]->row, 2);
  EXPECT_EQ(list[0]->column, 2);
  EXPECT_EQ(list[0]->wheelword, "ŞAL");
  EXPECT_EQ(list[0]->level, 7);
  EXPECT_EQ(list[1]->level, 3);
  EXPECT_EQ(list[1]->generated_set, "ABC");
}

TEST(LevelList, MissingOrNullKeysLeaveEmptyFields) {
  TempAssets assets;
  assets.write("database/LogoListEN", R"({"logosarray": [{"row": 3}, {"words": null, "generated_set": null}]})");
  const LogoList list = GetLogo::LoadLogoList(assets.store(), "en");
  ASSERT_EQ(list.size(), 2u);
  for (const auto& logo : list) {
    EXPECT_EQ(logo->generated_set, "");
    EXPECT_TRUE(logo->words.empty());
    EXPECT_EQ(logo->column, 0);
    EXPECT_EQ(logo->wheelword, "");
    EXPECT_EQ(logo->level, 0);
  }
  EXPECT_EQ(list[0]->row, 3);

  assets.write("database/LogoListDE", R"({"version": 2})");
  EXPECT_TRUE(GetLogo::LoadLogoList(assets.store(), "de").empty());
}

TEST(LevelList, EqualRecordsAreStillDifferentPuzzles) {
  TempAssets assets;
  assets.write("database/LogoListEN", R"({"logosarray": [{"generated_set": "A"}, {"generated_set": "A"}]})");
  const LogoList list = GetLogo::LoadLogoList(assets.store(), "en");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_NE(list[0], list[1]);
}

TEST(LevelList, AliasesReadAnotherLanguagesAssets) {
  TempAssets assets;
  assets.write("database/LogoListHR", R"({"logosarray": [{"level": 1}]})");
  assets.write("database/LogoListAZ", R"({"logosarray": [{"level": 1}, {"level": 2}]})");
  EXPECT_EQ(GetLogo::LoadLogoList(assets.store(), "sr").size(), 1u);
  EXPECT_EQ(GetLogo::LoadLogoList(assets.store(), "ky").size(), 2u);
  // "hr" and "az" have no entry of their own, even though their files exist.
  EXPECT_TRUE(GetLogo::LoadLogoList(assets.store(), "hr").empty());
  EXPECT_TRUE(GetLogo::LoadLogoList(assets.store(), "az").empty());
}

TEST(LanguageTable, CoversTheContentLanguagesAndNothingElse) {
  const std::vector<std::string> codes{"ar", "bg", "cs", "da", "de", "el", "en", "es", "fa", "fi", "fr",
                                       "he", "hu", "id", "it", "ja", "ko", "ky", "lt", "ms", "nl", "no",
                                       "pl", "pt", "ro", "ru", "sk", "sl", "sr", "sv", "th", "tr", "uk"};
  for (const auto& code : codes) EXPECT_TRUE(contentAssetsFor(code)) << code;
  for (const char* code : {"hr", "az", "zh", "TR", "", "tr "}) EXPECT_FALSE(contentAssetsFor(code)) << code;

  EXPECT_EQ(contentAssetsFor("tr")->levelList, "database/LogoListTR");
  EXPECT_EQ(contentAssetsFor("tr")->dictionary, "wordlists/tr");
  EXPECT_EQ(contentAssetsFor("sr")->levelList, "database/LogoListHR");
  EXPECT_EQ(contentAssetsFor("sr")->dictionary, "wordlists/hr");
  EXPECT_EQ(contentAssetsFor("ky")->levelList, "database/LogoListAZ");
  EXPECT_EQ(contentAssetsFor("ky")->dictionary, "wordlists/az");
}

TEST(LevelList, EasyListsExistForEnglishAndTurkishOnly) {
  TempAssets assets;
  assets.write("database/easy/LogoListEN", R"({"logosarray": [{"level": 1}]})");
  assets.write("database/easy/LogoListTR", R"({"logosarray": [{"level": 1}, {"level": 2}]})");
  assets.write("database/LogoListDE", R"({"logosarray": [{"level": 1}]})");
  EXPECT_EQ(GetLogo::LoadLogoListEasy(assets.store(), "en").size(), 1u);
  EXPECT_EQ(GetLogo::LoadLogoListEasy(assets.store(), "tr").size(), 2u);
  EXPECT_TRUE(GetLogo::LoadLogoListEasy(assets.store(), "de").empty());
  EXPECT_TRUE(GetLogo::LoadLogoListEasy(assets.store(), "xx").empty());
}

TEST(LevelList, LanguageWithoutEntryIsEmptyWithoutTouchingAssets) {
  TempAssets assets;  // nothing written: a code without content must not look for files
  EXPECT_TRUE(GetLogo::LoadLogoList(assets.store(), "zz").empty());
}

TEST(LevelList, DefectiveAssetsFailNamingTheAsset) {
  TempAssets assets;
  try {
    GetLogo::LoadLogoList(assets.store(), "tr");
    FAIL() << "missing asset accepted";
  } catch (const AssetError& e) {
    EXPECT_NE(std::string(e.what()).find("database/LogoListTR"), std::string::npos) << e.what();
  }

  struct Case {
    const char* json;
    const char* mentions;
  };
  const Case cases[] = {
      {R"({"logosarray": [{"level": 1},)", "not valid JSON"},
      {R"({"logosarray": []} trailing)", "not valid JSON"},
      {R"([1, 2])", "root is not a JSON object"},
      {R"({"logosarray": {"level": 1}})", "\"logosarray\" is not an array"},
      {R"({"logosarray": [{"level": 1}, 5]})", "level record 2 is not an object"},
      {R"({"logosarray": [{"row": "7"}]})", "key \"row\" is not a 32-bit integer"},
      {R"({"logosarray": [{"level": 7.5}]})", "key \"level\" is not a 32-bit integer"},
      {R"({"logosarray": [{"level": 3000000000}]})", "key \"level\" is not a 32-bit integer"},
      {R"({"logosarray": [{"words": ["A", 1]}]})", "key \"words\" is not an array of strings"},
      {R"({"logosarray": [{"wheelword": ["A"]}]})", "key \"wheelword\" is not a string"},
  };
  for (const auto& c : cases) {
    assets.write("database/LogoListTR", c.json);
    try {
      GetLogo::LoadLogoList(assets.store(), "tr");
      ADD_FAILURE() << "accepted: " << c.json;
    } catch (const ContentError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find("database/LogoListTR"), std::string::npos) << what;
      EXPECT_NE(what.find(c.mentions), std::string::npos) << what;
    }
  }
}

}  // namespace
}  // namespace quill::content
