// A save made on the first level lists, through the real scene on the shipped content: its
// unfinished level comes back with that level's own words, and the level after it is the
// current list's.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Log.h"
#include "game/content/FirstLists.h"
#include "game/save/ContentGeneration.h"
#include "tests/game/shell/FlowHelpers.h"

namespace quill::testing {
namespace {

class SavedOnFirstLists : public ::testing::Test {
 protected:
  void SetUp() override { log::setStderr(false); }
  void TearDown() override { log::setStderr(true); }
};

TEST_F(SavedOnFirstLists, AnUnfinishedLevelKeepsItsWordsThenTheCurrentListFollows) {
  AssetStore assets(QUILL_ASSETS_DIR);
  content::FirstLists first(assets, "tr", false);
  const auto old = first.level(50);
  ASSERT_TRUE(old);
  const std::vector<std::string> oldWords = old->words;
  const std::vector<std::string> found{oldWords[0], oldWords[1]};

  SharedSaveDirectory dir;
  test::GameSessionOptions o;
  o.fresh = false;
  o.saveDirectory = dir.path();
  o.level = 50;
  o.prepareSave = [&](save::Database& db) {
    db.feature5 = 0;  // as every save before the lists changed
    db.strFeature5.reset();
    db.saveLevelTable.push_back(save::SaveLevel{{}, found, {"AK"}, 50, std::string("tr")});
    db.saveDailyTable.push_back(save::SaveDaily{{}, {"KAR"}, {}, 10, std::string("tr")});
  };
  auto game = std::make_unique<Game>(o);
  // Adopted at start-up: every unfinished row is marked as on the first lists.
  EXPECT_EQ(game->saved().feature5, save::kCurrentContentGeneration);
  EXPECT_EQ(save::textOrEmpty(game->saved().strFeature5), "L50:tr D10:tr");

  playLevel(*game);
  auto& page = game->page();
  ASSERT_EQ(page.board.templogo->words.list(), oldWords);
  EXPECT_TRUE(page.board.onFirstLists);
  EXPECT_EQ(page.board.FoundWords, found);
  EXPECT_EQ(page.board.bucket_wordsList, (std::vector<std::string>{"AK"}));
  EXPECT_NE(page.board.templogo->words.list(), page.content.LogoListForSelectedLanguage[49]->words.list());

  solve(*game);
  ASSERT_TRUE(game->waitUntil([&] { return game->player().level == 51; }));
  // The row and its mark are gone; the daily row keeps its own.
  EXPECT_TRUE(game->saved().saveLevelTable.empty());
  EXPECT_EQ(save::textOrEmpty(game->saved().strFeature5), "D10:tr");

  // The next start plays level 51 of the current list.
  game.reset();
  o.fresh = true;  // the save the first run left
  Game again(o);
  playLevel(again);
  EXPECT_FALSE(again.page().board.onFirstLists);
  EXPECT_EQ(again.page().board.templogo, again.page().content.LogoListForSelectedLanguage[50]);
  EXPECT_EQ(save::textOrEmpty(again.saved().strFeature5), "D10:tr");
}

}  // namespace
}  // namespace quill::testing
