// Saves made on the level lists the game shipped before its current ones, through the real
// scene on the shipped content: an unfinished level comes back with that level's own words
// on the lists it was saved on, and the level after it is the current list's.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Log.h"
#include "game/content/EarlierLists.h"
#include "game/save/ContentGeneration.h"
#include "tests/game/shell/FlowHelpers.h"

namespace quill::testing {
namespace {

class SavedOnEarlierLists : public ::testing::Test {
 protected:
  void SetUp() override { log::setStderr(false); }
  void TearDown() override { log::setStderr(true); }
};

struct Case {
  const char* what;
  std::int32_t savedIn;     // the save's feature5
  const char* marksBefore;  // its strFeature5
  int generation;           // the lists level `level` was played on
  int level;
  const char* marksAfterStart;
  const char* marksAfterSolved;  // the level's row and mark gone, the daily's kept
};

TEST_F(SavedOnEarlierLists, AnUnfinishedLevelKeepsItsWordsThenTheCurrentListFollows) {
  const Case cases[] = {
      // Before the lists first changed every unfinished row is on the first lists.
      {"before the marks", 0, "", 1, 50, "L50:tr D10:tr", "D10:tr"},
      // Adopted when the lists first changed: the marked day stays on the first lists, the
      // unmarked level was played on the second ones.
      {"after the first change", 2, "D10:tr", 2, 12, "D10:tr L12:tr@2", "D10:tr"},
  };
  AssetStore assets(QUILL_ASSETS_DIR);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    content::EarlierLists earlier(assets, "tr", false);
    const auto old = earlier.level(c.generation, c.level);
    ASSERT_TRUE(old);
    const std::vector<std::string> oldWords = old->words;
    const std::vector<std::string> found{oldWords[0], oldWords[1]};

    SharedSaveDirectory dir;
    test::GameSessionOptions o;
    o.fresh = false;
    o.saveDirectory = dir.path();
    o.level = c.level;
    o.prepareSave = [&](save::Database& db) {
      db.feature5 = c.savedIn;
      db.strFeature5 = std::string(c.marksBefore);
      db.saveLevelTable.push_back(save::SaveLevel{{}, found, {"AK"}, c.level, std::string("tr")});
      db.saveDailyTable.push_back(save::SaveDaily{{}, {"KAR"}, {}, 10, std::string("tr")});
    };
    auto game = std::make_unique<Game>(o);
    // Adopted at start-up, before anything else is written: every unfinished row is marked
    // with the lists it is on.
    EXPECT_EQ(game->saved().feature5, save::kCurrentContentGeneration);
    EXPECT_EQ(save::textOrEmpty(game->saved().strFeature5), c.marksAfterStart);

    playLevel(*game);
    auto& page = game->page();
    ASSERT_EQ(page.board.templogo->words.list(), oldWords);
    EXPECT_TRUE(page.board.onEarlierList);
    EXPECT_EQ(page.board.FoundWords, found);
    EXPECT_EQ(page.board.bucket_wordsList, (std::vector<std::string>{"AK"}));
    EXPECT_NE(page.board.templogo->words.list(), page.content.LogoListForSelectedLanguage[c.level - 1]->words.list());

    solve(*game);
    ASSERT_TRUE(game->waitUntil([&] { return game->player().level == c.level + 1; }));
    EXPECT_TRUE(game->saved().saveLevelTable.empty());
    EXPECT_EQ(save::textOrEmpty(game->saved().strFeature5), c.marksAfterSolved);

    // The next start plays the next level of the current list.
    game.reset();
    o.fresh = true;  // the save the first run left
    Game again(o);
    playLevel(again);
    EXPECT_FALSE(again.page().board.onEarlierList);
    EXPECT_EQ(again.page().board.templogo, again.page().content.LogoListForSelectedLanguage[static_cast<std::size_t>(c.level)]);
    EXPECT_EQ(save::textOrEmpty(again.saved().strFeature5), c.marksAfterSolved);
  }
}

}  // namespace
}  // namespace quill::testing
