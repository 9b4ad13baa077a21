// The extra-word bucket through the real scene: its button, its list, its introduction and
// the pay-out of one coin per word at the end of a level.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/Log.h"
#include "game/shell/SceneHelpers.h"
#include "tests/game/shell/FlowHelpers.h"

namespace quill::testing {
namespace {

const std::vector<std::string> kDictionary = {"AK", "KA", "AŞ", "ŞA", "ŞAK"};

class BucketFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    log::setStderr(false);
    content.write(TestContent::list(8, {{4, plainLevel(2)}}), kDictionary);
  }
  void TearDown() override { log::setStderr(true); }

  // A player at `level` whose bucket is switched on (or not), with saved extra words.
  test::GameSessionOptions player(int level, bool active, std::vector<std::string> bucket = {}) {
    test::GameSessionOptions o = atLevel(content, level);
    o.prepareSave = [active, bucket, level](save::Database& db) {
      db.bucketactive = active;
      if (!bucket.empty()) db.saveLevelTable.push_back(save::SaveLevel{{}, {}, bucket, level, std::string("tr")});
    };
    return o;
  }

  TestContent content;
};

std::vector<std::string> listed(Element& column) {
  std::vector<std::string> out;
  for (const auto& label : column.children())
    if (TextLabel* text = game::firstLabelIn(*label)) out.push_back(text->text());
  return out;
}

TEST_F(BucketFlow, ExtraWordsFillTheBucketItsListAndPayOneCoinEach) {
  Game game(player(4, true));
  playLevel(game);
  auto& page = game.page();
  for (const char* w : {"AK", "AŞ", "ŞA"}) game.trace(w);
  game.wait(1.2);  // the letters land and the button counts
  EXPECT_EQ(page.board.bucket_wordsList, (std::vector<std::string>{"AK", "AŞ", "ŞA"}));
  EXPECT_EQ(page.ui.hints.hintBucketText->text(), "3");

  game.tap("hintBucketButton");
  EXPECT_TRUE(game.isShown("kovaPanel"));
  EXPECT_EQ(listed(game.element("wordColumn1Panel")), (std::vector<std::string>{"AK", "AŞ", "ŞA"}));
  EXPECT_TRUE(listed(game.element("wordColumn2Panel")).empty());
  EXPECT_EQ(page.ui.hints.hintBucketButton->element().parent(), &game.element("kovaPanel"));
  EXPECT_FALSE(page.ui.topBar.settingsButton->interactable());
  game.tap("hintBucketButton");  // a second tap closes it
  EXPECT_FALSE(game.isShown("kovaPanel"));
  EXPECT_EQ(page.ui.hints.hintBucketButton->element().parent(), page.ui.hints.hintPanel.get());
  EXPECT_TRUE(page.ui.topBar.settingsButton->interactable());
  EXPECT_TRUE(game.element("wordColumn1Panel").children().empty());
  game.tap("hintBucketButton");
  game.back();  // so does the back key, and the level stays
  EXPECT_FALSE(game.isShown("kovaPanel"));
  EXPECT_TRUE(game.isShown("gamePagePanel"));

  game.trace("AŞK");
  game.trace("KAŞ");
  EXPECT_EQ(game.player().coin, 203);  // kept with the level's end
  EXPECT_EQ(page.ui.topBar.coinText->text(), "200");  // shown when they land
  ASSERT_TRUE(game.waitUntil([&] { return page.ui.hints.hintBucketText->text() == "+3"; }, 4));
  EXPECT_TRUE(game.isShown("earnCoinPanel"));  // the coins fly from the bucket
  ASSERT_TRUE(game.waitUntil([&] { return page.ui.hints.hintBucketText->text() == "0"; }, 3));
  game.waitUntilShown("levelSuccessPanel", 5);
  EXPECT_EQ(game.player().coin, 203);
  EXPECT_EQ(page.ui.topBar.coinText->text(), "203");
}

TEST_F(BucketFlow, SeventeenWordsListFifteenInThreeColumnsAndPaySeventeen) {
  std::vector<std::string> words;
  for (int i = 0; i < 17; ++i) words.push_back("W" + std::to_string(i));
  Game game(player(4, true, words));  // restored from the save: extra words before any board word
  playLevel(game);
  EXPECT_EQ(game.page().ui.hints.hintBucketText->text(), "17");
  game.tap("hintBucketButton");
  EXPECT_EQ(listed(game.element("wordColumn1Panel")), (std::vector<std::string>{"W0", "W1", "W2", "W3", "W4"}));
  EXPECT_EQ(listed(game.element("wordColumn2Panel")), (std::vector<std::string>{"W5", "W6", "W7", "W8", "W9"}));
  EXPECT_EQ(listed(game.element("wordColumn3Panel")), (std::vector<std::string>{"W10", "W11", "W12", "W13", "W14"}));
  game.tap("kovaCloseButton");
  EXPECT_FALSE(game.isShown("kovaPanel"));
  game.trace("AŞK");
  game.trace("KAŞ");
  game.waitUntilShown("levelSuccessPanel", 6);
  EXPECT_EQ(game.player().coin, 217);
}

TEST_F(BucketFlow, OnTheLastLevelTheBucketPaysBeforeTheEndPanel) {
  TestContent four;
  four.write(TestContent::list(4, {{4, plainLevel(2)}}), kDictionary);
  test::GameSessionOptions o = atLevel(four, 4);
  o.prepareSave = [](save::Database& db) {
    db.bucketactive = true;
    db.saveLevelTable.push_back(save::SaveLevel{{}, {}, {"AK", "KA"}, 4, std::string("tr")});
  };
  Game game(o);
  playLevel(game);
  game.trace("AŞK");
  game.trace("KAŞ");
  game.waitUntilShown("successSonPanel", 6);
  EXPECT_EQ(game.player().coin, 202);
  EXPECT_EQ(game.player().level, 5);
}

TEST_F(BucketFlow, PanelsOverAPageLiftedForTheBannerDimTheStripBelowItToo) {
  // From the banner's level the page stands on the banner's reserve; with no banner up, the
  // strip below it would stay bright and take taps under the bucket list or the picker.
  TestContent lifted;
  lifted.write(TestContent::list(14, {{13, plainLevel(2)}}), kDictionary);
  test::GameSessionOptions o = atLevel(lifted, 13);
  o.prepareSave = [](save::Database& db) {
    db.bucketactive = true;
    db.saveLevelTable.push_back(save::SaveLevel{{}, {}, {"AK"}, 13, std::string("tr")});
  };
  Game game(o);
  playLevel(game);
  ASSERT_GT(game.page().st.bannerHeight, 0);
  const Vec2 underThePage{game.engine().screenSize().x / 2, 1};
  EXPECT_EQ(game.engine().input().raycast(underThePage), nullptr) << "the strip under the page is the banner's";

  const struct {
    const char* opener;
    const char* veil;
  } panels[] = {{"hintBucketButton", "kovaPanelVeil"}, {"arrowButton", "arrowPanelVeil"}};
  for (const auto& panel : panels) {
    SCOPED_TRACE(panel.opener);
    game.tap(panel.opener);
    game.wait(0.5);
    EXPECT_EQ(game.engine().input().raycast(underThePage), &game.element(panel.veil));
    game.back();
    game.wait(0.5);
  }
}

TEST_F(BucketFlow, TheFirstExtraWordIntroducesTheBucketWhichGivesWayToItsList) {
  Game game(player(4, false));
  playLevel(game);
  auto& page = game.page();
  game.trace("AK");
  game.wait(1.5);  // the button slides in, then the overlay and the explanation
  EXPECT_TRUE(game.isShown("arrowBucketPanel"));
  EXPECT_EQ(page.ui.hints.hintBucketButton->element().parent(), &page.ui.overlay.arrowPanel->element());
  game.tap("hintBucketButton");
  EXPECT_FALSE(game.isShown("arrowPanel"));
  EXPECT_TRUE(game.isShown("kovaPanel"));
  EXPECT_EQ(listed(game.element("wordColumn1Panel")), std::vector<std::string>{"AK"});
  // The list draws above the rest of the page again.
  Element& gamePage = *page.ui.pages.gamePagePanel;
  EXPECT_EQ(gamePage.children().back().get(), &game.element("kovaPanel"));
}

TEST_F(BucketFlow, LeavingDuringTheIntroductionLeavesNothingOfItBehind) {
  Game game(player(4, false));
  playLevel(game);
  auto& page = game.page();
  game.trace("AK");
  game.wait(0.2);  // the button is still sliding in
  game.back();
  game.wait(2);
  EXPECT_TRUE(game.isShown("homePagePanel"));
  EXPECT_FALSE(game.isShown("arrowPanel"));
  EXPECT_EQ(page.ui.hints.hintBucketButton->element().parent(), page.ui.hints.hintPanel.get());
  playLevel(game);
  EXPECT_FALSE(game.isShown("arrowPanel"));
  EXPECT_TRUE(game.isShown("hintBucketButton"));
  EXPECT_EQ(page.board.bucket_wordsList, std::vector<std::string>{"AK"});  // kept by the save
  EXPECT_EQ(page.ui.hints.hintBucketText->text(), "1");
}

// Where a button is across the screen: entirely on it, entirely off it, or partly.
enum class OnScreen { Inside, Outside, Partly };
OnScreen across(const Element& e, float screenWidth) {
  float left = 1e9f, right = -1e9f;
  for (const Vec3& corner : e.worldCorners()) {
    left = std::min(left, corner.x);
    right = std::max(right, corner.x);
  }
  if (left >= 0 && right <= screenWidth) return OnScreen::Inside;
  if (right <= 0 || left >= screenWidth) return OnScreen::Outside;
  return OnScreen::Partly;
}

// The side buttons leave the screen at a level's end (the bucket after its pay-out) and
// come back with the next board, each by the side of the screen it sits on, whichever side
// the layout gives it; none of them waits in the middle of the screen meanwhile.
TEST_F(BucketFlow, SideButtonsLeaveTheScreenAndComeBackByTheirOwnSide) {
  Game game(player(4, true));
  playLevel(game);
  auto& page = game.page();
  const float width = game.engine().screenSize().x;
  const std::pair<const char*, const Element*> buttons[] = {
      {"arrowButton", &page.ui.hints.arrowButton->element()},
      {"searchButton", &page.ui.hints.searchButton->element()},
      {"hintBucketButton", &page.ui.hints.hintBucketButton->element()},
      {"gamePageWatchVideoButton", &page.ui.hints.gamePageWatchVideoButton->element()},
  };
  std::map<std::string, bool> leftHalf;
  for (const auto& [name, e] : buttons) {
    EXPECT_EQ(across(*e, width), OnScreen::Inside) << name << " at rest";
    leftHalf[name] = e->position().x < width / 2;
  }
  game.trace("AK");  // the bucket holds a word, so it stays for its pay-out
  game.wait(1.2);
  game.trace("AŞK");
  game.trace("KAŞ");
  ASSERT_TRUE(game.waitUntil([&] { return page.ui.hints.hintBucketText->text() == "0"; }, 6));
  game.waitUntilShown("levelSuccessPanel", 6);
  game.wait(1);  // the bucket's own slide away
  for (const auto& [name, e] : buttons) {
    EXPECT_EQ(across(*e, width), OnScreen::Outside) << name << " after the level";
    EXPECT_EQ(e->position().x < width / 2, leftHalf[name]) << name << " left by the other side";
  }

  game.waitUntilShown("completeNextButton", 6);
  game.wait(1.5);
  game.tap("completeNextButton");
  game.frame();  // the next level has pushed them off; its board slides them back in
  for (const auto& [name, e] : buttons) {
    EXPECT_EQ(across(*e, width), OnScreen::Outside) << name << " before the board";
    EXPECT_EQ(e->position().x < width / 2, leftHalf[name]) << name << " comes from the other side";
  }
  ASSERT_TRUE(game.waitUntil([&] { return page.board.wordsLocated; }));
  game.wait(1.0);
  for (const auto& [name, e] : buttons) EXPECT_EQ(across(*e, width), OnScreen::Inside) << name << " back at rest";
}

// A desktop window is resized while the game runs: the next board brings the side buttons
// back to their places on the new screen, not to where they stood on the old one, and the
// warning banner goes back up to its own.
TEST_F(BucketFlow, SideButtonsComeBackToTheirPlacesAfterTheWindowIsResized) {
  test::GameSessionOptions o = player(4, true);
  o.screen = Vec2{540, 1170};
  Game game(o);
  playLevel(game);
  auto& page = game.page();
  const float bannerRest = page.ui.topBar.warningPanel->position().y;
  game.engine().setScreenSize(1080, 2340);  // the same shape, twice the pixels
  game.wait(0.2);
  // The warning banner comes down and goes back up to its place on the new screen.
  game.trace("AK");
  game.wait(1.2);
  game.trace("AK");  // in the bucket already: the warning
  game.wait(3.8);
  EXPECT_NEAR(page.ui.topBar.warningPanel->position().y, bannerRest * 2, 1);
  const std::pair<const char*, const Element*> buttons[] = {
      {"arrowButton", &page.ui.hints.arrowButton->element()},
      {"searchButton", &page.ui.hints.searchButton->element()},
      {"hintBucketButton", &page.ui.hints.hintBucketButton->element()},
  };
  std::map<std::string, Vec3> atRest;
  for (const auto& [name, e] : buttons) atRest[name] = e->position();
  game.trace("AŞK");
  game.trace("KAŞ");
  game.waitUntilShown("completeNextButton", 8);
  game.wait(1.5);
  game.tap("completeNextButton");
  ASSERT_TRUE(game.waitUntil([&] { return page.board.wordsLocated; }));
  game.wait(1.0);
  for (const auto& [name, e] : buttons) {
    EXPECT_NEAR(e->position().x, atRest[name].x, 1) << name;
    EXPECT_EQ(across(*e, 1080), OnScreen::Inside) << name;
  }
}

TEST_F(BucketFlow, TheButtonSlidesInAtEachLevelStartFromLevelThreeOnceActive) {
  struct Case {
    int level;
    bool active, atRest;
  };
  for (const Case& c : {Case{2, true, false}, Case{3, false, false}, Case{3, true, true}, Case{5, true, true}}) {
    Game game(player(c.level, c.active));
    playLevel(game);
    auto& page = game.page();
    if (c.level == 3) game.tap("arrowHintPanelCloseButton");
    const Element& button = page.ui.hints.hintBucketButton->element();
    const bool atRest = button.activeInHierarchy() && button.position().x == page.st.kovaButtonPosition.x;
    EXPECT_EQ(atRest, c.atRest) << c.level << " " << c.active;
  }
}

}  // namespace
}  // namespace quill::testing
