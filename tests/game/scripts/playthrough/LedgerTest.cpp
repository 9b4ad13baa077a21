// The ledger against sums worked out by hand for the other play scripts, and the events the
// rules refuse, each named by its line.
#include "tests/game/scripts/playthrough/Ledger.h"

#include <gtest/gtest.h>

#include <string>

#include "game/shell/GameNumbers.h"

namespace quill::playthrough {
namespace {

// "complete" n times, as "#=" lines, with a checkpoint line after.
std::string levels(int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += "#= complete\n";
  return out;
}

PlayerState last(const std::string& text) {
  const Ledger ledger = keepLedger({{"day.play", text + "checkpoint end\n"}});
  EXPECT_FALSE(ledger.checkpoints.empty());
  return ledger.checkpoints.empty() ? PlayerState{} : ledger.checkpoints.back().expected;
}

std::string refusal(const std::string& text) {
  try {
    keepLedger({{"day.play", text}});
  } catch (const LedgerError& e) {
    return e.what();
  }
  return "(accepted)";
}

TEST(Ledger, AgreesWithTheSumsOfTheOtherPlayScripts) {
  // levels-1-5.play: a free arrow and a free search at 3, two extra words at 4, the city at 5.
  const PlayerState five = last("#= run fresh 2026-03-10T12:00:00\n" + levels(2) + "#= arrow\n#= search\n#= complete\n" +
                                "#= extra AK ŞAK\n#= complete\n#= complete\n#= claim\n");
  EXPECT_EQ(five.level, 6);
  EXPECT_EQ(five.coins, 202);
  EXPECT_EQ(five.freeSearch, 1);
  EXPECT_EQ(five.freeArrow, 1);
  EXPECT_TRUE(five.bucketActive);
  EXPECT_TRUE(five.levels.empty());

  // levels-1-12.play: the gift after 7 drew 30 coins; the coin bar pays 50 at 10.
  const PlayerState twelve = last("#= run fresh 2026-03-10T12:00:00\n" + levels(5) + "#= claim\n" + levels(2) +
                                  "#= gift coins 30\n#= complete\n#= unlock-panel\n#= complete\n#= complete\n#= claim\n" +
                                  levels(2));
  EXPECT_EQ(twelve.level, 13);
  EXPECT_EQ(twelve.coins, 280);
  EXPECT_EQ(twelve.freeSearch, 2);
  EXPECT_FALSE(twelve.bucketActive);
}

TEST(Ledger, KeepsAnUnfinishedLevelAndTheDaysOfTheMonth) {
  const std::string upTo9 = "#= run fresh 2027-01-28T09:00:00\n" + levels(5) + "#= claim\n" + levels(2) +
                            "#= gift search 1\n" + levels(1) + "#= unlock-panel\n";
  // Level 9 left with a word, an extra word and four searches: three free (one from the gift
  // after 7), one paid.
  const PlayerState left = last(upTo9 + "#= search\n#= search\n#= found KOY\n#= extra OY\n#= search\n#= search\n");
  ASSERT_EQ(left.levels.size(), 1u);
  EXPECT_EQ(left.levels[0].key, 9);
  EXPECT_EQ(left.levels[0].found, std::vector<std::string>{"KOY"});
  EXPECT_EQ(left.levels[0].extra, std::vector<std::string>{"OY"});
  EXPECT_EQ(left.levels[0].hints, 4);
  const game::GameNumbers numbers;
  EXPECT_EQ(left.coins, numbers.startCoins - numbers.searchPrice);
  EXPECT_EQ(left.freeSearch, 0);

  // Today free, a past day for 25 that pays the second day's 25 with its extra word; a new month
  // clears the calendar when it opens, and its second solved day pays 25 again.
  const PlayerState month = last(upTo9 + "#= calendar\n#= daily 28\n#= complete\n#= daily 27\n#= extra AK\n#= complete\n" +
                                 "#= date 2027-02-02\n#= calendar\n#= daily 2\n#= complete\n#= video unlock 1\n#= complete\n");
  ASSERT_EQ(month.days.size(), 2u);
  EXPECT_EQ(month.days[0].day, 2);
  EXPECT_EQ(month.days[0].month, 2);
  EXPECT_EQ(month.days[1].day, 1);
  EXPECT_EQ(month.days[1].month, 2);
  EXPECT_EQ(month.coins, 200 - 25 + 25 + 1 + 25);
  EXPECT_TRUE(month.dailies.empty());
}

TEST(Ledger, PaysTheReturnAndTheDoublingsByTheRules) {
  // 13 levels, the welcome, then two days away; the gift after 19 doubled, the claim at 20 too.
  const std::string text = "#= run fresh 2027-01-20T09:00:00\n" + levels(5) + "#= claim\n" + levels(2) +
                           "#= gift coins 20\n" + levels(3) + "#= claim\n" +
                           levels(3) + "#= welcome\n#= background\n#= run 2027-01-22T10:00:00\n#= return\n" + levels(2) +
                           "#= claim\n" + levels(4) + "#= video double-gift\n#= gift coins 20\n#= complete\n" +
                           "#= video double-claim\n#= claim\n#= video skipped\n";
  const PlayerState s = last(text);
  EXPECT_EQ(s.level, 21);
  EXPECT_EQ(s.coins, 200 + 20 + 50 + 500 + 50 + 40 + 100);
  EXPECT_EQ(s.lastPlayed, "2027-01-22");
}

TEST(Ledger, RefusesWhatTheRulesDoNotAllowNamingTheLine) {
  const std::string start = "#= run fresh 2027-01-20T09:00:00\n";
  struct Case {
    std::string text, refusal;
  };
  const Case cases[] = {
      {start + levels(3) + "#= welcome\n", "day.play:5: welcome: its panel follows level 13 only"},
      {start + levels(5) + "#= claim\n" + levels(1) + "#= gift coins 40\n", "day.play:9: gift: no surprise gift follows level 6"},
      {start + levels(5) + "#= claim\n" + levels(2) + "#= gift coins 40\n", "gift: coins 40 is not a prize of the gift pool"},
      {start + levels(2) + "#= extra AK\n", "day.play:4: extra: extra words count from level 4"},
      {start + levels(5) + "checkpoint five\n", "day.play:7: checkpoint five: level 5's reward waits to be claimed"},
      {start + levels(6), "day.play:7: complete: level 5's reward waits to be claimed"},
      {start + "#= background\n#= run 2027-01-23T09:00:00\n#= complete\n", "day.play:4: complete: the return reward is on screen"},
      {start + "#= run 2027-01-21T09:00:00\n#= return\n", "return: the return reward is only due at a start two or more days"},
      {start + "#= search\n", "day.play:2: search: hints show from level 3"},
      {start + levels(5) + "#= claim\n" + levels(2) + "#= gift coins 20\n" + levels(1) + "#= calendar\n#= daily 25\n",
       "daily: future days are locked"},
      {start + levels(5) + "#= claim\n" + levels(2) + "checkpoint seven\n",
       "day.play:10: checkpoint seven: the surprise gift level 7 drew is not named"},
      {start + "#= quit\n#= complete\n", "day.play:3: complete: the first event must be a run"},
      {start + "#= quit\n#= run fresh 2027-01-21T09:00:00\n", "run: a first start after the game has started"},
      {start + "#= complete\n#= player level 5\n", "player: only right after a fresh run"},
      {"#= complete\n", "day.play:1: complete: the first event must be a run"},
      {start + "#= jump\n", "day.play:2: jump: not an event of the ledger"},
  };
  for (const Case& c : cases) {
    const std::string got = refusal(c.text);
    EXPECT_NE(got.find(c.refusal), std::string::npos) << c.text << "\n  got: " << got;
  }
  // Too few coins for the price: the game shows "nocoins", so a script saying it paid is wrong.
  std::string broke = start + levels(3);
  for (int i = 0; i < 5; ++i) broke += "#= search\n";  // two free, two for 100, then none
  const std::string price = "coins cannot pay " + std::to_string(game::GameNumbers{}.searchPrice);
  EXPECT_NE(refusal(broke).find(price), std::string::npos) << refusal(broke);
}

TEST(Ledger, WritesRunsAndCheckpointsAsJson) {
  const Ledger ledger = keepLedger({{"a.play", "#= run fresh 2027-01-20T09:00:00\n#= complete\ncheckpoint one\n"},
                                    {"b.play", "#= run 2027-01-21T09:00:00\ncheckpoint two\n"}});
  const std::string json = toJson(ledger);
  EXPECT_NE(json.find("{\"script\": \"a.play\", \"now\": \"2027-01-20T09:00:00\", \"fresh\": true}"), std::string::npos) << json;
  EXPECT_NE(json.find("{\"name\": \"two\", \"script\": \"b.play\", \"line\": 2,"), std::string::npos) << json;
  EXPECT_NE(json.find("\"level\": 2, \"coin\": 200, \"free_search\": 2"), std::string::npos) << json;
  EXPECT_NE(json.find("\"lastPlayedDate\": \"2027-01-20\", \"days\": []"), std::string::npos) << json;
}

}  // namespace
}  // namespace quill::playthrough
