#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/tools/levels/TempDir.h"
#include "tools/levels/LevelFile.h"

namespace quill::levels {
namespace {

class LevelFile : public TempDirTest {
 protected:
  std::string write(const std::string& text) { return writeFile("list.json", text); }
  std::string errorOf(const std::string& text) {
    try {
      readLevelList(write(text));
    } catch (const std::runtime_error& e) {
      return e.what();
    }
    return "";
  }
};

TEST_F(LevelFile, RoundTripsOneLevelALineInPlainUtf8) {
  std::vector<LevelRecord> levels = {{"ŞEK" "İ00" "Ş00", {"ŞEK", "ŞİŞ"}, 3, 3, "KŞEİŞ", 1},
                                     {"A\"B", {"A\\B"}, 1, 3, "AB", 2}};
  std::string text = formatLevelList(levels);
  EXPECT_NE(text.find("\"ŞEK\""), std::string::npos);  // not \u-escaped
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4);
  auto back = readLevelList(write(text));
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].generated_set, levels[0].generated_set);
  EXPECT_EQ(back[0].words, levels[0].words);
  EXPECT_EQ(back[0].wheelword, "KŞEİŞ");
  EXPECT_EQ(back[1].words, levels[1].words);
  EXPECT_EQ(back[1].generated_set, "A\"B");
  EXPECT_EQ(back[1].level, 2);
}

TEST_F(LevelFile, MalformedFilesGiveClearErrors) {
  EXPECT_NE(errorOf("{\"logosarray\": [").find("not valid JSON"), std::string::npos);
  EXPECT_NE(errorOf("{\"levels\": []}").find("\"logosarray\""), std::string::npos);
  EXPECT_NE(errorOf("{\"logosarray\": [{}, {\"row\": \"3\"}]}").find("record 2: \"row\" must be"), std::string::npos);
  EXPECT_NE(errorOf("{\"logosarray\": [{\"words\": [1]}]}").find("record 1"), std::string::npos);
  EXPECT_NE(errorOf("{\"logosarray\": [7]}").find("not an object"), std::string::npos);
  EXPECT_THROW(readLevelList((dir_ / "missing.json").string()), std::runtime_error);
  // Missing keys leave fields empty, as the game reads them.
  auto levels = readLevelList(write("{\"logosarray\": [{\"level\": 4, \"extra\": true, \"row\": null}]}"));
  ASSERT_EQ(levels.size(), 1u);
  EXPECT_EQ(levels[0].level, 4);
  EXPECT_EQ(levels[0].row, 0);
  EXPECT_TRUE(levels[0].words.empty());
}

TEST(DrawLevel, OneLinePerRowWithDotsForNoCell) {
  LevelRecord level{"ŞEK" "İ00", {"ŞEK", "Şİ"}, 2, 3, "KEŞİ", 9};
  EXPECT_EQ(drawLevel(level), "level 9  wheel KEŞİ  2x3  words ŞEK Şİ\n    Ş E K\n    İ . .\n");
  level.row = 3;
  EXPECT_THROW(drawLevel(level), std::runtime_error);
}

TEST_F(LevelFile, DictionaryFiles) {
  auto path = write(formatDictionary({"EV", "İĞNE"}));
  EXPECT_EQ(readDictionary(path), (std::vector<std::string>{"EV", "İĞNE"}));
  EXPECT_THROW(readDictionary(write("{\"words\": []}")), std::runtime_error);
}

}  // namespace
}  // namespace quill::levels
