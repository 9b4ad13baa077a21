// The level-complete panel through the real scene: its bars and rewards, the claim,
// Next, the end of the content and Restart, the level-end advert and the level events.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <optional>

#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "game/save/SaveManager.h"
#include "tests/support/SdkFakes.h"
#include "game/progress/SurpriseGift.h"
#include "tests/game/shell/FlowHelpers.h"

namespace quill::testing {
namespace {

class Completion : public ::testing::Test {
 protected:
  void SetUp() override {
    log::setStderr(false);
    content.write(TestContent::list(16), {"RAF", "FAR"});
  }
  void TearDown() override { log::setStderr(true); }

  static std::string sprite(Game& game, std::string_view name) {
    return game.element(name).get<Image>()->sprite();
  }

  TestContent content;
};

TEST_F(Completion, TheTenthLevelPaysFiftyCoinsThroughTheCoinBar) {
  Game game(atLevel(content, 10, 200));
  playLevel(game);
  solve(game);
  // The coins are kept with the level: closing the app on the claim panel loses nothing.
  EXPECT_EQ(game.player().coin, 250);
  game.waitUntilShown("levelSuccessPanel", 5);
  EXPECT_EQ(game.text("goldProgressWordText"), "9 / 10");
  game.wait(1.0);
  EXPECT_EQ(game.text("goldProgressWordText"), "10 / 10");
  EXPECT_EQ(game.text("goldProgressCoinAmountText"), "+50");
  EXPECT_FALSE(game.isShown("completeNextButton"));
  game.wait(2.5);  // the claim panel has grown in
  ASSERT_TRUE(game.isShown("claimButtonPanel"));
  EXPECT_FALSE(game.isShown("claimCollectx2Button"));  // no adverts: no doubling offer
  EXPECT_EQ(game.page().ui.topBar.coinText->text(), "200");
  game.tap("claimCollectButton");
  game.tap("claimCollectButton");
  game.wait(1.5);  // the coins fly into the counter
  EXPECT_EQ(game.page().ui.topBar.coinText->text(), "250");
  EXPECT_EQ(game.player().coin, 250);
  EXPECT_EQ(game.text("goldProgressWordText"), "Tamamlandı");
  ASSERT_TRUE(game.isShown("completeNextButton"));
  game.tap("completeNextButton");
  playLevel(game);
  EXPECT_EQ(game.page().st.userlevelno, 11);
  EXPECT_EQ(game.player().coin, 250);
}

TEST_F(Completion, TheCityBarChangesTheBackgroundWhenItsPictureIsDue) {
  struct Case {
    int level;
    const char* thumbnail;
    const char* name;
    const char* background;
  };
  for (const Case& k : {Case{5, "city/thumb/bali2", "BALI", "city/bali2"},
                        Case{15, "city/thumb/amsterdam1", "AMSTERDAM", "city/amsterdam1"}}) {
    Game game(atLevel(content, k.level));
    playLevel(game);
    const std::string before = sprite(game, "backgroundImage");
    solve(game);
    game.waitUntilShown("levelSuccessPanel", 5);
    EXPECT_EQ(sprite(game, "backgroundProgressCityImage"), k.thumbnail);
    EXPECT_EQ(game.text("backgroundProgressCityText"), k.name);
    game.wait(4);
    // Under the old picture the new one waits for the claim.
    EXPECT_EQ(sprite(game, "backgroundImage"), k.background) << k.level;
    EXPECT_EQ(sprite(game, "backgroundTempImage"), before) << k.level;
    EXPECT_TRUE(game.isShown("backgroundTempImage"));
    game.tap("claimCollectButton");
    game.wait(2.2);
    EXPECT_FALSE(game.isShown("backgroundTempImage")) << k.level;
    game.tap("completeNextButton");
    playLevel(game);
    EXPECT_EQ(sprite(game, "backgroundImage"), k.background) << k.level;
  }
}

TEST_F(Completion, APlainLevelGrowsNextAndNextLoadsTheNextLevel) {
  Game game(atLevel(content, 9));  // Next after 9 opens no reward panel
  playLevel(game);
  solve(game);
  game.waitUntilShown("levelSuccessPanel", 5);
  EXPECT_FALSE(game.isShown("claimButtonPanel"));
  EXPECT_FALSE(game.isShown("backButton"));
  game.wait(2.0);  // grown in, then its punch
  EXPECT_FLOAT_EQ(game.element("completeNextButton").localScale().x, 1);
  game.tap("completeNextButton");
  playLevel(game);
  EXPECT_EQ(game.page().st.userlevelno, 10);
  EXPECT_TRUE(game.isShown("backButton"));
  EXPECT_FALSE(game.isShown("successPanel"));
}

TEST_F(Completion, TheLastLevelShowsTheEndAndRestartStartsOver) {
  TestContent shortList;
  shortList.write(TestContent::list(6), {"RAF"});
  SharedSaveDirectory saves;
  test::GameSessionOptions options = atLevel(shortList, 6);
  options.saveDirectory = saves.path();
  std::optional<Game> first(std::in_place, options);
  Game& game = *first;
  playLevel(game);
  solve(game);
  game.waitUntilShown("successSonPanel", 5);
  EXPECT_FALSE(game.isShown("levelSuccessPanel"));
  EXPECT_FALSE(game.isShown("completeNextButton"));
  EXPECT_TRUE(game.isShown("completeRestartButton"));
  EXPECT_TRUE(game.isShown("completeHomeButton"));
  EXPECT_EQ(game.player().level, 7);

  // Coming back past the last level shows the end again, without a board.
  first.reset();
  options.fresh = true;
  Game again(options);
  if (again.isShown("homePagePanel")) {
    again.wait(0.6);
    again.tap("startButton");
  }
  again.waitUntilShown("successSonPanel", 3);
  EXPECT_TRUE(again.page().board.LetterButtons.empty());
  again.wait(1);
  again.tap("completeRestartButton");
  EXPECT_TRUE(again.isShown("homePagePanel"));
  EXPECT_FALSE(again.isShown("successPanel"));
  const save::User user = again.player();
  EXPECT_EQ(user.level, 1);
  EXPECT_EQ(user.free_search, 2);
  again.wait(0.6);
  again.tap("startButton");
  playLevel(again);
  EXPECT_EQ(again.page().st.userlevelno, 1);
  EXPECT_EQ(again.page().board.LetterButtons.size(), 9u);
}

// The game at `level` of `list` on the sdk fakes (ad settings, a key and four units).
test::GameSessionOptions withFakes(const TestContent& list, int level, test::SdkFakes& fakes) {
  test::GameSessionOptions o = atLevel(list, level);
  o.services = [&fakes](Engine& e) { fakes = test::installSdkFakes(e); };
  return o;
}

TEST_F(Completion, TheLevelEventsGoToAnalyticsAndAttribution) {
  test::SdkFakes fakes;
  Game game(withFakes(content, 10, fakes));
  playLevel(game);
  const double loaded = game.page().ads.araReklamStartTime;
  solve(game);
  game.waitUntilShown("levelSuccessPanel", 5);
  // Sent as the panel opens, with the seconds since the level loaded, rounded.
  const int seconds = static_cast<int>(std::lround(game.engine().time() - loaded));
  ASSERT_EQ(fakes.attribution->events.size(), 1u);
  EXPECT_EQ(fakes.attribution->events[0].name, "af_level_reached_10");
  using Event = sdk::testing::RecordingAnalytics::Event;
  const std::vector<Event> expected{
      {"level_up", {{"level", std::int64_t{10}}, {"score", std::int64_t{seconds}}}},
      {"LEVEL_10", {{"count", std::int64_t{1}}}},
  };
  std::vector<Event> levelEvents;
  for (const Event& e : fakes.analytics->events)
    if (e.name != "custom_ad_impression") levelEvents.push_back(e);
  EXPECT_EQ(levelEvents, expected);
}

TEST_F(Completion, AnAdvertDueAtTheEndOfALevelComesBeforeThePanel) {
  test::SdkFakes fakes;
  Game game(withFakes(content, 11, fakes));
  const std::string show = std::string("showInterstitial ") + test::kInterstitialUnit;
  playLevel(game);
  fakes.ads->setReady(test::kInterstitialUnit, true);
  solve(game);
  game.wait(1.9);
  EXPECT_EQ(fakes.ads->count(show), 0);
  game.wait(0.2);
  ASSERT_EQ(fakes.ads->count(show), 1);
  game.wait(3);
  EXPECT_FALSE(game.isShown("successPanel"));  // the advert is on screen
  fakes.ads->hidden(test::kInterstitialUnit);
  fakes.ads->displayFailed(test::kInterstitialUnit);  // hidden and failed both reported: the panel comes once
  game.waitUntilShown("levelSuccessPanel", 1);
  EXPECT_EQ(game.player().level, 12);

  // Level 12 gets none: its panel comes straight after the 2 s and the board's clearing.
  game.wait(2);
  game.tap("completeNextButton");
  playLevel(game);
  fakes.ads->setReady(test::kInterstitialUnit, true);
  solve(game);
  game.wait(2.6);
  EXPECT_TRUE(game.isShown("levelSuccessPanel"));
  EXPECT_EQ(fakes.ads->count(show), 1);
}

TEST_F(Completion, TheDoublingOfferIsUsableEveryTimeItIsShown) {
  TestContent longList;
  longList.write(TestContent::list(21), {});
  test::SdkFakes fakes;  // no level-end adverts, a rewarded video always ready
  Game game(withFakes(longList, 10, fakes));
  fakes.ads->setReady(test::kRewardedUnit, true);
  playLevel(game);
  auto finishLevel = [&] {
    solve(game);
    game.waitUntil([&] { return game.isShown("completeNextButton") || game.isShown("claimButtonPanel"); });
    game.wait(3.5);
  };
  finishLevel();
  ASSERT_TRUE(game.isShown("claimCollectx2Button"));
  EXPECT_TRUE(game.get<Button>("claimCollectx2Button").interactable());
  game.tap("claimCollectButton");  // the claim disables both buttons
  EXPECT_FALSE(game.get<Button>("claimCollectx2Button").interactable());
  // Next after 13, 16 and 19 opens the welcome gift, rate-us and the surprise gift; each
  // leads on to the next level by itself.
  int giftCoins = 0;
  auto throughRewardPanel = [&](int completed) {
    if (completed == 13) {
      game.tap("welcomeCollectButton");
      game.wait(3.0);
    } else if (completed == 16) {
      game.tap("rateCloseButton");
    } else if (completed == 19) {
      game.tap("gift2Button");
      game.wait(1.6);
      const progress::Gift prize = game.page().surpriseGift().prize();  // paid when level 19 ended
      if (prize.type == "coins") giftCoins = prize.amount;
      game.tap("giftCollectButton");
      game.wait(1.5);
    }
  };
  for (int level = 11; level <= 20; ++level) {
    game.waitUntilShown("completeNextButton", 3);
    game.wait(0.8);
    game.tap("completeNextButton");
    throughRewardPanel(level - 1);
    playLevel(game);
    ASSERT_EQ(game.page().st.userlevelno, level);
    finishLevel();
    if (level < 20 && game.isShown("claimButtonPanel")) game.tap("claimCollectButton");
  }
  ASSERT_TRUE(game.isShown("claimCollectx2Button"));
  EXPECT_TRUE(game.get<Button>("claimCollectx2Button").interactable());
  EXPECT_EQ(game.player().coin, 300 + 500 + giftCoins);  // the welcome gift and the surprise gift's coins
}

TEST_F(Completion, WithoutAdvertsAnAdvertLevelStillLeadsToThePanel) {
  Game game(atLevel(content, 11));
  playLevel(game);
  solve(game);
  game.waitUntilShown("levelSuccessPanel", 3.5);
}

}  // namespace
}  // namespace quill::testing
