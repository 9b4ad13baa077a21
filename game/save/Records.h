#pragma once
// The five persistent record types. Field order is the order the save file
// stores the members in; names are the stored member names.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quill::save {

// A text member the file may hold as null (never set). Reads as empty text.
using Text = std::optional<std::string>;

inline const std::string& textOrEmpty(const Text& t) {
  static const std::string empty;
  return t ? *t : empty;
}

struct User {
  std::int32_t id = 0;
  std::int32_t coin = 0;
  std::int32_t level = 0;
  std::int32_t free_search = 0;
  std::int32_t free_arrow = 0;
  std::int32_t bucket = 0;
  Text language;
  bool operator==(const User&) const = default;
};

struct SaveLevel {
  std::vector<std::int32_t> hintids;
  std::vector<std::string> found_words;
  std::vector<std::string> bucket_words;
  std::int32_t level = 0;
  Text language;
  bool operator==(const SaveLevel&) const = default;
};

// Same members as SaveLevel; `level` is the day of the month.
struct SaveDaily {
  std::vector<std::int32_t> hintids;
  std::vector<std::string> found_words;
  std::vector<std::string> bucket_words;
  std::int32_t level = 0;
  Text language;
  bool operator==(const SaveDaily&) const = default;
};

struct DailyPuzzle {
  std::int32_t day = 0;
  std::int32_t month = 0;  // 0: unlocked, not solved; else month it was solved in
  Text language;
  bool operator==(const DailyPuzzle&) const = default;
};

struct Database {
  std::vector<User> userTable;
  std::vector<SaveLevel> saveLevelTable;
  std::vector<SaveDaily> saveDailyTable;
  std::vector<DailyPuzzle> dailyPuzzleTable;
  Text lastPlayedDate;
  Text userLanguage;
  std::int32_t sound = 0;
  std::int32_t music = 0;
  std::int32_t notification = 0;
  std::int32_t rateus = 0;
  std::int32_t premium = 0;
  Text lastRewardedWatchedDate;
  std::int32_t watchedRewardedCount = 0;
  bool bucketactive = false;
  std::int64_t gameStartDate = 0;
  std::int32_t feature1 = 0;
  std::int32_t feature2 = 0;
  std::int32_t feature3 = 0;
  std::int32_t feature4 = 0;
  std::int32_t feature5 = 0;
  Text strFeature1;
  Text strFeature2;
  Text strFeature3;
  Text strFeature4;
  Text strFeature5;
  bool operator==(const Database&) const = default;
};

}  // namespace quill::save
