// A level from the first touch to the Next button, played through the real scene.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "game/input/LetterWheel.h"
#include "game/progress/LevelCompletion.h"
#include "game/save/SaveManager.h"
#include "tests/game/shell/FlowHelpers.h"

namespace quill::testing {
namespace {

const std::vector<std::string> kDictionary = {"RAF", "FAR", "KAT", "TAK", "AŞK", "KAŞ", "AK", "KA", "AB", "CD", "FA"};

class LevelFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    log::setStderr(false);
    content.write(TestContent::list(12, {{4, plainLevel(2)}, {5, squareLevel()}, {6, sixWordLevel()}}), kDictionary);
  }
  void TearDown() override { log::setStderr(true); }
  TestContent content;
};

TEST_F(LevelFlow, TracingEveryBoardWordFillsItsTilesAndCompletesTheLevelOnce) {
  Game game(atLevel(content, 4));
  playLevel(game);
  auto& page = game.page();
  EXPECT_EQ(boardText(page), "  .|...|  .");

  game.trace("AŞK");
  game.wait(1.0);  // the letters drop and the tiles fade to their solved look
  EXPECT_EQ(boardText(page), "  A|..Ş|  K");
  for (int cell : page.board.wordsIds.at("AŞK")) EXPECT_TRUE(looksSolved(*page.board.LetterButtons[cell])) << cell;
  // The unfinished level is in the save 0.2 s after the word.
  const save::Database saved = game.saved();
  const save::SaveLevel* row = savedRow(saved, 4);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->found_words, std::vector<std::string>{"AŞK"});

  game.trace("KAŞ");
  // Traced again before the level-complete panel: nothing is judged, nothing advances twice.
  game.wait(0.5);
  game.trace("KAŞ");
  game.trace("AŞK");
  game.wait(0.5);
  EXPECT_EQ(boardText(page), "  A|KAŞ|  K");
  const save::Database done = game.saved();
  EXPECT_EQ(turkishPlayer(done).level, 5);
  // Deleted at the end and not written back by the save that followed the last word.
  EXPECT_FALSE(hasSavedRow(done, 4));

  game.waitUntilShown("levelSuccessPanel", 5);
  EXPECT_TRUE(page.board.LetterButtons.empty() || !page.board.LetterButtons[0]);
  game.wait(2);
  ASSERT_TRUE(game.isShown("completeNextButton"));
  game.tap("completeNextButton");
  EXPECT_FALSE(game.isShown("successPanel"));
  // A second tap that still reached the button starts no second level.
  const auto started = page.board.levelSerial;
  page.levelCompletion().completeNextButtonClick();
  EXPECT_EQ(page.board.levelSerial, started);
  playLevel(game);
  EXPECT_EQ(page.st.userlevelno, 5);
  EXPECT_EQ(page.board.templogo->words.size(), 4u);
  EXPECT_EQ(game.player().level, 5);
}

TEST_F(LevelFlow, ACrossingWhoseOtherLettersShowCompletesWithTheWord) {
  Game game(atLevel(content, 5));
  playLevel(game);
  auto& page = game.page();
  game.trace("AB");
  game.wait(0.5);
  EXPECT_EQ(page.board.FoundWords, std::vector<std::string>{"AB"});
  game.trace("CD");
  // CD completes AC and BD: the whole board is found at once and the level completes.
  EXPECT_EQ(page.board.FoundWords, (std::vector<std::string>{"AB", "CD", "AC", "BD"}));
  EXPECT_EQ(game.player().level, 6);
  game.wait(0.6);
  for (const auto& tile : page.board.LetterButtons) EXPECT_TRUE(looksSolved(*tile));
}

TEST_F(LevelFlow, PraiseShowsForTheLastFourWordsOfALongLevel) {
  Game game(atLevel(content, 6));
  playLevel(game);
  const std::vector<std::pair<std::string, std::string>> steps = {
      {"AB", ""}, {"CD", ""}, {"EF", "Güzel"}, {"BA", "Süper"}, {"DC", "Harika"}, {"FE", "Mükemmel"}};
  for (const auto& [word, text] : steps) {
    game.trace(word);
    if (text.empty()) {
      EXPECT_FALSE(game.isShown("harikaPanel")) << word;
    } else {
      EXPECT_TRUE(game.isShown("harikaPanel")) << word;
      EXPECT_EQ(game.text("harikaText"), text) << word;
    }
    game.wait(1.1);  // the banner leaves after 1 s
    EXPECT_FALSE(game.isShown("harikaPanel")) << word;
  }
}

TEST_F(LevelFlow, AWordFoundBeforeFadesTheStripAndFlashesItsTiles) {
  Game game(atLevel(content, 4));
  playLevel(game);
  auto& page = game.page();
  game.trace("AŞK");
  game.wait(1.5);
  auto& tile = *page.board.LetterButtons[page.board.wordsIds.at("AŞK")[0]];
  const Vec3 home = tile.element().localPosition();
  game.trace("AŞK");
  game.wait(0.1);
  // Mid-flash: the unsolved background is back, the solved one on its way out and back.
  EXPECT_EQ(tile.LetterNormal->alpha(), 1);
  EXPECT_LT(tile.LetterRight->alpha(), 1);
  game.wait(0.6);
  EXPECT_EQ(stripAlpha(page), 0);
  EXPECT_TRUE(looksSolved(tile));
  EXPECT_EQ(tile.element().localPosition(), home);
  EXPECT_EQ(page.board.FoundWords, std::vector<std::string>{"AŞK"});
}

TEST_F(LevelFlow, AWrongWordShakesTheStripThenFadesIt) {
  Game game(atLevel(content, 4));
  playLevel(game);
  auto& page = game.page();
  Element& strip = *page.ui.board.selectedLetters->container;
  game.trace("ŞKA");
  std::vector<float> xs;
  for (int i = 0; i < 18; ++i) {
    xs.push_back(strip.anchoredPosition().x);
    game.frame();
  }
  EXPECT_FLOAT_EQ(*std::min_element(xs.begin(), xs.end()), -10);
  EXPECT_FLOAT_EQ(*std::max_element(xs.begin(), xs.end()), 10);
  game.wait(0.4);
  EXPECT_EQ(strip.anchoredPosition().x, 0);
  EXPECT_EQ(stripAlpha(page), 0);
  EXPECT_TRUE(page.board.FoundWords.empty());
}

TEST_F(LevelFlow, TheTutorialLevelsTakeOnlyTheirWordsInTheirOrder) {
  test::GameSessionOptions options;  // a first start: no save yet
  options.assetsRoot = content.root();
  Game game(options);  // a first start goes straight into level 1
  playLevel(game);
  auto& page = game.page();
  game.trace("FAR");  // word 1 before word 0
  game.wait(0.5);
  EXPECT_TRUE(page.board.FoundWords.empty());
  game.trace("RAF");
  game.wait(0.5);
  game.trace("RAF");  // found before: on level 1 simply wrong
  game.wait(0.5);
  EXPECT_EQ(page.board.FoundWords, std::vector<std::string>{"RAF"});
  game.trace("FAR");
  EXPECT_EQ(game.player().level, 2);
}

TEST_F(LevelFlow, FromLevelFourAnExtraWordGoesToTheBucket) {
  Game game(atLevel(content, 4));
  playLevel(game);
  auto& page = game.page();
  EXPECT_FALSE(page._savemanager->getUserBucketActive());
  game.trace("AŞK");  // the save keeps progress once a board word is found
  game.wait(1.0);
  game.trace("AK");
  // The first extra word ever switches the bucket on and slides its button in.
  EXPECT_EQ(page.board.bucket_wordsList, std::vector<std::string>{"AK"});
  EXPECT_TRUE(page._savemanager->getUserBucketActive());
  game.trace("AK");  // again while the button slides in: found before, not paid twice
  EXPECT_EQ(page.board.bucket_wordsList, std::vector<std::string>{"AK"});
  game.wait(1.5);
  EXPECT_TRUE(game.isShown("arrowBucketPanel"));
  EXPECT_EQ(page.ui.hints.hintBucketText->text(), "1");
  game.tap("arrowBucketPanelCloseButton");
  EXPECT_FALSE(game.isShown("arrowPanel"));

  game.trace("KA");
  game.wait(1.2);  // the letters fly into the button, which bounces and counts
  EXPECT_EQ(page.board.bucket_wordsList, (std::vector<std::string>{"AK", "KA"}));
  EXPECT_EQ(page.ui.hints.hintBucketText->text(), "2");
  const save::Database saved = game.saved();
  const save::SaveLevel* row = savedRow(saved, 4);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->bucket_words, (std::vector<std::string>{"AK", "KA"}));
  EXPECT_EQ(row->found_words, std::vector<std::string>{"AŞK"});
}

TEST_F(LevelFlow, BeforeLevelFourADictionaryWordIsWrong) {
  Game game(atLevel(content, 3));
  playLevel(game);
  game.trace("AK");
  game.wait(0.5);
  EXPECT_TRUE(game.page().board.bucket_wordsList.empty());
  EXPECT_FALSE(game.page()._savemanager->getUserBucketActive());
}

TEST_F(LevelFlow, QuittingMidLevelAndStartingAgainRestoresTheFoundWords) {
  SharedSaveDirectory saves;
  test::GameSessionOptions options = atLevel(content, 7);
  options.saveDirectory = saves.path();
  {
    Game first(options);
    playLevel(first);
    first.trace("RAF");
    first.wait(0.3);
  }  // the app closes
  options.fresh = true;  // the next start finds the save on disk
  Game again(options);
  playLevel(again);
  auto& page = again.page();
  EXPECT_EQ(page.board.FoundWords, std::vector<std::string>{"RAF"});
  EXPECT_EQ(boardText(page), ".  |.  |RAF");
  for (int cell : page.board.wordsIds.at("RAF")) EXPECT_TRUE(looksSolved(*page.board.LetterButtons[cell]));
  again.trace("FAR");
  EXPECT_EQ(again.player().level, 8);
}

TEST_F(LevelFlow, TheBackKeyLeavesALevelButNotItsCompletion) {
  // Level 9, whose Next opens no reward panel: it loads level 10.
  Game game(atLevel(content, 9));
  playLevel(game);
  game.trace("AŞK");
  game.trace("KAŞ");
  game.back();  // while the letters fly: the completion goes on
  game.wait(0.5);
  game.back();
  EXPECT_TRUE(game.isShown("gamePagePanel"));
  game.waitUntilShown("levelSuccessPanel", 4);
  EXPECT_EQ(game.player().level, 10);

  game.wait(2);
  game.tap("completeNextButton");
  playLevel(game);
  game.trace("RAF");
  game.wait(0.5);
  game.back();  // mid-level: home, progress kept
  EXPECT_TRUE(game.isShown("homePagePanel"));
  EXPECT_TRUE(hasSavedRow(game.saved(), 10));
}

TEST_F(LevelFlow, ANewSelectionRightAfterAFoundWordKeepsTheStrip) {
  // Before the flight has hidden the strip, and while its fade runs.
  for (double after : {0.05, 0.25}) {
    Game game(atLevel(content, 7));
    playLevel(game);
    auto& page = game.page();
    game.trace("RAF");
    game.wait(after);
    game.press(game.wheelPath("FA"));
    game.wait(0.8);
    EXPECT_EQ(stripAlpha(page), 1) << after;
    EXPECT_EQ(page.ui.board.selectedLetters->selectedLettersText->text(), "FA") << after;
    EXPECT_EQ(page.ui.board.selectedLetters->selectedLettersText->alpha(), 1) << after;
    game.release();
    // The found word still landed on its tiles.
    for (int cell : page.board.wordsIds.at("RAF")) EXPECT_TRUE(looksSolved(*page.board.LetterButtons[cell])) << after;
  }
}

TEST_F(LevelFlow, TracingThroughASceneSwitchEndsQuietly) {
  Game game(atLevel(content, 7));
  playLevel(game);
  game.press(game.wheelPath("RA"));
  game.engine().scenes().load(1);  // the main scene again, at the end of this frame
  game.frame();
  game.release();
  playLevel(game);
  EXPECT_TRUE(game.page().board.FoundWords.empty());
  game.trace("RAF");
  EXPECT_EQ(game.page().board.FoundWords, std::vector<std::string>{"RAF"});
}

}  // namespace
}  // namespace quill::testing
