#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <set>
#include <string>

#include "game/text/Localizable.h"
#include "game/text/StringsEN.h"
#include "game/text/StringsTR.h"

namespace quill::text {
namespace {

std::set<std::string_view> keysOf(std::span<const StringEntry> entries) {
  std::set<std::string_view> keys;
  for (const StringEntry& e : entries) keys.insert(e.key);
  return keys;
}

TEST(StringTables, HoldTheirKeysAndShareTheTranslatedOnes) {
  const auto tr = keysOf(StringsTR::entries());
  const auto en = keysOf(StringsEN::entries());
  ASSERT_EQ(tr.size(), 99u);  // 79 of the game plus skippedvideo, cannotsave, savekeptaside and the keys help's 17
  ASSERT_EQ(en.size(), 148u);  // 121 of the game, cannotsave, savekeptaside, eight texts shown in English too, the keys help

  std::vector<std::string_view> shared;
  std::set_intersection(tr.begin(), tr.end(), en.begin(), en.end(), std::back_inserter(shared));
  EXPECT_EQ(shared.size(), 45u + 12u + 3u + 8u + 17u);  // with English, months, skippedvideo, cannotsave, savekeptaside, eight more, keys

  // Turkish alone: the 14 amounts; every text the game shows has an English version.
  std::vector<std::string_view> turkishOnly;
  std::set_difference(tr.begin(), tr.end(), en.begin(), en.end(), std::back_inserter(turkishOnly));
  EXPECT_EQ(turkishOnly, (std::vector<std::string_view>{
                             "arrowLetterCoin", "dailyOldDayPlayCoin", "dailypuzzle100", "dailypuzzle25",
                             "dailypuzzle50", "dailypuzzle500", "levelCoin100", "levelCoin50", "rateUsCoin",
                             "ratecoin", "searchLetterCoin", "videoCoin", "welcomegift500", "whatsappcoin"}));

  // Only contribution is meant to be empty.
  for (auto entries : {StringsTR::entries(), StringsEN::entries()}) {
    for (const StringEntry& e : entries) {
      EXPECT_TRUE(!e.text.empty() || e.key == "contribution") << e.key;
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
      {"start", "de", "START"},  // other codes read English
      {"start", "", "START"},
      {"start", "TR", "START"},  // codes are exact
      {"skippedvideo", "tr", "Videoyu sonuna kadar izlemediniz."},
      {"skippedvideo", "en", "You haven’t finished the video."},
      {"arrow", "en", "Arrow"},
      {"searchLetterCoin", "en", "100"},  // no English amount: the Turkish one
      {"contribution", "en", ""},
      {"contribution", "tr", "error"},
      {"nosuchkey", "tr", "error"},
      {"nosuchkey", "en", "error"},
      {"Start", "tr", "error"},  // keys are case-sensitive
      {"day_sp", "ja", "error"},
      {"whatsappshare", "tr", "Bu oyunu sen de denemelisin.\n\n"},
      {"whatsappshare", "en", "You should try this game.\n\n"},
      {"swipe", "tr", "Harfler ile <color=#ec8bf5>RAF</color> kelimesini oluşturun."},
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
  EXPECT_EQ(StringsEN::getString("videoCoin"), "25");
  EXPECT_EQ(StringsEN::getString("contribution"), "");
  EXPECT_EQ(StringsTR::getString("nosuchkey"), "error");
  EXPECT_EQ(Localizable::find("nosuchkey", "en"), std::nullopt);
  EXPECT_EQ(Localizable::find("videoCoin", "en"), "25");
}

TEST(Localizable, AmountsParseInEveryLanguage) {
  struct Amount {
    std::string_view key;
    int value;
  };
  const Amount amounts[] = {
      {"searchLetterCoin", 100}, {"arrowLetterCoin", 200}, {"dailyOldDayPlayCoin", 25}, {"dailypuzzle25", 25},
      {"dailypuzzle50", 50},     {"dailypuzzle100", 100},  {"dailypuzzle500", 500},     {"levelCoin50", 50},
      {"levelCoin100", 100},     {"videoCoin", 25},        {"welcomegift500", 500},     {"ratecoin", 50},
      {"rateUsCoin", 100},       {"whatsappcoin", 100},
  };
  for (std::string_view language : {"tr", "en", "de", "ar", "ja", ""}) {
    for (const Amount& a : amounts) {
      const std::string_view text = Localizable::getString(a.key, language);
      int value = -1;
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
      EXPECT_TRUE(error == std::errc{} && end == text.data() + text.size()) << a.key << " / " << language;
      EXPECT_EQ(value, a.value) << a.key << " / " << language;
    }
  }
}

}  // namespace
}  // namespace quill::text
