/*
 * Checks exact word membership in Dictionary, from small hand-picked sets to tens of thousands of
 * words, and then the loader that fills one from JSON assets in a temporary store. Sets are probed
 * both with their own words and with near misses. The loader has three outcomes besides success:
 * no dictionary for some languages, an empty one when the asset lists no words, and an exception
 * when the asset is absent or malformed.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/content/ContentError.h"
#include "game/content/Dictionary.h"
#include "game/content/WordList.h"
#include "tests/game/content/TempAssets.h"

namespace quill::content {
namespace {

using testing::TempAssets;

TEST(Dictionary, ExactCaseSensitiveLookUp) {
  // The empty string is a real entry here and counts towards the size, whereas a
  // default-constructed dictionary does not contain it.
  const auto dict = Dictionary::fromWords(std::vector<std::string>{"KAPI", "ŞEKER", "İĞNE", "AL", "", "AL"});
  EXPECT_EQ(dict.size(), 5u);  // the repeated word counts once
  for (const char* word : {"KAPI", "ŞEKER", "İĞNE", "AL", ""}) EXPECT_TRUE(dict.contains(word)) << word;
  for (const char* word : {"kapi", "KAPİ", "KAP", "KAPIL", "ALAL", "ŞEKE", "IĞNE", "A"})
    EXPECT_FALSE(dict.contains(word)) << word;
  EXPECT_FALSE(Dictionary().contains("AL"));
  EXPECT_FALSE(Dictionary().contains(""));

  Dictionary moved = Dictionary::fromWords(std::vector<std::string>{"KAPI"});
  Dictionary target = std::move(moved);
  EXPECT_TRUE(target.contains("KAPI"));
  EXPECT_FALSE(moved.contains("KAPI"));  // a moved-from set is empty
  EXPECT_EQ(moved.size(), 0u);
  // A moved-from dictionary must stay usable, both for look-ups and as the target of a new
  // assignment.
  moved = std::move(target);
  EXPECT_TRUE(moved.contains("KAPI"));
}

TEST(Dictionary, LongWordsShareNothingButTheirPrefix) {
  // 14 bytes fit a slot; longer words keep part of their text elsewhere.
  const std::vector<std::string> words{"ABCDEFGHIJKLMN", "ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNOP", "ABCDEFXXXXXXXXXXXXXXXXXXXX",
                                       "ÇEKOSLOVAKYALILAŞTIRAMADIKLARIMIZDANMIŞSINIZ"};
  const auto dict = Dictionary::fromWords(words);
  EXPECT_EQ(dict.size(), words.size());
  for (const auto& w : words) EXPECT_TRUE(dict.contains(w)) << w;
  // These differ from stored words only in length or in the last byte, so matching a shared prefix
  // is not enough.
  for (const char* w : {"ABCDEFGHIJKLM", "ABCDEFGHIJKLMNOQ", "ABCDEFGHIJKLMNOPQ", "ABCDEFXXXXXXXXXXXXXXXXXXXY",
                        "ÇEKOSLOVAKYALILAŞTIRAMADIKLARIMIZDANMIŞSINIZ!"})
    EXPECT_FALSE(dict.contains(w)) << w;
}

TEST(Dictionary, LargeListBuildsInTableOrderWithoutLosingWords) {
  // Enough words for many table stretches, with repeats and long words mixed in.
  std::vector<std::string> words;
  // The last 5000 numbers repeat the first ones, sometimes with the other prefix: 0 gives the long
  // word and 25000 gives "Ş0". The set therefore works out which combinations exist.
  for (int i = 0; i < 30000; ++i) words.push_back((i % 7 ? "Ş" : "ÇOKUZUNKELİME") + std::to_string(i % 25000));
  const std::set<std::string> expected(words.begin(), words.end());
  const auto dict = Dictionary::fromWords(words);
  EXPECT_EQ(dict.size(), expected.size());
  for (int n = 0; n < 25000; ++n)
    for (const std::string& word : {"Ş" + std::to_string(n), "ÇOKUZUNKELİME" + std::to_string(n)})
      ASSERT_EQ(dict.contains(word), expected.count(word) == 1) << word;
  EXPECT_FALSE(dict.contains("Ş25000"));
}

TEST(Dictionary, GrowsPastItsSizeHint) {
  // A hint of 4 against 5000 insertions forces the table to grow, and words inserted earlier must
  // survive that.
  Dictionary dict(4);
  const auto word = [](int i) { return (i % 2 ? "UZUNKELİMELER" : "K") + std::to_string(i); };
  for (int i = 0; i < 5000; ++i) EXPECT_TRUE(dict.insert(word(i)));
  // Refused as duplicates: an even number gives a short word and an odd one a long word, so both
  // kinds are tried.
  EXPECT_FALSE(dict.insert(word(42)));
  EXPECT_FALSE(dict.insert(word(4243)));
  EXPECT_EQ(dict.size(), 5000u);
  for (int i = 0; i < 5000; ++i) ASSERT_TRUE(dict.contains(word(i))) << i;
  EXPECT_FALSE(dict.contains(word(5000)));
  EXPECT_FALSE(dict.contains(word(5001)));
  EXPECT_GT(dict.memoryBytes(), 5000u * 16);
}

TEST(WordListLoader, LoadsTheLanguagesDictionary) {
  TempAssets assets;
  assets.write("wordlists/tr", R"({"wordsarray": ["ELMA", "ARMUT", "\u00c7AY", "ELMA"], "note": "x"})");
  assets.write("wordlists/hr", R"({"wordsarray": ["KUĆA"]})");
  const auto tr = WordList::LoadWordList(assets.store(), "tr");
  ASSERT_TRUE(tr);
  EXPECT_EQ(tr->size(), 3u);
  EXPECT_TRUE(tr->contains("ÇAY"));  // escapes are decoded
  EXPECT_TRUE(tr->contains("ARMUT"));

  // Serbian is served from the "hr" asset, while asking for "hr" itself gives no dictionary
  // although the asset exists.
  const auto sr = WordList::LoadWordList(assets.store(), "sr");
  ASSERT_TRUE(sr);
  EXPECT_TRUE(sr->contains("KUĆA"));
  EXPECT_FALSE(WordList::LoadWordList(assets.store(), "hr"));
  EXPECT_FALSE(WordList::LoadWordList(assets.store(), "zz"));

  assets.write("wordlists/en", R"({})");
  const auto en = WordList::LoadWordList(assets.store(), "en");
  ASSERT_TRUE(en);  // the language has a dictionary, it is just empty
  EXPECT_TRUE(en->empty());
}

TEST(WordListLoader, DefectiveAssetsFailNamingTheAsset) {
  TempAssets assets;
  // No "de" asset has been written yet, so for this language absence is an error and not an empty
  // result.
  EXPECT_THROW(WordList::LoadWordList(assets.store(), "de"), AssetError);
  // An element that is not a string, a value that is not an array, and JSON cut off before its
  // end.
  const char* bad[] = {R"({"wordsarray": ["A", 2]})", R"({"wordsarray": "A"})", R"({"wordsarray": ["A")"};
  for (const char* json : bad) {
    assets.write("wordlists/de", json);
    try {
      WordList::LoadWordList(assets.store(), "de");
      ADD_FAILURE() << "accepted: " << json;
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find("wordlists/de"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace quill::content
