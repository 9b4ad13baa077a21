// A found word's meaning through the real scene, on the shipped content: a tap on a solved
// tile or on a word of the bucket's list shows it; a tap or the back key closes it.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "game/play/MeaningPanel.h"
#include "tests/game/shell/FlowHelpers.h"

namespace quill::testing {
namespace {

// A player of the shipped lists at `level` in `language`, the bucket switched on.
test::GameSessionOptions shippedPlayer(const std::string& language, int level) {
  test::GameSessionOptions o;
  o.fresh = false;
  o.prepareSave = [language, level](save::Database& db) {
    db.userLanguage = language;
    db.bucketactive = true;
    for (auto& row : db.userTable)
      if (save::textOrEmpty(row.language) == language) row.level = level;
  };
  return o;
}

// The first tile of `word` on the board.
const Element& tileOf(game::GamePage& page, const std::string& word) {
  const auto& cells = page.board.wordsIds.find(word)->second;
  return page.board.LetterButtons[static_cast<std::size_t>(cells.front())]->element();
}

class MeaningFlow : public ::testing::Test {
 protected:
  void SetUp() override { log::setStderr(false); }
  void TearDown() override { log::setStderr(true); }
};

TEST_F(MeaningFlow, ASolvedEnglishTileShowsItsMeaningAndTheBackKeyClosesIt) {
  Game game(shippedPlayer("en", 12));  // RED, READ, DEAR, DARE over the wheel RAED
  playLevel(game);
  auto& page = game.page();
  ASSERT_EQ(page.board.templogo->words.list(), (std::vector<std::string>{"RED", "READ", "DEAR", "DARE"}));
  const auto meaning = page.content.meanings->find("READ");
  ASSERT_TRUE(meaning);

  game.tapAt(tileOf(page, "READ"));  // not found yet: nothing opens
  EXPECT_FALSE(game.isShown("meaningPanel"));

  game.trace("READ");
  game.wait(1.2);  // the letters land
  game.tapAt(tileOf(page, "READ"));
  ASSERT_TRUE(game.isShown("meaningPanel"));
  EXPECT_EQ(game.element("meaningWordText").get<TextLabel>()->text(), "READ");
  EXPECT_EQ(game.element("meaningKindText").get<TextLabel>()->text(), meaning->partOfSpeech);
  EXPECT_EQ(game.element("meaningText").get<TextLabel>()->text(), meaning->gloss);
  EXPECT_FALSE(meaning->gloss.empty());

  game.back();  // closes the meaning, the level stays
  EXPECT_FALSE(game.isShown("meaningPanel"));
  EXPECT_TRUE(game.isShown("gamePagePanel"));

  // An extra word in the bucket's list: a tap shows it, a tap anywhere closes it and the
  // list is still there.
  game.trace("ARE");
  game.wait(1.2);
  game.tap("hintBucketButton");
  ASSERT_TRUE(game.isShown("kovaPanel"));
  const Element& column = game.element("wordColumn1Panel");
  ASSERT_EQ(column.children().size(), 1u);
  const Element& chip = *column.children().front();
  game.tapAt(chip);
  ASSERT_TRUE(game.isShown("meaningPanel"));
  EXPECT_EQ(game.element("meaningWordText").get<TextLabel>()->text(), "ARE");
  EXPECT_TRUE(game.isShown("kovaPanel"));
  game.tap("meaningPanel");
  EXPECT_FALSE(game.isShown("meaningPanel"));
  EXPECT_TRUE(game.isShown("kovaPanel"));
  game.back();  // then the back key closes the list, as before
  EXPECT_FALSE(game.isShown("kovaPanel"));
  EXPECT_TRUE(game.isShown("gamePagePanel"));
}

TEST_F(MeaningFlow, TurkishHasNoMeaningBookSoATapDoesNothing) {
  Game game(shippedPlayer("tr", 5));
  playLevel(game);
  auto& page = game.page();
  EXPECT_FALSE(page.content.meanings);
  const std::string word = page.board.templogo->words[0];
  game.trace(word);
  game.wait(1.2);
  game.tapAt(tileOf(page, word));
  EXPECT_FALSE(game.isShown("meaningPanel"));
}

}  // namespace
}  // namespace quill::testing
