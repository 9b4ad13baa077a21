// Matching a word to the wheel's letters for the probe.
#include "app/script/ScriptProbe.h"

#include <gtest/gtest.h>

namespace quill::script {
namespace {

TEST(SpellFromLetters, UsesEachLetterOnceInTheWordsOrder) {
  const WheelLetter wheel[] = {{"K", {0, 1}}, {"İ", {1, 0}}, {"R", {0, -1}}, {"İ", {-1, 0}}, {"ş", {2, 2}}};
  struct Case {
    const char* word;
    std::vector<Vec2> path;
    const char* whyNot;
  };
  const Case cases[] = {
      {"KİR", {{0, 1}, {1, 0}, {0, -1}}, ""},
      {"İRİ", {{1, 0}, {0, -1}, {-1, 0}}, ""},  // the second İ is the other letter
      {"ş", {{2, 2}}, ""},
      {"İİİ", {}, "no more \"İ\" left (the wheel: K İ R İ ş)"},
      {"KIR", {}, "no \"I\" on it (the wheel: K İ R İ ş)"},  // dotless and dotted I differ
      {"Ş", {}, "no \"Ş\" on it"},                          // case is the game's to settle
      {"", {}, "the word is empty"},
      {"K\xC3", {}, "the word is not valid UTF-8"},
  };
  for (const Case& c : cases) {
    const auto result = spellFromLetters(wheel, c.word);
    if (c.path.empty()) {
      EXPECT_FALSE(result.ok()) << c.word;
      EXPECT_NE(result.whyNot.find(c.whyNot), std::string::npos) << c.word << "\n  got: " << result.whyNot;
    } else {
      ASSERT_TRUE(result.ok()) << c.word << ": " << result.whyNot;
      EXPECT_EQ(*result.value, c.path) << c.word;
    }
  }
  EXPECT_EQ(spellFromLetters({}, "A").whyNot, "the wheel has no letters");
}

}  // namespace
}  // namespace quill::script
