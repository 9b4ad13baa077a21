#include "game/play/BoardCheck.h"

#include <gtest/gtest.h>

namespace quill::play {
namespace {

content::Logo record(std::string grid, std::vector<std::string> words, int rows, int columns, std::string wheel = "RFA") {
  return content::Logo(std::move(grid), content::SharedWords(std::move(words)), rows, columns, std::move(wheel), 7);
}

TEST(BoardCheck, ARecordThatCannotBePlayedIsRefusedWithTheReason) {
  struct Case {
    content::Logo logo;
    const char* reason;  // empty: playable
  };
  const std::vector<Case> cases = {
      {record("F00A00RAF", {"RAF", "FAR"}, 3, 3), ""},
      {record("F00A00RAF", {"RAF", "FAR"}, 0, 3), "grid is 0 x 3"},
      {record("F00A00RAF", {"RAF", "FAR"}, 3, 0), "grid is 3 x 0"},
      {record("F00A00RAF", {"RAF", "FAR"}, 100000, 100000), "grid is 100000 x 100000"},
      {record("F00A00RA", {"RAF", "FAR"}, 3, 3), "has 8 cells, not 3 x 3"},
      {record("F00A00RAF", {}, 3, 3), "no board words"},
      {record("F00A00RAF", {"RAF", "FAR", "RAF"}, 3, 3), "RAF is listed twice"},
      {record("F00A00RAF", {"RAF", "FAR", "ARF"}, 3, 3), "ARF lies nowhere"},
      {record("F00A00RA\xC5", {"RAF"}, 3, 3), "not valid UTF-8"},
      // Letters are code points: a two-byte Ş is one cell.
      {record("00AKAŞ00K", {"AŞK", "KAŞ"}, 3, 3, "AKŞ"), ""},
  };
  for (const Case& c : cases) {
    const auto problem = recordProblem(c.logo);
    if (*c.reason == 0) {
      EXPECT_FALSE(problem) << c.logo.generated_set << ": " << problem.value_or("");
    } else {
      ASSERT_TRUE(problem) << c.reason;
      EXPECT_NE(problem->find(c.reason), std::string::npos) << *problem;
    }
  }
}

TEST(BoardCheck, WordsTheWheelCannotSpellAreNamed) {
  EXPECT_TRUE(unspellableWords(record("F00A00RAF", {"RAF", "FAR"}, 3, 3, "RFA")).empty());
  // Each wheel letter once: AA needs two A.
  EXPECT_EQ(unspellableWords(record("F00A00RAF", {"RAF", "FAR", "AA"}, 3, 3, "RFA")), std::vector<std::string>{"AA"});
  EXPECT_EQ(unspellableWords(record("F00A00RAF", {"RAF", "FAR"}, 3, 3, "RA")),
            (std::vector<std::string>{"RAF", "FAR"}));
}

}  // namespace
}  // namespace quill::play
