/*
 * Builds two fixed Database values from constants and index arithmetic, so a repeated call gives
 * an equal value and a test can compare a decoded result with a fresh call. typicalDatabase fills
 * its tables in loops over two word lists, while edgeCaseDatabase places chosen values by hand.
 * The Mono tests also compare both with what the harness builds, so a value changed here must
 * change there too.
 */
#include "tests/game/save/CodecFixtures.h"

#include <array>
#include <string>

namespace quill::save::testing {
namespace {
// The user loop in typicalDatabase indexes entries 0 to 38. With fewer names than 39 the rest
// would be null pointers, from which std::string must not be built.
constexpr std::array<const char*, 39> kLanguages = {
    "tr", "en", "de", "fr", "es", "it", "pt", "ru", "nl", "pl", "sv", "da", "no", "fi", "cs", "sk", "hu", "ro", "bg", "el",
    "uk", "hr", "sr", "sl", "lt", "lv", "et", "id", "ms", "vi", "th", "ja", "ko", "zh", "ar", "he", "hi", "az", "ca"};
constexpr std::array<const char*, 12> kWords = {"KAR",  "ARK",   "RAK",  "KARA", "ŞAKA", "İĞNE",
                                                "ÇAĞ",  "GÖZ",   "SÜT",  "ÖYKÜ", "DAĞ",  "KALEM"};
}  // namespace

Database typicalDatabase() {
  Database db;
  for (int i = 0; i < 39; ++i) {
    db.userTable.push_back({i + 1, 200 + i * 7, 1 + i % 5, 2, 2, 0, std::string(kLanguages[static_cast<std::size_t>(i)])});
  }
  // The remainders vary the list lengths. Level 0 gets no hints, 3 found words and no bucket
  // words; l = 19 gets hints 19, 22 and 25, 7 found words, and one bucket word from index 95 % 12
  // = 11, "KALEMLAR".
  for (int l = 0; l < 20; ++l) {
    SaveLevel s;
    s.level = 40 + l;
    s.language = "tr";
    for (int h = 0; h < l % 4; ++h) s.hintids.push_back(h * 3 + l);
    for (int w = 0; w < 3 + l % 5; ++w) s.found_words.push_back(kWords[static_cast<std::size_t>((l + w) % 12)]);
    for (int w = 0; w < l % 3; ++w) s.bucket_words.push_back(std::string(kWords[static_cast<std::size_t>((l * 5 + w) % 12)]) + "LAR");
    db.saveLevelTable.push_back(s);
  }
  SaveDaily d;
  d.level = 12;
  d.language = "tr";
  d.hintids = {4, 9};
  d.found_words = {"KAR", "ARK"};
  db.saveDailyTable.push_back(d);
  for (int day = 1; day <= 31; ++day) db.dailyPuzzleTable.push_back({day, day % 3 == 0 ? 0 : 12, "tr"});
  db.lastPlayedDate = "2026-12-22";
  db.userLanguage = "tr";
  db.sound = 1;
  db.music = 1;
  db.notification = 1;
  db.lastRewardedWatchedDate = "2026-12-22";
  db.bucketactive = true;
  // Larger than 2147483647, so a 32-bit field on the way would lose it.
  db.gameStartDate = 2612011030;
  db.strFeature3 = "2026-12-20x1x500";
  // Empty, not null: strFeature1 and strFeature2 stay unset, and the two states must remain
  // distinct.
  db.strFeature4 = "";
  return db;
}

Database edgeCaseDatabase() {
  Database db;
  // The smallest 32-bit integer is written as a subtraction because 2147483648 itself does not fit
  // in an int.
  db.userTable.push_back({1, -5, 2147483647, 0, 0, -2147483647 - 1, "tr"});
  db.userTable.push_back({2, 0, 0, 0, 0, 0, std::nullopt});
  SaveLevel s;
  s.level = 4;
  s.language = "ŞİĞüöç";
  s.hintids = {1, 2, 3, 4};                                    // exactly at capacity 4
  s.found_words = {"ŞİĞ", "ŞİĞ", "", "ğüşiöç", "ŞİĞüöç"};      // capacity 8, repeated strings
  db.saveLevelTable.push_back(s);
  SaveLevel empty;  // empty lists, null language
  db.saveLevelTable.push_back(empty);
  SaveDaily d;
  d.level = 31;
  for (int i = 0; i < 17; ++i) d.hintids.push_back(i);        // 32 slots
  for (int i = 0; i < 256; ++i) d.bucket_words.push_back("W" + std::to_string(i));  // capacity 256
  db.saveDailyTable.push_back(d);
  db.dailyPuzzleTable.push_back({1, 0, "tr"});
  db.userLanguage = "tr";
  db.gameStartDate = -1;
  db.feature1 = 1;
  db.feature5 = -7;
  db.strFeature1 = "ŞİĞüöç";
  db.strFeature2 = "";
  db.strFeature5 = "x\"y\\z";
  return db;
}

}  // namespace quill::save::testing
