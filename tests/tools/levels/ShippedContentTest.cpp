#include <gtest/gtest.h>

#include "engine/Assets.h"
#include "game/content/GetLogo.h"
#include "game/content/WordList.h"

namespace quill::content {
namespace {

// The shipped content as the game itself loads it.
TEST(ShippedContent, GameLoadsEveryListWithItsDailyPuzzlesAndDictionary) {
  AssetStore assets(QUILL_ASSETS_DIR);
  for (const char* language : {"tr", "en"}) {
    auto normal = GetLogo::LoadLogoList(assets, language);
    auto easy = GetLogo::LoadLogoListEasy(assets, language);
    EXPECT_GE(normal.size(), 2000u) << language;
    EXPECT_GE(easy.size(), 1000u) << language;
    EXPECT_EQ(GetLogo::LoadDailyPuzzleList(normal).size(), 366u) << language;
    EXPECT_EQ(GetLogo::LoadDailyPuzzleList(easy).size(), 366u) << language;
    auto dictionary = WordList::LoadWordList(assets, language);
    ASSERT_TRUE(dictionary) << language;
    EXPECT_GT(dictionary->size(), 20000u) << language;
    for (const auto& list : {normal, easy}) {
      for (const auto& word : list.front()->words) EXPECT_TRUE(dictionary->contains(word)) << word;
    }
  }
  auto turkish = GetLogo::LoadLogoList(assets, "tr");
  EXPECT_EQ(turkish.front()->words.list(), (std::vector<std::string>{"RAF", "FAR"}));
  EXPECT_EQ(GetLogo::LoadLogoListEasy(assets, "tr").front()->words.list(), (std::vector<std::string>{"RAF", "FAR"}));
  auto dictionary = WordList::LoadWordList(assets, "tr");
  EXPECT_TRUE(dictionary->contains("İĞNE"));
  EXPECT_TRUE(dictionary->contains("ILIK"));
  EXPECT_FALSE(dictionary->contains("IĞNE"));
}

}  // namespace
}  // namespace quill::content
