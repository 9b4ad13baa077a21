// The flying effects on the real game page, started through their launcher for every kind
// (the panels that start some of them come later).
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "game/motion/CollectCoins.h"
#include "game/save/SaveManager.h"
#include "game/shell/CoinCounter.h"
#include "tests/game/shell/FlowHelpers.h"

namespace quill::testing {
namespace {

class Flights : public ::testing::Test {
 protected:
  void SetUp() override {
    log::setStderr(false);
    content.write(TestContent::list(8, {{7, plainLevel(2)}}), {"AK"});
    game = std::make_unique<Game>(atLevel(content, 7));
    playLevel(*game);
  }
  void TearDown() override { log::setStderr(true); }
  Element& coin(int k) { return game->page().ui.earnCoins.earnCoinImages[k]->element(); }

  TestContent content;
  std::unique_ptr<Game> game;
};

TEST_F(Flights, EveryCoinBurstFliesSevenCoinsIntoTheCounterOnce) {
  auto& page = game->page();
  auto& ui = page.ui;
  std::array<Vec3, 7> home;
  for (int k = 0; k < 7; ++k) home[k] = coin(k).position();
  for (const char* kind : {"claim", "dailycoin", "gift", "welcome", "retention", "kova", "watchvideo"}) {
    // Ten coins paid ahead of their flight: the counter shows them when the last coin lands.
    page._savemanager->updateUserCoin(10, "tr");
    page.coinCounter().toLand(10);
    const std::string total = std::to_string(page._savemanager->getUserCoin("tr"));
    ASSERT_NE(ui.topBar.coinText->text(), total);
    const bool daily = std::string_view(kind) == "dailycoin";
    motion::CollectCoins(page, "tr", kind, 10, daily ? &game->element("dailyTebriklerCoinImage") : nullptr);
    EXPECT_TRUE(game->isShown("earnCoinPanel")) << kind;
    // Every coin starts from one point: the bucket, the daily reward's coin, or coin 6's home.
    Vec3 start = home[6];
    if (std::string_view(kind) == "kova") start = ui.hints.hintBucketButton->element().position();
    if (daily) start = game->element("dailyTebriklerCoinImage").position();
    for (int k = 0; k < 7; ++k) EXPECT_NEAR((coin(k).position() - Vec3{start.x, start.y, 0}).xy().length(), 0, 0.01) << kind;
    game->wait(0.7);
    EXPECT_NE(ui.topBar.coinText->text(), total) << kind;  // coin 6 is still on its way
    game->wait(0.3);
    EXPECT_EQ(ui.topBar.coinText->text(), total) << kind;
    game->wait(1.2);
    EXPECT_FALSE(game->isShown("earnCoinPanel")) << kind;
    game->wait(0.5);
    for (int k = 0; k < 7; ++k) {
      EXPECT_NEAR((coin(k).position() - home[k]).xy().length(), 0, 0.01) << kind << " " << k;
      EXPECT_FLOAT_EQ(coin(k).localScale().x, 1) << kind;
      EXPECT_FLOAT_EQ(ui.earnCoins.earnCoinImages[k]->alpha(), 1) << kind;
    }
  }
}

TEST_F(Flights, TheStarFliesIntoTheProgressStarWhichBounces) {
  auto& page = game->page();
  Image& from = game->get<Image>("dailyStarImage");
  Image& to = game->get<Image>("dailyProgressStarImage");
  Element& canvas = page.element();
  const std::size_t children = canvas.childCount();
  motion::CollectCoins(page, from, to, canvas);
  EXPECT_FALSE(from.element().activeSelf());
  EXPECT_EQ(canvas.childCount(), children + 1);
  game->wait(0.45);
  EXPECT_EQ(canvas.childCount(), children);  // the copy arrived and went
  EXPECT_NE(to.element().localScale().x, 1);
  game->wait(0.5);
  EXPECT_FLOAT_EQ(to.element().localScale().x, 1);
}

TEST_F(Flights, ABucketWordCountsOnlyOnceItsLettersHaveLanded) {
  auto& page = game->page();
  page._savemanager->setUserBucketActiveTrue();
  game->trace("AK");
  EXPECT_EQ(page.board.bucket_wordsList, std::vector<std::string>{"AK"});
  EXPECT_EQ(page.ui.hints.hintBucketText->text(), "0");
  game->wait(0.5);
  EXPECT_EQ(page.ui.hints.hintBucketText->text(), "0");
  game->wait(0.5);
  EXPECT_EQ(page.ui.hints.hintBucketText->text(), "1");
}

}  // namespace
}  // namespace quill::testing
