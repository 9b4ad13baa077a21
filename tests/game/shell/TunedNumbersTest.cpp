// The game's numbers as the remote configuration tunes them, through the real scene: what
// the configuration serves while a level or a panel is up waits for the next level start.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "game/shell/GamePage.h"
#include "tests/game/shell/FlowHelpers.h"
#include "tests/support/SdkFakes.h"

namespace quill::testing {
namespace {

struct TunedGame {
  test::SdkFakes fakes;
  std::unique_ptr<Game> game;

  // A player at `level` of the shipped list with `coins` and no free hints.
  TunedGame(int level, int coins) {
    test::GameSessionOptions o;
    o.fresh = false;
    o.level = level;
    o.coins = coins;
    o.prepareSave = [](save::Database& db) {
      for (save::User& u : db.userTable) u.free_search = u.free_arrow = 0;
    };
    o.services = [this](Engine& e) { fakes = test::installSdkFakes(e, false); };
    game = std::make_unique<Game>(o);
  }
  // What an activation in the middle of things would leave the configuration serving.
  void serve(const std::string& key, const std::string& value) { fakes.remote->active[key] = value; }
  int coins() { return game->player().coin; }

  void search() {
    game->tap("searchButton");
    game->wait(0.5);
  }
  void finishAndTapNext() {
    solve(*game);
    game->waitUntilShown("completeNextButton", 8);
    game->wait(0.6);
    game->tap("completeNextButton");
  }
};

TEST(TunedNumbers, WhatIsServedMidLevelOrMidPanelWaitsForTheNextLevelStart) {
  log::setStderr(false);
  const game::GameNumbers own;
  TunedGame t(12, 1000);
  Game& game = *t.game;
  playLevel(game);
  EXPECT_EQ(game.text("searchLetterCoinText"), std::to_string(own.searchPrice));

  // Served while level 12 is in play: the level keeps its prices to its end.
  t.serve("search_price", "60");
  t.serve("welcome_coins", "800");
  t.serve("arrow_price", "lots");  // no number: the game's own stays
  t.search();
  EXPECT_EQ(t.coins(), 1000 - own.searchPrice);
  EXPECT_EQ(game.text("searchLetterCoinText"), std::to_string(own.searchPrice));
  t.finishAndTapNext();

  // Level 13 starts with them.
  playLevel(game);
  EXPECT_EQ(game.page().st.userlevelno, 13);
  EXPECT_EQ(game.text("searchLetterCoinText"), "60");
  EXPECT_EQ(game.text("arrowCoinText"), std::to_string(own.arrowPrice));
  t.search();
  EXPECT_EQ(t.coins(), 940 - own.searchPrice);

  // The welcome gift after 13 pays the new amount with the level's end, and keeps it while
  // its panel is up, whatever is served meanwhile.
  solve(game);
  game.waitUntilShown("completeNextButton", 8);
  EXPECT_EQ(t.coins(), 1740 - own.searchPrice);
  t.serve("welcome_coins", "900");
  game.wait(0.6);
  game.tap("completeNextButton");
  game.waitUntilShown("welcomePanel", 1);
  EXPECT_EQ(game.text("welcomeGoldWhatText"), "+800");
  game.tap("welcomeCollectButton");
  game.wait(3);
  playLevel(game);
  EXPECT_EQ(game.page().st.userlevelno, 14);
  EXPECT_EQ(t.coins(), 1740 - own.searchPrice);
  EXPECT_EQ(game.page().numbers().welcomeCoins, 900);
  log::setStderr(true);
}

}  // namespace
}  // namespace quill::testing
