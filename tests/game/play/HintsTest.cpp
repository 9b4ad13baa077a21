// Search, arrow and shuffle through the real scene: what each costs, what it reveals and
// what a revealed letter completes.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Log.h"
#include "game/input/LetterWheel.h"
#include "game/play/Hints.h"
#include "game/text/Localizable.h"
#include "tests/game/shell/FlowHelpers.h"

namespace quill::testing {
namespace {

class HintsFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    log::setStderr(false);
    content.write(TestContent::list(8, {{4, plainLevel(2)}, {5, squareLevel()}, {6, sixWordLevel()}}), {"AK"});
  }
  void TearDown() override { log::setStderr(true); }

  // A player at `level` with these coins and free uses.
  test::GameSessionOptions player(int level, int coins, int freeSearch, int freeArrow) {
    test::GameSessionOptions o = atLevel(content, level, coins);
    o.prepareSave = [freeSearch, freeArrow](save::Database& db) {
      for (save::User& u : db.userTable)
        if (save::textOrEmpty(u.language) == "tr") {
          u.free_search = freeSearch;
          u.free_arrow = freeArrow;
        }
    };
    return o;
  }

  TestContent content;
};

int shownCells(game::GamePage& page) {
  const std::string board = boardText(page);
  return static_cast<int>(std::count_if(board.begin(), board.end(), [](char c) { return c != '.' && c != ' ' && c != '|'; }));
}

// The badge with the count while free uses are left, the price otherwise.
void expectPriceLabels(Game& game, bool search, int free) {
  const std::string p = search ? "search" : "arrow";
  const std::string freePanel = search ? "searchLetterFreePanel" : "arrowFreePanel";
  const std::string freeNumber = search ? "searchLetterFreeNumberText" : "arrowFreeNumberText";
  const std::string coinText = search ? "searchLetterCoinText" : "arrowCoinText";
  const std::string coinImage = search ? "searchLetterCoinImage" : "arrowCoinImage";
  EXPECT_EQ(game.isShown(freePanel), free > 0) << p << " " << free;
  if (free > 0) {
    EXPECT_EQ(game.element(freeNumber).get<TextLabel>()->text(), std::to_string(free)) << p;
  }
  EXPECT_EQ(game.isShown(coinText), free <= 0) << p << " " << free;
  EXPECT_EQ(game.isShown(coinImage), free <= 0) << p << " " << free;
  const game::GameNumbers numbers;
  EXPECT_EQ(game.element(coinText).get<TextLabel>()->text(), std::to_string(search ? numbers.searchPrice : numbers.arrowPrice))
      << p;
}

input::LetterClass& pickerTile(game::GamePage& page, int cell) {
  for (const auto& tile : page.board.ArrowLetterButtons)
    if (tile && tile->Buttonid == cell) return *tile;
  throw std::runtime_error("no picker tile over cell " + std::to_string(cell));
}

TEST_F(HintsFlow, SearchSpendsFreeUsesFirstThenCoinsAndWarnsWhenShort) {
  // One and a half searches' worth of coins (150 at 100 a search).
  const int price = game::GameNumbers{}.searchPrice;
  Game game(player(6, price * 3 / 2, 2, 2));
  playLevel(game);
  auto& page = game.page();
  expectPriceLabels(game, true, 2);
  struct Step {
    int freeLeft, coins;
    bool reveals;
  };
  const Step steps[] = {
      {1, price * 3 / 2, true}, {0, price * 3 / 2, true}, {0, price / 2, true}, {0, price / 2, false}};
  int revealed = 0;
  for (const Step& step : steps) {
    game.tap("searchButton");
    game.wait(0.3);
    revealed += step.reveals ? 1 : 0;
    EXPECT_EQ(shownCells(page), revealed) << step.coins;
    EXPECT_EQ(game.player().free_search, step.freeLeft);
    EXPECT_EQ(game.player().coin, step.coins);
    EXPECT_EQ(page.ui.topBar.coinText->text(), std::to_string(step.coins));
    expectPriceLabels(game, true, step.freeLeft);
  }
  // Half a search's coins, no free search: the warning, and nothing revealed or paid.
  EXPECT_EQ(page.ui.topBar.warningText->text(), text::Localizable::getString("nocoins", "tr"));
  EXPECT_FLOAT_EQ(page.ui.topBar.warningPanel->position().y, page.ui.topBar.topBarPanel->position().y);
  game.wait(3.3);
  EXPECT_FLOAT_EQ(page.ui.topBar.warningPanel->position().y, page.st.tuteskiyer);
  // Hints before the first board word are kept for a later start.
  const save::Database saved = game.saved();
  const save::SaveLevel* row = savedRow(saved, 6);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->hintids.size(), 3u);
  EXPECT_TRUE(row->found_words.empty());
  EXPECT_EQ(row->hintids, page.board.hintids);
}

TEST_F(HintsFlow, ArrowRevealsThePickedCellAndPaysOnceAfterThePick) {
  Game game(player(6, 450, 0, 0));
  playLevel(game);
  auto& page = game.page();
  expectPriceLabels(game, false, 0);
  game.tap("arrowButton");
  game.wait(0.4);
  EXPECT_TRUE(game.isShown("arrowPanel"));
  EXPECT_TRUE(game.isShown("arrowInfoPanel"));
  EXPECT_TRUE(game.isShown("arrowCloseButton"));
  EXPECT_EQ(game.element("arrowCloseButton").position(), page.ui.hints.arrowButton->element().position());
  EXPECT_EQ(page.board.ArrowLetterButtons.size(), 12u);  // every empty cell
  EXPECT_EQ(game.player().coin, 450);                      // nothing paid yet

  input::LetterClass& picked = pickerTile(page, 19);
  input::LetterClass& other = pickerTile(page, 20);
  game.tapAt(picked.element());
  game.tapAt(other.element());  // during the picker's fade: nothing more, though coins would do
  EXPECT_EQ(boardText(page), ".. .. ..|        |.. D. ..");
  EXPECT_EQ(page.board.hintids, std::vector<int>{19});
  EXPECT_EQ(game.player().coin, 250);
  game.wait(0.4);
  EXPECT_FALSE(game.isShown("arrowPanel"));
  EXPECT_TRUE(page.board.ArrowLetterButtons.empty());
}

TEST_F(HintsFlow, ArrowWithTooFewCoinsWarnsAndKeepsThePickerShut) {
  Game game(player(6, 150, 0, 0));
  playLevel(game);
  auto& page = game.page();
  game.tap("arrowButton");
  game.wait(0.4);
  EXPECT_FALSE(game.isShown("arrowPanel"));
  EXPECT_TRUE(page.board.ArrowLetterButtons.empty());
  EXPECT_EQ(page.ui.topBar.warningText->text(), text::Localizable::getString("nocoins", "tr"));
  EXPECT_EQ(game.player().coin, 150);
}

TEST_F(HintsFlow, ThePickerClosesWithoutCostByItsButtonAndTheBackKey) {
  Game game(player(6, 200, 2, 2));
  playLevel(game);
  auto& page = game.page();
  game.tap("arrowButton");
  game.wait(0.4);
  game.tap("arrowCloseButton");
  game.wait(0.4);
  EXPECT_FALSE(game.isShown("arrowPanel"));
  EXPECT_TRUE(page.board.ArrowLetterButtons.empty());
  EXPECT_EQ(shownCells(page), 0);

  game.tap("arrowButton");
  game.wait(0.4);
  game.back();  // the picker goes with the page
  EXPECT_TRUE(game.isShown("homePagePanel"));
  EXPECT_FALSE(game.isShown("arrowPanel"));
  EXPECT_TRUE(page.board.ArrowLetterButtons.empty());
  playLevel(game);
  EXPECT_FALSE(game.isShown("arrowPanel"));
  EXPECT_EQ(shownCells(page), 0);
  EXPECT_EQ(game.player().free_arrow, 2);
  EXPECT_EQ(game.player().coin, 200);
}

TEST_F(HintsFlow, ARevealFindsTheWordsItCompletesAndTheLastOneCompletesTheLevelOnce) {
  Game game(player(5, 200, 2, 2));
  playLevel(game);
  auto& page = game.page();
  game.trace("AB");
  game.wait(1.0);

  game.tap("arrowButton");
  game.wait(0.4);
  game.tapAt(pickerTile(page, 2).element());  // C: completes AC
  EXPECT_EQ(page.board.FoundWords, (std::vector<std::string>{"AB", "AC"}));
  expectPriceLabels(game, false, 1);
  game.wait(1.1);  // the letter's fade-in and the word's solved look
  for (int cell : {0, 2}) EXPECT_TRUE(looksSolved(*page.board.LetterButtons[cell])) << cell;
  EXPECT_TRUE(page.board.hintids.empty());

  game.tap("arrowButton");
  game.wait(0.4);
  game.tapAt(pickerTile(page, 3).element());  // D: completes CD and BD, and the board
  EXPECT_EQ(page.board.FoundWords, (std::vector<std::string>{"AB", "AC", "CD", "BD"}));
  expectPriceLabels(game, false, 0);
  EXPECT_EQ(game.player().level, 6);
  EXPECT_EQ(game.player().free_arrow, 0);
  game.waitUntilShown("levelSuccessPanel", 5);
  EXPECT_EQ(game.player().level, 6);
  EXPECT_FALSE(hasSavedRow(game.saved(), 5));
}

TEST_F(HintsFlow, AHintWhileATracedWordsLettersFlyFindsEveryWordOnce) {
  Game game(player(5, 200, 2, 2));
  playLevel(game);
  auto& page = game.page();
  game.trace("AB");  // found; its letters are still on their way to the tiles
  game.tap("searchButton");
  game.tap("searchButton");
  // The searches took the two cells AB leaves (C and D), not AB's own, and every word
  // came once.
  EXPECT_EQ(page.board.FoundWords.size(), 4u);
  for (const char* w : {"AB", "CD", "AC", "BD"}) EXPECT_TRUE(page.board.isFound(w)) << w;
  EXPECT_EQ(game.player().level, 6);
  EXPECT_EQ(game.player().free_search, 0);
  game.wait(1.0);
  EXPECT_EQ(boardText(page), "AB|CD");
  game.waitUntilShown("levelSuccessPanel", 5);
  EXPECT_EQ(game.player().level, 6);
}

TEST_F(HintsFlow, AHintOnAFullBoardOrBeforeTheBoardTakesNothing) {
  Game game(player(5, 200, 0, 0));
  auto& page = game.page();
  page.hints().SearchButtonClick();  // the board is not built yet
  playLevel(game);
  for (const char* w : {"AB", "CD"}) game.trace(w);  // the board is full
  page.hints().SearchButtonClick();
  page.hints().ArrowButtonClick();
  game.wait(0.4);
  EXPECT_FALSE(game.isShown("arrowPanel"));
  EXPECT_TRUE(page.board.hintids.empty());
  EXPECT_EQ(game.player().coin, 200);
}

TEST_F(HintsFlow, ShuffleMovesTheWheelOnlyAndNotDuringADrag) {
  Game game(player(6, 200, 2, 2));
  playLevel(game);
  auto& page = game.page();
  auto& wheel = *page.ui.board.letterWheel;
  auto places = [&] {
    std::vector<Vec2> out;
    for (const auto& l : wheel.letterUIs) out.push_back(l->position());
    return out;
  };
  const std::vector<Vec2> before = places();
  game.tap("shuffleButton");
  game.wait(0.4);
  const std::vector<Vec2> after = places();
  EXPECT_NE(after[0], before[0]);
  EXPECT_EQ(shownCells(page), 0);
  EXPECT_EQ(game.player().coin, 200);
  EXPECT_EQ(game.player().free_search, 2);

  game.press(game.wheelPath("AB"));
  page.hints().ShuffleButtonClick();
  game.wait(0.4);
  EXPECT_EQ(places(), after);
  game.release();
  EXPECT_EQ(page.board.FoundWords, std::vector<std::string>{"AB"});
}

struct Box {
  float left, bottom, right, top;
};
Box boxOf(const Element& e) {
  const auto corners = e.worldCorners();
  Box b{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (const auto& c : corners) {
    b.left = std::min(b.left, c.x);
    b.right = std::max(b.right, c.x);
    b.bottom = std::min(b.bottom, c.y);
    b.top = std::max(b.top, c.y);
  }
  return b;
}
bool overlap(const Box& a, const Box& b) {
  return a.left < b.right - 0.5f && b.left < a.right - 0.5f && a.bottom < b.top - 0.5f && b.bottom < a.top - 0.5f;
}

// The picker's instruction stands where the player reads it: clear of every cell it asks to
// pick (the tiles are laid over the overlay) and of the buttons beside the wheel, on the
// tallest board, with the banner's reserve and without, at the common screen shapes.
TEST(HintsPicker, TheInstructionStaysClearOfTheCellsAndButtonsOnTheTallestBoard) {
  log::setStderr(false);
  const TestLevel tall{{"KA", "A0", "L0", "E0", "M0"}, {"KA", "KALEM"}, "KALEM"};
  TestContent content;
  content.write(TestContent::list(14, {{5, tall}, {13, tall}}), {"AK"});
  struct Screen {
    int width, height;
  };
  for (const Screen s : {Screen{540, 1170}, Screen{720, 1280}, Screen{1080, 2400}, Screen{1536, 2048}}) {
    for (int level : {5, 13}) {  // 13: the board makes room for the banner
      const std::string where = std::to_string(s.width) + "x" + std::to_string(s.height) + ", level " + std::to_string(level);
      test::GameSessionOptions o = atLevel(content, level, 500);
      o.screen = Vec2{static_cast<float>(s.width), static_cast<float>(s.height)};
      Game game(o);
      playLevel(game);
      auto& page = game.page();
      game.tap("arrowButton");
      game.wait(0.4);
      ASSERT_TRUE(game.isShown("arrowInfoPanel")) << where;
      ASSERT_EQ(page.board.ArrowLetterButtons.size(), 6u) << where;
      const Box info = boxOf(game.element("arrowInfoPanel"));
      EXPECT_GE(info.bottom, 0) << where;
      EXPECT_LE(info.top, static_cast<float>(s.height)) << where;
      for (const auto& tile : page.board.ArrowLetterButtons)
        EXPECT_FALSE(overlap(info, boxOf(tile->element()))) << "a cell hides the instruction at " << where;
      // Over the dimmed wheel is fine: the wheel takes no input while the picker is open.
      for (const char* button : {"arrowCloseButton", "searchButton", "shuffleButton"})
        EXPECT_FALSE(overlap(info, boxOf(game.element(button)))) << button << " at " << where;
    }
  }
  log::setStderr(true);
}

}  // namespace
}  // namespace quill::testing
