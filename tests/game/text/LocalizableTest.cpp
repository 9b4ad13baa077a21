#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "game/text/Languages.h"
#include "game/text/Localizable.h"

namespace quill::text {
namespace {

std::set<std::string_view> keysOf(const Language& language) {
  std::set<std::string_view> keys;
  for (const StringEntry& e : language.strings.entries()) keys.insert(e.key);
  return keys;
}

TEST(StringTables, EveryTextHasAnEnglishOneAndNoneIsAnAmount) {
  const Language* tr = Languages::find("tr");
  const Language* en = Languages::find("en");
  ASSERT_TRUE(tr && en);
  const auto turkish = keysOf(*tr);
  const auto english = keysOf(*en);
  std::vector<std::string_view> turkishOnly;
  std::set_difference(turkish.begin(), turkish.end(), english.begin(), english.end(), std::back_inserter(turkishOnly));
  EXPECT_TRUE(turkishOnly.empty()) << "no English for " << (turkishOnly.empty() ? "" : turkishOnly.front());

  for (const Language* language : {tr, en}) {
    for (const StringEntry& e : language->strings.entries()) {
      // Only contribution is meant to be empty; amounts are the numbers table's.
      EXPECT_TRUE(!e.text.empty() || e.key == "contribution") << e.key;
      EXPECT_FALSE(!e.text.empty() && std::all_of(e.text.begin(), e.text.end(), [](char c) { return c >= '0' && c <= '9'; }))
          << language->code << " " << e.key << " is an amount";
      // An amount in a sentence is filled in where it is shown.
      const bool coins = e.text.find(kCoinsMarker) != std::string_view::npos;
      EXPECT_EQ(coins, e.key == "retentionGift" || e.key == "whatsappshareinfo") << language->code << " " << e.key;
    }
  }
}

TEST(Localizable, ReadsTheTableOfTheLanguage) {
  struct Case {
    std::string_view key, language, text;
  };
  const Case cases[] = {
      {"start", "tr", "BAŞLA"},
      {"start", "en", "START"},
      {"start", "de", "START"},  // a code without a row reads English
      {"start", "", "START"},
      {"start", "TR", "START"},  // codes are exact
      {"skippedvideo", "tr", "Videoyu sonuna kadar izlemediniz."},
      {"skippedvideo", "en", "You haven’t finished the video."},
      {"arrow", "en", "Arrow"},
      {"contribution", "en", ""},
      {"contribution", "tr", "error"},  // Turkish falls back to nothing
      {"nosuchkey", "tr", "error"},
      {"nosuchkey", "en", "error"},
      {"Start", "tr", "error"},  // keys are case-sensitive
      {"day_sp", "ja", "error"},
      {"whatsappshare", "tr", "Bu oyunu sen de denemelisin.\n\n"},
      {"whatsappshare", "en", "You should try this game.\n\n"},
      {"next", "tr", "İLERİ"},
      {"app_name", "tr", "Quillmere"},
      {"app_name", "en", "Quillmere"},  // one name in every language
      {"app_name", "ja", "Quillmere"},
      {"ratetitle", "en", "How is Quillmere?"},
      {"loading", "en", "loading…"},
      {"fantasticsunday", "en", "AWESOME SUNDAY"},
      {"june", "tr", "HAZİRAN"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Localizable::getString(c.key, c.language), c.text) << c.key << " / " << c.language;
  }
  EXPECT_EQ(Localizable::find("nosuchkey", "en"), std::nullopt);
}

TEST(Localizable, ARegisteredLanguageReadsItsTableThenWhatItFallsBackTo) {
  Language row;
  row.code = "de";
  row.name = "Deutsch";
  row.strings = StringTable::owning({{"start", "LOS"}, {"start", "twice"}, {"level", "STUFE"}});
  row.fallback = "en";
  Languages::add(row);
  EXPECT_EQ(Localizable::getString("start", "de"), "LOS");  // the first of a key given twice
  EXPECT_EQ(Localizable::getString("next", "de"), "NEXT");   // English's
  EXPECT_EQ(Localizable::getString("arrow", "de"), "Arrow");
  EXPECT_EQ(Localizable::getString("nosuchkey", "de"), "error");
  // A chain that comes round again ends.
  row.fallback = "de";
  Languages::add(row);
  EXPECT_EQ(Localizable::getString("next", "de"), "error");
  Languages::remove("de");
  EXPECT_EQ(Languages::find("de"), nullptr);
  EXPECT_EQ(Localizable::getString("start", "de"), "START");
  Languages::remove("tr");  // the built-in rows stay
  EXPECT_NE(Languages::find("tr"), nullptr);
}

TEST(Localizable, FillsAmountsAndWordsIntoTheirTexts) {
  EXPECT_EQ(withCoins("retentionGift", "tr", 50), "50 altınınız burada.");
  EXPECT_EQ(withCoins("whatsappshareinfo", "en", 70), "If you like the app, share and get 70 coins!");
  EXPECT_EQ(filled(Localizable::getString("swipe", "tr"), kWordMarker, "RAF"),
            "Harfler ile <color=#ec8bf5>RAF</color> kelimesini oluşturun.");
  EXPECT_EQ(filled("{word} and {word}", kWordMarker, "X"), "X and X");
  EXPECT_EQ(filled("nothing to fill", kWordMarker, "X"), "nothing to fill");
  EXPECT_EQ(withCoins("start", "tr", 5), "BAŞLA");
}

}  // namespace
}  // namespace quill::text
