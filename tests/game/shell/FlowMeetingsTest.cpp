// Flows that are sound alone, met by another flow in the same seconds: an introduction and
// a level that ends under it, the picker and the introduction, the back button in the seconds
// before the level-complete panel, settings over that panel, a language switch from a level.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "game/shell/layout/MainSceneLayout.h"
#include "tests/game/shell/FlowHelpers.h"

namespace quill::testing {
namespace {

const std::vector<std::string> kDictionary = {"AK", "KA", "AŞ", "ŞA"};

class FlowMeetings : public ::testing::Test {
 protected:
  void SetUp() override {
    log::setStderr(false);
    content.write(TestContent::list(8, {{4, plainLevel(2)}, {5, squareLevel()}}), kDictionary);
  }
  void TearDown() override { log::setStderr(true); }

  test::GameSessionOptions player(int level, bool bucketActive = false) {
    test::GameSessionOptions o = atLevel(content, level);
    o.prepareSave = [bucketActive](save::Database& db) { db.bucketactive = bucketActive; };
    return o;
  }

  TestContent content;
};

// A word traced in four frames: down on its first letter, a jump to each next one, up.
void quickTrace(Game& game, std::string_view word) {
  const std::vector<Vec2> path = game.wheelPath(word);
  game.engine().input().pointerDown(path.front().x, path.front().y);
  game.frame();
  for (std::size_t i = 1; i < path.size(); ++i) {
    game.engine().input().pointerMove(path[i].x, path[i].y);
    game.frame();
  }
  game.engine().input().pointerUp(path.back().x, path.back().y);
  game.frame();
}

// The board's side buttons are where the player finds them, and nothing of an overlay is up.
void expectPlainBoard(Game& game) {
  auto& page = game.page();
  EXPECT_FALSE(game.isShown("arrowPanel"));
  EXPECT_EQ(page.ui.hints.hintBucketButton->element().parent(), page.ui.hints.hintPanel.get());
  EXPECT_EQ(page.ui.hints.searchButton->element().parent(), page.ui.hints.hintPanel.get());
  EXPECT_EQ(page.ui.hints.arrowButton->element().parent(), page.ui.hints.hintPanel.get());
}

// Next on the level-complete panel once it came (after its claim when a bar filled).
void nextLevel(Game& game) {
  toCompleteNext(game);
  game.tap("completeNextButton");
  playLevel(game);
}

// Level 4: the first extra word ever, then the level's last word (traced, or revealed by two
// searches) before the bucket's introduction has come: the introduction goes with the level.
TEST_F(FlowMeetings, TheBucketIntroductionEndsWithTheLevelThatCalledIt) {
  for (const bool byHint : {false, true}) {
    SCOPED_TRACE(byHint ? "the last word by two searches" : "the last word traced");
    Game game(player(4));
    playLevel(game);
    game.trace("AŞK");
    game.wait(1.0);
    quickTrace(game, "AK");  // the first extra word: its button slides in for 0.4 s
    if (byHint) {
      game.tap("searchButton");
      game.tap("searchButton");
    } else {
      quickTrace(game, "KAŞ");
    }
    ASSERT_EQ(game.player().level, 5);
    game.waitUntilShown("levelSuccessPanel", 6);
    EXPECT_FALSE(game.isShown("arrowPanel"));
    EXPECT_FALSE(game.isShown("arrowBucketPanel"));
    ASSERT_NO_FATAL_FAILURE(nextLevel(game));
    EXPECT_EQ(game.page().st.userlevelno, 5);
    expectPlainBoard(game);
    EXPECT_TRUE(game.isShown("hintBucketButton"));  // the bucket is on, its button at its place
    EXPECT_TRUE(game.isShown("letterWheelContainer"));
  }
}

// Level 4: the first extra word, then the arrow button before its introduction came. Whether
// the player picks a cell or dismisses what is on top first, once the picker and the
// introduction are both gone the bucket button is back and search and arrow work.
TEST_F(FlowMeetings, ThePickerAndTheBucketIntroductionLeaveTheHintsWorking) {
  for (const bool pick : {true, false}) {
    SCOPED_TRACE(pick ? "a cell picked" : "what is on top dismissed");
    Game game(player(4));
    playLevel(game);
    auto& page = game.page();
    quickTrace(game, "AK");
    game.tap("arrowButton");
    game.wait(1.5);
    if (pick) {
      ASSERT_FALSE(page.board.ArrowLetterButtons.empty());
      game.tapAt(page.board.ArrowLetterButtons.front()->element());
      game.wait(1.0);
    }
    // Close whatever stands on top, as a player would, until the overlay is gone.
    for (int i = 0; i < 3 && game.isShown("arrowPanel"); ++i) {
      if (game.isShown("arrowBucketPanelCloseButton")) game.tap("arrowBucketPanelCloseButton");
      else if (game.isShown("arrowCloseButton")) game.tap("arrowCloseButton");
      game.wait(1.0);
    }
    expectPlainBoard(game);
    EXPECT_TRUE(game.isShown("hintBucketButton"));
    const std::size_t revealed = page.board.hintids.size();
    game.tap("searchButton");
    EXPECT_EQ(page.board.hintids.size(), revealed + 1);
    game.wait(1.0);
    game.tap("arrowButton");
    EXPECT_TRUE(game.isShown("arrowPanel"));
    EXPECT_FALSE(page.board.ArrowLetterButtons.empty());
  }
}

// The last word, then the back button in the seconds before the level-complete panel: the
// button does what the back key does there, nothing; the panel comes over its own level.
TEST_F(FlowMeetings, TheBackButtonWaitsForTheLevelCompletePanelAsTheKeyDoes) {
  Game game(player(5));
  playLevel(game);
  game.trace("AB");
  game.wait(0.5);
  game.trace("CD");  // completes the square
  ASSERT_EQ(game.player().level, 6);
  game.wait(0.3);
  if (game.isShown("backButton")) game.tap("backButton");
  game.wait(0.5);
  ASSERT_FALSE(game.isShown("homePagePanel"));
  game.back();
  game.wait(0.5);
  EXPECT_FALSE(game.isShown("homePagePanel"));
  EXPECT_TRUE(game.isShown("gamePagePanel"));
  game.waitUntilShown("levelSuccessPanel", 6);
  EXPECT_FALSE(game.isShown("homePagePanel"));
  ASSERT_NO_FATAL_FAILURE(nextLevel(game));
  EXPECT_EQ(game.page().st.userlevelno, 6);
  EXPECT_FALSE(game.isShown("successPanel"));
}

// Settings opened over the level-complete panel: the back key closes settings, as the back
// and close buttons do, and the panel stays.
TEST_F(FlowMeetings, TheBackKeyClosesSettingsOverTheLevelCompletePanel) {
  Game game(player(4));
  playLevel(game);
  solve(game);
  game.waitUntilShown("completeNextButton", 8);
  game.tap("settingsButton");
  ASSERT_TRUE(game.isShown("settingsPanel"));
  game.back();
  EXPECT_FALSE(game.isShown("settingsPanel"));
  EXPECT_TRUE(game.isShown("levelSuccessPanel"));
  game.back();  // the panel itself is left by its buttons only
  EXPECT_TRUE(game.isShown("levelSuccessPanel"));
  game.wait(1.0);
  game.tap("completeNextButton");
  playLevel(game);
  EXPECT_EQ(game.page().st.userlevelno, 5);
}

// What the player sees behind the home page: the home picture, whichever way the level was
// left (the cross-fade layer above the page's picture shows when it is up).
std::string backgroundShown(game::GamePage& page) {
  const Image& temp = *page.ui.pages.backgroundTempImage;
  if (temp.element().activeInHierarchy() && temp.alpha() > 0.001f) return temp.sprite();
  return page.ui.pages.backgroundImage->sprite();
}

TEST(FlowMeetingsShipped, LeavingALevelByALanguageSwitchOrARestartShowsTheHomePicture) {
  {
    SCOPED_TRACE("a language switch from inside a level");
    test::GameSessionOptions o;
    o.fresh = false;
    o.level = 20;
    Game game(o);
    playLevel(game);
    game.wait(1.5);  // the level's city picture has faded in
    ASSERT_NE(backgroundShown(game.page()), game::layout::SceneValues::homepageBackground);
    game.tap("settingsButton");
    game.tap("languageEnButton");
    game.wait(1.5);
    EXPECT_TRUE(game.isShown("homePagePanel"));
    EXPECT_EQ(backgroundShown(game.page()), game::layout::SceneValues::homepageBackground);
  }
  {
    SCOPED_TRACE("the restart after every level");
    TestContent four;
    four.write(TestContent::list(4), {"AK"});
    Game game(atLevel(four, 4));
    playLevel(game);
    solve(game);
    game.waitUntilShown("completeRestartButton", 8);
    game.wait(0.6);
    game.tap("completeRestartButton");
    game.wait(1.5);
    EXPECT_TRUE(game.isShown("homePagePanel"));
    EXPECT_EQ(backgroundShown(game.page()), game::layout::SceneValues::homepageBackground);
  }
}

}  // namespace
}  // namespace quill::testing
