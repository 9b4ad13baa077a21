#include <gtest/gtest.h>

#include "game/text/UpperCase.h"

namespace quill::text {
namespace {

TEST(UpperCase, FollowsTheCaseRulesOfTheLanguage) {
  struct Case {
    std::string_view text, language, upper;
  };
  const Case cases[] = {
      {"istanbul", "tr", "İSTANBUL"},
      {"ılık", "tr", "ILIK"},
      {"çağrı şöyle", "tr", "ÇAĞRI ŞÖYLE"},
      {"istanbul", "en", "ISTANBUL"},
      {"ılık", "en", "ILIK"},  // dotless ı has only one capital
      {"istanbul", "", "ISTANBUL"},
      {"straße", "de", "STRASSE"},
      {"Level 7!", "en", "LEVEL 7!"},
      {"", "tr", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(toUpper(c.text, c.language), c.upper) << c.text << " / " << c.language;
  }
}

TEST(UpperCase, ReplacesInvalidUtf8) {
  EXPECT_EQ(toUpper("a\xFFz", "en"), "A\uFFFDZ");
}

}  // namespace
}  // namespace quill::text
