// Records and saves the game must not trust, and the board's restore, through the real
// scene: a clear line in the log naming the level, and the game plays on.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "game/play/LevelLifecycle.h"
#include "game/save/SaveManager.h"
#include "tests/game/shell/FlowHelpers.h"

namespace quill::testing {
namespace {

class BadContent : public ::testing::Test {
 protected:
  void SetUp() override { log::setStderr(false); }
  void TearDown() override { log::setStderr(true); }
  log::Capture logged;
};

TEST_F(BadContent, RecordsThatCannotBePlayedAreSkippedWithALogLine) {
  TestLevel twice = plainLevel(1);
  twice.words.push_back("KAT");
  TestLevel flat = plainLevel(1);
  flat.rowCount = 0;
  TestLevel nowhere = plainLevel(1);
  nowhere.words.push_back("ATK");
  TestContent content;
  content.write(TestContent::list(8, {{5, twice}, {6, flat}, {7, nowhere}}), {});
  Game game(atLevel(content, 4));
  playLevel(game);
  game.trace("RAF");
  game.trace("FAR");
  game.waitUntilShown("completeNextButton", 6);
  game.wait(2);
  game.tap("completeNextButton");
  playLevel(game);
  EXPECT_EQ(game.page().st.userlevelno, 8);
  EXPECT_EQ(game.player().level, 8);
  EXPECT_TRUE(logged.contains("level 5 cannot be played (the board word KAT is listed twice)"));
  EXPECT_TRUE(logged.contains("level 6 cannot be played (its grid is 0 x 3)"));
  EXPECT_TRUE(logged.contains("level 7 cannot be played (the board word ATK lies nowhere on its grid)"));
  game.trace("KAT");
  game.trace("TAK");
  EXPECT_EQ(game.player().level, 9);
}

TEST_F(BadContent, AWheelThatCannotSpellAWordIsReportedAndTheLevelPlays) {
  TestLevel short_ = plainLevel(0);
  short_.wheel = "RA";
  TestContent content;
  content.write(TestContent::list(6, {{5, short_}}), {});
  Game game(atLevel(content, 5));
  playLevel(game);
  EXPECT_TRUE(logged.contains("level 5: the wheel RA cannot spell the board word RAF"));
  EXPECT_EQ(game.page().board.LetterButtons.size(), 9u);
  game.drag(game.wheelPath("RA"));
  EXPECT_TRUE(game.page().board.FoundWords.empty());
}

TEST_F(BadContent, SavedWordsNotOnTheBoardAreDroppedAndTheRestIsKept) {
  TestContent content;
  content.write(TestContent::list(8), {"AK"});
  test::GameSessionOptions options = atLevel(content, 7);
  options.prepareSave = [](save::Database& db) {
    db.saveLevelTable.push_back(save::SaveLevel{{99, 0, 1}, {"RAF", "ZZZ", "RAF"}, {"AK"}, 7, std::string("tr")});
  };
  Game game(options);
  playLevel(game);
  auto& board = game.page().board;
  EXPECT_EQ(board.FoundWords, std::vector<std::string>{"RAF"});
  EXPECT_EQ(board.hintids, std::vector<int>{0});  // 99 is no cell, 1 is an empty position
  EXPECT_EQ(board.bucket_wordsList, std::vector<std::string>{"AK"});
  EXPECT_EQ(boardText(game.page()), "F  |.  |RAF");
  EXPECT_EQ(game.page().ui.hints.hintBucketText->text(), "1");
  EXPECT_TRUE(logged.contains("level 7: saved words not on its board are dropped: ZZZ"));
  EXPECT_TRUE(logged.contains("level 7: the saved hint cell 99 is not a cell of its board; dropped"));
  // The file keeps the row until the next step of progress rewrites it.
  EXPECT_TRUE(hasSavedRow(game.saved(), 7));
  game.trace("FAR");
  EXPECT_EQ(game.player().level, 8);
}

TEST_F(BadContent, ASavedStateWithEveryWordStartsTheLevelFresh) {
  TestContent content;
  content.write(TestContent::list(8), {});
  test::GameSessionOptions options = atLevel(content, 7);
  options.prepareSave = [](save::Database& db) {
    db.saveLevelTable.push_back(save::SaveLevel{{}, {"RAF", "FAR"}, {}, 7, std::string("tr")});
  };
  Game game(options);
  playLevel(game);
  EXPECT_TRUE(game.page().board.FoundWords.empty());
  EXPECT_EQ(boardText(game.page()), ".  |.  |...");
  EXPECT_EQ(game.player().level, 7);
}

TEST_F(BadContent, ARestoredBoardThatIsAlreadyFullCompletesAsItIsBuilt) {
  TestContent content;
  content.write(TestContent::list(8), {});
  test::GameSessionOptions options = atLevel(content, 7);
  // RAF found, and hints showed the two other letters of FAR.
  options.prepareSave = [](save::Database& db) {
    db.saveLevelTable.push_back(save::SaveLevel{{0, 3}, {"RAF"}, {}, 7, std::string("tr")});
  };
  Game game(options);
  game.wait(0.6);
  game.tap("startButton");
  ASSERT_TRUE(game.waitUntil([&] { return game.page().board.wordsLocated; }));
  // The tiles still grow in; the level is done.
  EXPECT_EQ(game.player().level, 8);
  EXPECT_FALSE(hasSavedRow(game.saved(), 7));
  game.waitUntilShown("levelSuccessPanel", 4);
}

TEST_F(BadContent, ADayWithoutAPuzzleStaysLockedAndADayWithOnePlays) {
  TestContent content;
  content.write(TestContent::list(8, {{8, dailyLevel()}}), {});
  test::GameSessionOptions options = atLevel(content, 9);
  options.start = {2026, 1, 1, 10, 0, 0};
  Game game(options);
  auto& page = game.page();
  page.st.selectedDayno = 2;  // the list has a puzzle for 1 January only
  EXPECT_FALSE(page.levelLifecycle().dailyPuzzleAvailable(2));
  page.LoadGamePage("daily");
  game.wait(0.5);
  EXPECT_TRUE(game.isShown("homePagePanel"));
  EXPECT_FALSE(game.isShown("gamePagePanel"));
  EXPECT_TRUE(logged.contains("day 2 of this month has no puzzle to play; it stays locked"));

  // The first of the month plays, saves as a daily puzzle and is recorded solved.
  page.st.selectedDayno = 1;
  page.LoadGamePage("daily");
  ASSERT_TRUE(game.waitUntil([&] { return page.board.wordsLocated; }));
  game.wait(1);
  EXPECT_EQ(game.element("backgroundImage").get<Image>()->sprite(), "months/01");
  EXPECT_EQ(page.board.templogo->words.size(), 12u);
  const std::vector<std::string> words = page.board.templogo->words;
  for (const std::string& w : words) {
    game.trace(w);
    game.wait(0.3);
    if (w == words.front()) {
      // The unfinished day is saved under its day number.
      const save::Database mid = game.saved();
      ASSERT_EQ(mid.saveDailyTable.size(), 1u);
      EXPECT_EQ(mid.saveDailyTable[0].level, 1);
      EXPECT_EQ(mid.saveDailyTable[0].found_words, std::vector<std::string>{w});
    }
  }
  const save::Database db = game.saved();
  ASSERT_EQ(db.dailyPuzzleTable.size(), 1u);
  EXPECT_EQ(db.dailyPuzzleTable[0].day, 1);
  EXPECT_EQ(db.dailyPuzzleTable[0].month, 1);
  EXPECT_TRUE(db.saveDailyTable.empty());
  EXPECT_EQ(turkishPlayer(db).level, 9);  // a daily puzzle does not advance the level
}

}  // namespace
}  // namespace quill::testing
