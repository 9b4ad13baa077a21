#include "game/progress/LevelRewards.h"

#include <gtest/gtest.h>

namespace quill::progress {
namespace {

TEST(LevelRewards, TheCoinBarFillsEveryTenLevels) {
  struct Case {
    int c;
    float from;
    const char* fromLabel;
    float to;
    const char* toLabel;
    bool full;
  };
  for (const Case& k : std::initializer_list<Case>{{1, 0.0f, "0 / 10", 0.1f, "1 / 10", false},
                                                   {9, 0.8f, "8 / 10", 0.9f, "9 / 10", false},
                                                   {10, 0.9f, "9 / 10", 1.0f, "10 / 10", true},
                                                   {21, 0.0f, "0 / 10", 0.1f, "1 / 10", false},
                                                   {2000, 0.9f, "9 / 10", 1.0f, "10 / 10", true}}) {
    const BarStep s = coinBar(k.c, 10);
    EXPECT_FLOAT_EQ(s.fromFill, k.from) << k.c;
    EXPECT_EQ(s.fromLabel, k.fromLabel) << k.c;
    EXPECT_FLOAT_EQ(s.toFill, k.to) << k.c;
    EXPECT_EQ(s.toLabel, k.toLabel) << k.c;
    EXPECT_EQ(s.full, k.full) << k.c;
  }
  // Another period (the game's numbers may tune it): the bar counts to it.
  EXPECT_EQ(coinBar(15, 5).fromLabel, "4 / 5");
  EXPECT_TRUE(coinBar(15, 5).full);
  EXPECT_EQ(coinBar(16, 5).toLabel, "1 / 5");
}

TEST(LevelRewards, TheCityBarCountsInItsBand) {
  struct Case {
    int c;
    const char* fromLabel;
    const char* toLabel;
    bool full;
  };
  for (const Case& k : std::initializer_list<Case>{{3, "2 / 5", "3 / 5", false},
                                                   {5, "4 / 5", "5 / 5", true},
                                                   {6, "0 / 10", "1 / 10", false},
                                                   {15, "9 / 10", "10 / 10", true},
                                                   {21, "5 / 10", "6 / 10", false},
                                                   {2615, "9 / 10", "10 / 10", true},
                                                   {2616, "0 / 50", "1 / 50", false},
                                                   {5865, "49 / 50", "50 / 50", true},
                                                   {5866, "0 / 100", "1 / 100", false},
                                                   {5965, "99 / 100", "100 / 100", true}}) {
    const BarStep s = cityBar(k.c);
    EXPECT_EQ(s.fromLabel, k.fromLabel) << k.c;
    EXPECT_EQ(s.toLabel, k.toLabel) << k.c;
    EXPECT_EQ(s.full, k.full) << k.c;
  }
  // The two bars never fill on the same level.
  for (int c = 1; c < 7000; ++c) EXPECT_FALSE(coinBar(c, 10).full && cityBar(c).full) << c;
}

TEST(LevelRewards, TheNextCityIsOnePictureAhead) {
  struct Case {
    int c;
    const char* thumbnail;
    const char* name;
    const char* background;
  };
  for (const Case& k : std::initializer_list<Case>{
           {5, "city/thumb/bali2", "BALI", "city/bali2"},
           {15, "city/thumb/amsterdam1", "AMSTERDAM", "city/amsterdam1"},
           {2615, "city/thumb/stuttgart", "STUTTGART", "city/stuttgart"},
           {2616, "city/thumb/bratislava", "BRATISLAVA", "city/bratislava"},
           {5806, "city/thumb/melbourne", "MELBOURNE", "city/melbourne"},
           {5865, "city/thumb/genoa", "GENOA", "city/genoa"},
           // Past the table's last row the city stays the last one.
           {19265, "city/thumb/quito", "QUITO", "city/quito"},
           {25000, "city/thumb/quito", "QUITO", "city/quito"}}) {
    const NextCity n = nextCity(k.c);
    EXPECT_EQ(n.thumbnail, k.thumbnail) << k.c;
    EXPECT_EQ(n.name, k.name) << k.c;
    EXPECT_EQ(n.background, k.background) << k.c;
  }
}

}  // namespace
}  // namespace quill::progress
