#include <gtest/gtest.h>

#include "game/play/BoardGrid.h"
#include "game/play/WordLocator.h"

namespace quill::play {
namespace {

using Cells = std::vector<std::string>;
using Ids = std::vector<int>;

Cells grid(std::string_view text) { return splitGrid(content::Logo(std::string(text), {}, 0, 0, "", 0)); }

TEST(SplitGrid, OneEntryPerCodePoint) {
  EXPECT_EQ(grid("ŞA0İ"), (Cells{"Ş", "A", "0", "İ"}));
  EXPECT_TRUE(grid("").empty());
}

TEST(WordLocator, CatAcrossThenCowDownFromTheSameCell) {
  const content::Logo logo("CAT" "O00" "W00", {"CAT", "COW"}, 3, 3, "CATOW", 1);
  const Cells cells = splitGrid(logo);
  const auto result = locateWords(cells, logo.row, logo.column, logo.words);
  EXPECT_EQ(result.wordsIds, (WordsIds{{"CAT", {0, 1, 2}}, {"COW", {0, 3, 6}}}));
  EXPECT_TRUE(result.unplaced.empty());
  EXPECT_FALSE(result.duplicate);
}

TEST(WordLocator, WholeRowAndWholeColumnWords) {
  // Row 0 is ABC, column 2 is CDE: both touch the grid's edges at both ends.
  const Cells cells = grid("ABC" "00D" "00E");
  EXPECT_EQ(locateWord(cells, 3, 3, "ABC"), (Ids{0, 1, 2}));
  EXPECT_EQ(locateWord(cells, 3, 3, "CDE"), (Ids{2, 5, 8}));
  // One row / one column grids.
  EXPECT_EQ(locateWord(grid("KAR"), 1, 3, "KAR"), (Ids{0, 1, 2}));
  EXPECT_EQ(locateWord(grid("KAR"), 3, 1, "KAR"), (Ids{0, 1, 2}));
}

TEST(WordLocator, AcrossWinsOverDownAtOneStartCell) {
  // "AA" reads across at cell 0 and down at cell 0.
  const Cells cells = grid("AA" "A0");
  EXPECT_EQ(locateWord(cells, 2, 2, "AA"), (Ids{0, 1}));
}

TEST(WordLocator, FirstStartCellInRowMajorOrderWins) {
  // "AB" lies down from cell 0 and across at row 2; cell 0 comes first.
  const Cells cells = grid("A0A" "B0B" "0AB");
  EXPECT_EQ(locateWord(cells, 3, 3, "AB"), (Ids{0, 3}));
  // Reverse layout: the across run comes first in scan order.
  EXPECT_EQ(locateWord(grid("0AB" "A00" "B00"), 3, 3, "AB"), (Ids{1, 2}));
}

TEST(WordLocator, RunInsideALongerRunNeverMatches) {
  const Cells cells = grid("KALEM" "00000");
  EXPECT_FALSE(locateWord(cells, 2, 5, "KALE"));
  EXPECT_FALSE(locateWord(cells, 2, 5, "ALEM"));
  EXPECT_FALSE(locateWord(cells, 2, 5, "LE"));
  EXPECT_EQ(locateWord(cells, 2, 5, "KALEM"), (Ids{0, 1, 2, 3, 4}));
  // Vertically the same: "OT" inside a column "BOT".
  EXPECT_FALSE(locateWord(grid("B" "O" "T"), 3, 1, "OT"));
}

TEST(WordLocator, TurkishLettersAreWholeCells) {
  // ŞİŞ across row 0, ŞAL down column 0; the letters are two-byte code points.
  const Cells cells = grid("ŞİŞ" "A00" "L00");
  ASSERT_EQ(cells.size(), 9u);
  const auto result = locateWords(cells, 3, 3, {"ŞİŞ", "ŞAL"});
  EXPECT_EQ(result.wordsIds, (WordsIds{{"ŞİŞ", {0, 1, 2}}, {"ŞAL", {0, 3, 6}}}));
  // Exact comparison: dotless I and S do not match İ and Ş.
  EXPECT_FALSE(locateWord(cells, 3, 3, "ŞIŞ"));
  EXPECT_FALSE(locateWord(cells, 3, 3, "SAL"));
}

TEST(WordLocator, UnplacedWordGetsNoEntry) {
  const Cells cells = grid("CAT" "O00" "W00");
  const auto result = locateWords(cells, 3, 3, {"DOG", "CAT", "cat"});
  EXPECT_EQ(result.wordsIds, (WordsIds{{"CAT", {0, 1, 2}}}));
  EXPECT_EQ(result.unplaced, (std::vector<std::string>{"DOG", "cat"}));
}

TEST(WordLocator, RepeatedWordStopsLocating) {
  const Cells cells = grid("CAT" "O00" "W00");
  const auto result = locateWords(cells, 3, 3, {"CAT", "CAT", "COW"});
  EXPECT_EQ(result.duplicate, "CAT");
  EXPECT_EQ(result.wordsIds, (WordsIds{{"CAT", {0, 1, 2}}}));  // COW is left without an entry
  EXPECT_TRUE(result.unplaced.empty());

  // A repeated word that lies nowhere never reaches the map, so it does not stop anything.
  const auto unplaced = locateWords(cells, 3, 3, {"DOG", "DOG", "COW"});
  EXPECT_FALSE(unplaced.duplicate);
  EXPECT_EQ(unplaced.unplaced, (std::vector<std::string>{"DOG", "DOG"}));
  EXPECT_EQ(unplaced.wordsIds.count("COW"), 1u);
}

TEST(WordLocator, GridSizeMustMatchTheCells) {
  const Cells cells = grid("CAT");
  EXPECT_THROW(locateWord(cells, 2, 2, "CAT"), std::invalid_argument);
  EXPECT_THROW(locateWords(cells, 1, 4, {"CAT"}), std::invalid_argument);
  EXPECT_THROW(locateWords(cells, -1, -3, {"CAT"}), std::invalid_argument);
  EXPECT_THROW(locateWord(cells, 1, 3, "\xC5"), std::invalid_argument);
}

}  // namespace
}  // namespace quill::play
