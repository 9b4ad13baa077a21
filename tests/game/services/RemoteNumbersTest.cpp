#include "game/services/RemoteNumbers.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/Log.h"

namespace quill::services {
namespace {

using game::GameNumbers;

// Served values, and the log lines tuning them gave.
struct Served {
  std::map<std::string, std::string, std::less<>> values;
  std::vector<std::string> warnings;

  GameNumbers tune(RemoteNumbers& numbers) {
    const int sink = log::addSink([this](log::Level level, std::string_view line) {
      if (level == log::Level::Warning) warnings.emplace_back(line);
    });
    log::setStderr(false);
    const GameNumbers out = numbers.tune([this](std::string_view key) -> std::optional<std::string> {
      auto it = values.find(key);
      if (it == values.end()) return std::nullopt;
      return it->second;
    });
    log::setStderr(true);
    log::removeSink(sink);
    return out;
  }
};

TEST(RemoteNumbers, EveryKeyReadsBackWhatItWrites) {
  // A tuned table written out and served again is the same table: no key is lost on the way.
  GameNumbers tuned;
  tuned.searchPrice = 60;
  tuned.dailyMilestones = {{1, 40}, {5, 60}};
  tuned.giftPrizes = {{"coins", 70, 1}, {"arrow", 2, 3}};
  tuned.interstitialLevels = {};
  tuned.adRetrySeconds = {3, 3, 10};
  Served served;
  for (const NumberKey& k : numberKeys()) served.values[std::string(k.key)] = numberText(tuned, k.key);
  RemoteNumbers remote;
  EXPECT_EQ(served.tune(remote), tuned);
  EXPECT_TRUE(served.warnings.empty());
  EXPECT_EQ(numberText(tuned, "daily_milestones"), "1:40,5:60");
  EXPECT_EQ(numberText(tuned, "gift_prizes"), "coins:70:1,arrow:2:3");
  EXPECT_EQ(numberText(tuned, "ad_retry_seconds"), "3,3,10");
}

TEST(RemoteNumbers, AValueThatBreaksItsRuleKeepsTheGamesOwnAndIsLoggedOnce) {
  const GameNumbers own;
  struct Case {
    const char* key;
    const char* text;
    bool valid;
  };
  const Case cases[] = {
      {"search_price", "60", true},          {"search_price", " 60 ", true},
      {"search_price", "abc", false},        {"search_price", "-5", false},
      {"search_price", "60.5", false},       {"search_price", "100001", false},
      {"level_coin_period", "0", false},     {"level_video_multiplier", "11", false},
      {"interstitial_levels", "9, 14", true}, {"interstitial_levels", "", true},  // no early advert levels
      {"interstitial_levels", "15,11", false}, {"interstitial_levels", "11,11", false},
      {"interstitial_levels", "11,,15", false},
      {"ad_retry_seconds", "3,3,10", true},  {"ad_retry_seconds", "8,4", false},  // a ladder never falls
      {"ad_retry_seconds", "", false},       {"ad_retry_seconds", "0", false},
      {"daily_milestones", "1:40,5:60", true}, {"daily_milestones", "", true},
      {"daily_milestones", "2:25,2:50", false}, {"daily_milestones", "29:10", false},  // past a short month
      {"daily_milestones", "2-25", false},   {"daily_milestones", "1:1,2:2,3:3,4:4", false},
      {"gift_prizes", "coins:70:1", true},   {"gift_prizes", "gems:1:1", false},
      {"gift_prizes", "coins:0:1", false},   {"gift_prizes", "search:101:1", false},
      {"gift_prizes", "", false},            {"gift_prizes", "coins:20:100,coins:30:100,coins:40:100,coins:50:100,"
                                                             "coins:60:100,coins:70:100,coins:80:100,coins:90:100,"
                                                             "coins:95:100,coins:99:100,coins:1:1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = \"" + c.text + "\"");
    RemoteNumbers remote;
    Served served;
    served.values[c.key] = c.text;
    const GameNumbers tuned = served.tune(remote);
    const std::string shown = numberText(tuned, c.key);
    if (c.valid) {
      EXPECT_TRUE(served.warnings.empty());
      // What it reads back is what it keeps (spaces aside).
      Served again;
      again.values[c.key] = shown;
      RemoteNumbers fresh;
      EXPECT_EQ(again.tune(fresh), tuned);
    } else {
      EXPECT_EQ(tuned, own);
      ASSERT_EQ(served.warnings.size(), 1u);
      EXPECT_NE(served.warnings[0].find(c.key), std::string::npos) << served.warnings[0];
      EXPECT_NE(served.warnings[0].find("keeps " + numberText(own, c.key)), std::string::npos) << served.warnings[0];
      // The same value served at the next level start is not logged again; another one is.
      served.tune(remote);
      EXPECT_EQ(served.warnings.size(), 1u);
      served.values[c.key] = "x";
      served.tune(remote);
      EXPECT_EQ(served.warnings.size(), 2u);
    }
  }
}

TEST(RemoteNumbers, TheGiftsRepeatKeepsItsOwnValuesTogetherWhenItCannotComeRound) {
  RemoteNumbers remote;
  Served served;
  served.values = {{"gift_repeat_every", "10"}, {"gift_repeat_at", "4"}, {"gift_repeat_from", "30"}};
  GameNumbers tuned = served.tune(remote);
  EXPECT_TRUE(tuned.giftAfter(34));
  EXPECT_FALSE(tuned.giftAfter(24));  // before it starts
  EXPECT_FALSE(tuned.giftAfter(35));

  served.values["gift_repeat_at"] = "10";  // never below its period: the three keep the game's own
  tuned = served.tune(remote);
  EXPECT_EQ(tuned.giftRepeatFrom, 21);
  EXPECT_EQ(tuned.giftRepeatEvery, 32);
  EXPECT_EQ(tuned.giftRepeatAt, 3);
  EXPECT_EQ(served.warnings.size(), 1u);
  served.tune(remote);
  EXPECT_EQ(served.warnings.size(), 1u);

  served.values["gift_repeat_every"] = "0";  // no repeat at all
  tuned = served.tune(remote);
  EXPECT_FALSE(tuned.giftAfter(35));
  EXPECT_TRUE(tuned.giftAfter(7));
}

TEST(GameNumbers, TheDailyAwardsAndTheRetryLadder) {
  // The game's own awards and ladder, as published.
  GameNumbers own;
  own.dailyMilestones = {{2, 25}, {10, 50}, {20, 100}};
  own.dailyMonthCoins = 500;
  own.adRetrySeconds = {2, 4, 8, 16, 32, 64};
  struct Case {
    int solved, days, coins;
  };
  for (const Case& c : std::initializer_list<Case>{{1, 30, 0},   {2, 30, 25},   {3, 30, 0},   {10, 30, 50},
                                                   {20, 30, 100}, {29, 30, 0},  {30, 30, 500}, {28, 28, 500},
                                                   {28, 31, 0},   {31, 31, 500}})
    EXPECT_EQ(own.dailyAward(c.solved, c.days), c.coins) << c.solved << " of " << c.days;
  for (const auto& [failures, seconds] :
       std::initializer_list<std::pair<int, int>>{{1, 2}, {2, 4}, {5, 32}, {6, 64}, {7, 64}, {40, 64}, {0, 2}})
    EXPECT_EQ(own.adRetryDelay(failures), seconds) << failures;
}

}  // namespace
}  // namespace quill::services
