/*
 * Checks that UTF-8 text is split and counted by code point, and that malformed bytes make both
 * functions throw while the validator just returns false.
 */
#include <gtest/gtest.h>

#include "game/content/CodePoints.h"

namespace quill::content {
namespace {

TEST(CodePoints, SplitsByCodePointNotByte) {
  EXPECT_EQ(splitCodePoints("ŞİĞ0A"), (std::vector<std::string>{"Ş", "İ", "Ğ", "0", "A"}));
  EXPECT_EQ(splitCodePoints("日本"), (std::vector<std::string>{"日", "本"}));
  EXPECT_EQ(splitCodePoints("😀x"), (std::vector<std::string>{"😀", "x"}));
  EXPECT_TRUE(splitCodePoints("").empty());
  EXPECT_EQ(codePointLength("ÇAĞRI"), 5u);
  EXPECT_EQ(codePointLength(""), 0u);
}

TEST(CodePoints, RejectsInvalidUtf8) {
  // A lead byte without its continuation, a byte that never occurs in UTF-8, and an overlong
  // encoding.
  for (std::string bad : {std::string("\xC5"), std::string("A\xFF"), std::string("\xC0\xAF")}) {
    EXPECT_FALSE(isValidUtf8(bad));
    EXPECT_THROW(splitCodePoints(bad), std::invalid_argument);
    EXPECT_THROW(codePointLength(bad), std::invalid_argument);
  }
  EXPECT_TRUE(isValidUtf8("İSTANBUL"));
}

}  // namespace
}  // namespace quill::content
