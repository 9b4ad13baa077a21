// The first three levels teach the game, through the real scene: the overlay, the lifted
// wheel and cell copies, the two words in order, the hand and its replays, and the hint
// explanation of level 3.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "game/input/LetterWheel.h"
#include "game/play/Tutorial.h"
#include "game/text/Localizable.h"
#include "tests/game/shell/FlowHelpers.h"

namespace quill::testing {
namespace {

class TutorialFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    log::setStderr(false);
    // Level 1 RAF then FAR, level 2 KAT and TAK, level 3 AŞK and KAŞ.
    content.write(TestContent::list(8), {"AK"});
  }
  void TearDown() override { log::setStderr(true); }

  test::GameSessionOptions firstStart() {
    test::GameSessionOptions o;
    o.assetsRoot = content.root();
    return o;
  }

  TestContent content;
};

Element& overlayOf(game::GamePage& page) { return page.ui.overlay.arrowPanel->element(); }
Element& handOf(game::GamePage& page) { return page.ui.board.tutorialHandImage->element(); }

// The world place of the wheel letter showing `letter` (the first one).
Vec3 wheelLetter(game::GamePage& page, const std::string& letter) {
  for (const auto& l : page.ui.board.letterWheel->letterUIs)
    if (l && l->letter() == letter) return l->element().position();
  throw std::runtime_error("no wheel letter " + letter);
}

bool near(Vec3 a, Vec3 b) { return (a - b).length() < 0.01f; }

// Plays until the hand next comes into view; false if it does not within `timeout`.
bool untilHandShows(Game& game, double timeout) {
  return game.waitUntil([&] { return game.page().ui.board.tutorialHandImage->element().activeInHierarchy(); }, timeout);
}

TEST_F(TutorialFlow, LevelOneTeachesItsTwoWordsInOrderAboveTheOverlay) {
  Game game(firstStart());  // a first start goes straight into level 1
  playLevel(game);
  auto& page = game.page();
  Element& wheel = *page.ui.board.letterWheelContainer;
  Element& gamePage = *page.ui.pages.gamePagePanel;
  EXPECT_TRUE(game.isShown("arrowPanel"));
  EXPECT_TRUE(game.isShown("arrowSwipePanel"));
  for (const char* hidden : {"arrowInfoPanel", "arrowCloseButton", "arrowHintPanel", "shuffleButton"})
    EXPECT_FALSE(game.isShown(hidden)) << hidden;
  EXPECT_EQ(page.ui.overlay.arrowPanelSwipeText->text(), "Harfler ile <color=#ec8bf5>RAF</color> kelimesini oluşturun.");
  EXPECT_EQ(wheel.parent(), &overlayOf(page));
  // Copies of RAF's cells lie over them, above the overlay.
  const auto& raf = page.board.wordsIds.at("RAF");
  ASSERT_EQ(page.board.TutorialLetterButtons.size(), 3u);
  for (std::size_t k = 0; k < 3; ++k) {
    const input::LetterClass& copy = *page.board.TutorialLetterButtons[k];
    EXPECT_EQ(copy.element().parent(), &overlayOf(page));
    EXPECT_TRUE(near(copy.element().position(), page.board.LetterButtons[raf[k]]->element().position()));
    EXPECT_FALSE(copy.shown());
  }

  game.trace("FAR");  // the second word first: wrong
  EXPECT_TRUE(page.board.FoundWords.empty());
  game.trace("RAF");
  EXPECT_FALSE(game.isShown("arrowPanel"));
  EXPECT_TRUE(page.board.TutorialLetterButtons.empty());
  EXPECT_EQ(wheel.parent(), &gamePage);
  EXPECT_EQ(gamePage.child(2), &wheel);  // back at its place among the page's parts
  EXPECT_FALSE(game.isShown("shuffleButton"));  // the lift of the finger leaves it hidden

  game.wait(1.1);  // the second step
  EXPECT_TRUE(game.isShown("arrowPanel"));
  EXPECT_EQ(page.ui.overlay.arrowPanelSwipeText->text(), "Çok iyi. Şimdi de <color=#ec8bf5>FAR</color> kelimesini oluşturun");
  ASSERT_EQ(page.board.TutorialLetterButtons.size(), 3u);
  // FAR's last cell is RAF's first: its copy shows the letter, solved.
  EXPECT_TRUE(looksSolved(*page.board.TutorialLetterButtons[2]));
  EXPECT_FALSE(page.board.TutorialLetterButtons[0]->shown());
  game.trace("FAR");
  EXPECT_FALSE(game.isShown("arrowPanel"));
  EXPECT_FALSE(game.isShown("tutorialHandImage"));
  EXPECT_FALSE(page.tutorial().playhandbitti);
  EXPECT_EQ(game.player().level, 2);
}

TEST_F(TutorialFlow, TheSecondWordWithinTheSecondEndsTheTutorialForGood) {
  Game game(firstStart());
  playLevel(game);
  game.trace("RAF");
  game.wait(0.2);
  game.trace("FAR");  // before the second step came
  game.wait(2);
  EXPECT_FALSE(game.isShown("arrowPanel"));
  EXPECT_TRUE(game.page().board.TutorialLetterButtons.empty());
  game.waitUntilShown("completeNextButton", 6);
  game.wait(1);
  game.tap("completeNextButton");
  playLevel(game);
  EXPECT_EQ(game.page().st.userlevelno, 2);
  EXPECT_FALSE(game.isShown("arrowPanel"));
  EXPECT_EQ(game.page().ui.board.letterWheelContainer->parent(), game.page().ui.pages.gamePagePanel.get());
}

TEST_F(TutorialFlow, LevelOneShowsTheHandOverTheAwaitedWordEveryFewSeconds) {
  Game game(firstStart());
  playLevel(game);
  auto& page = game.page();
  for (int shows = 0; shows < 3; ++shows) {
    // Idle, it replays at the next 2-second tick after a 2-second wait.
    ASSERT_TRUE(untilHandShows(game, 4.5)) << shows;
    EXPECT_EQ(handOf(page).parent(), &overlayOf(page));  // above the overlay
    EXPECT_TRUE(near(handOf(page).position(), wheelLetter(page, "R")));
    ASSERT_TRUE(game.waitUntil([&] { return !handOf(page).activeInHierarchy(); }, 4)) << shows;
  }
}

TEST_F(TutorialFlow, LevelTwoHandFollowsTheLettersAndTheWordStillAwaited) {
  Game game(atLevel(content, 2));
  playLevel(game);
  auto& page = game.page();
  EXPECT_FALSE(game.isShown("arrowPanel"));
  ASSERT_TRUE(untilHandShows(game, 3));  // KAT, the first word
  EXPECT_TRUE(near(handOf(page).position(), wheelLetter(page, "K")));
  game.wait(0.4);  // on its way to A
  game.tap("shuffleButton");
  game.wait(1.0);  // the shuffle is over; the hand rests on A where A stands now
  EXPECT_TRUE(near(handOf(page).position(), wheelLetter(page, "A")));
  game.wait(0.7);  // on its way to T
  game.wait(0.6);
  EXPECT_TRUE(near(handOf(page).position(), wheelLetter(page, "T")));

  game.trace("TAK");  // the second word first: the hand shows KAT again
  ASSERT_TRUE(game.waitUntil([&] { return !handOf(page).activeInHierarchy(); }, 4));
  ASSERT_TRUE(untilHandShows(game, 4.5));
  EXPECT_TRUE(near(handOf(page).position(), wheelLetter(page, "K")));
  game.trace("KAT");
  EXPECT_FALSE(game.isShown("tutorialHandImage"));
  EXPECT_FALSE(untilHandShows(game, 6));
}

TEST_F(TutorialFlow, LevelThreePresentsTheHintsUntilOneIsTakenOrTheExplanationClosed) {
  for (const char* closer : {"arrowHintPanelCloseButton", "searchButton"}) {
    Game game(atLevel(content, 3));
    playLevel(game);
    auto& page = game.page();
    Element& hintPanel = *page.ui.hints.hintPanel;
    EXPECT_TRUE(game.isShown("arrowPanel")) << closer;
    EXPECT_TRUE(game.isShown("arrowHintPanel")) << closer;
    EXPECT_FALSE(game.isShown("arrowSwipePanel")) << closer;
    EXPECT_EQ(page.ui.hints.searchButton->element().parent(), &overlayOf(page)) << closer;
    EXPECT_EQ(page.ui.hints.arrowButton->element().parent(), &overlayOf(page)) << closer;
    EXPECT_EQ(page.ui.board.letterWheelContainer->parent(), page.ui.pages.gamePagePanel.get()) << closer;
    game.tap(closer);
    EXPECT_FALSE(game.isShown("arrowPanel")) << closer;
    // Back in their panel, in their places.
    EXPECT_EQ(hintPanel.child(1), &page.ui.hints.searchButton->element()) << closer;
    EXPECT_EQ(hintPanel.child(2), &page.ui.hints.arrowButton->element()) << closer;
    EXPECT_EQ(page.board.hintids.size(), std::string(closer) == "searchButton" ? 1u : 0u) << closer;
  }
}

TEST_F(TutorialFlow, LeavingTheLevelPutsWhatTheTutorialLiftedBack) {
  Game game(firstStart());
  playLevel(game);
  auto& page = game.page();
  ASSERT_TRUE(untilHandShows(game, 4.5));
  game.tap("backButton");
  EXPECT_TRUE(game.isShown("homePagePanel"));
  EXPECT_FALSE(game.isShown("arrowPanel"));
  EXPECT_FALSE(handOf(page).activeSelf());
  EXPECT_TRUE(page.board.TutorialLetterButtons.empty());
  EXPECT_EQ(page.ui.board.letterWheelContainer->parent(), page.ui.pages.gamePagePanel.get());
  EXPECT_EQ(page.ui.board.selectedLettersPanel->parent(), page.ui.pages.gamePagePanel.get());
  playLevel(game);  // and the lesson starts again
  EXPECT_TRUE(game.isShown("arrowPanel"));
  EXPECT_EQ(page.board.TutorialLetterButtons.size(), 3u);
  game.trace("RAF");
  EXPECT_EQ(page.board.FoundWords, std::vector<std::string>{"RAF"});
}

TEST_F(TutorialFlow, TheHandVisitsTwoWheelLettersForALetterTwice) {
  TestLevel twice{{"ANA"}, {"ANA"}, "NAA"};
  TestContent own;
  own.write(TestContent::list(3, {{2, twice}}), {});
  Game game(atLevel(own, 2));
  playLevel(game);
  EXPECT_EQ(game.page().tutorial().handPath("ANA"), (std::vector<int>{1, 0, 2}));
}

}  // namespace
}  // namespace quill::testing
