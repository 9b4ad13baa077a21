#include <gtest/gtest.h>

#include "game/content/ContentError.h"
#include "game/content/MeaningBook.h"
#include "game/content/WordList.h"

namespace quill::content {
namespace {

TEST(MeaningBook, FindsEveryEntryAcrossBlocksAndNothingElse) {
  std::vector<Meaning> entries;
  for (int i = 0; i < 300; ++i) {
    std::string word = "W" + std::to_string(1000 + i);
    entries.push_back({word, i % 2 ? "noun" : "verb", i % 3 ? "" : "BASE", "meaning of " + word});
  }
  MeaningBook book(encodeMeaningBook(entries, 256));  // many small blocks
  EXPECT_EQ(book.size(), 300u);
  for (const auto& e : entries) EXPECT_EQ(book.find(e.word), e) << e.word;
  for (const char* missing : {"", "A", "W0999", "W1150X", "W1300", "ZZZ"}) EXPECT_FALSE(book.find(missing)) << missing;
}

TEST(MeaningBook, RefusesWhatIsNoBookAndSurvivesAGarbledBlock) {
  EXPECT_THROW(MeaningBook("not a book"), ContentError);
  std::string bytes = encodeMeaningBook({{"CAT", "noun", "", "a small feline"}, {"DOG", "noun", "", "a canine"}});
  EXPECT_THROW(MeaningBook(bytes.substr(0, 14)), ContentError);  // header cut short
  std::string far = bytes;
  far[4 + 4 + 4 + 2 + 3] = '\x7F';  // the first block's offset far past the end
  EXPECT_THROW(MeaningBook{far}, ContentError);
  std::string garbled = bytes;
  garbled[garbled.size() - 3] ^= 0x55;  // the compressed data itself
  MeaningBook book(garbled);
  EXPECT_FALSE(book.find("CAT"));  // logged, no meaning, no crash
  EXPECT_THROW(encodeMeaningBook({{"A\tB", "noun", "", "x"}}), ContentError);
}

// The shipped English book has a meaning for every dictionary word; Turkish has none.
TEST(MeaningBook, ShippedEnglishBookCoversTheDictionary) {
  AssetStore assets(QUILL_ASSETS_DIR);
  auto book = MeaningBook::Load(assets, "en");
  ASSERT_TRUE(book);
  auto dictionary = WordList::LoadWordList(assets, "en");
  ASSERT_TRUE(dictionary);
  EXPECT_EQ(book->size(), dictionary->size());
  for (const char* word : {"CAT", "CATS", "RAN", "THE", "READ", "ZEBRA"}) {
    auto m = book->find(word);
    ASSERT_TRUE(m) << word;
    EXPECT_FALSE(m->gloss.empty()) << word;
  }
  EXPECT_EQ(book->find("RAN")->lemma, "RUN");
  EXPECT_FALSE(MeaningBook::Load(assets, "tr"));
  EXPECT_FALSE(MeaningBook::Load(assets, "xx"));
}

}  // namespace
}  // namespace quill::content
