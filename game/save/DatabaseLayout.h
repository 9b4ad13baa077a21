#pragma once
// The save graph's fixed parts as our writer lays them out: class names,
// member names, and the bytes of each class record after its object id. The
// direct writer emits these blobs and the fast reader compares against them,
// so both agree with the graph path by construction.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace quill::save::layout {

inline constexpr std::string_view kLibraryName =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

inline constexpr std::string_view kUserClass = "Database_v1.User";
inline constexpr std::string_view kSaveLevelClass = "Database_v1.SaveLevel";
inline constexpr std::string_view kSaveDailyClass = "Database_v1.SaveDaily";
inline constexpr std::string_view kDailyPuzzleClass = "Database_v1.DailyPuzzle";
inline constexpr std::string_view kDatabaseClass = "Database_v1.Database";

inline constexpr std::array<std::string_view, 7> kUserFields = {"id",         "coin",   "level",   "free_search",
                                                                "free_arrow", "bucket", "language"};
inline constexpr std::array<std::string_view, 5> kProgressFields = {"hintids", "found_words", "bucket_words",
                                                                    "level", "language"};
inline constexpr std::array<std::string_view, 3> kDailyPuzzleFields = {"day", "month", "language"};
inline constexpr std::array<std::string_view, 25> kDatabaseFields = {
    "userTable",     "saveLevelTable", "saveDailyTable", "dailyPuzzleTable",
    "lastPlayedDate", "userLanguage",
    "sound",         "music",          "notification",   "rateus",          "premium",
    "lastRewardedWatchedDate",         "watchedRewardedCount",
    "bucketactive",  "gameStartDate",
    "feature1",      "feature2",       "feature3",       "feature4",        "feature5",
    "strFeature1",   "strFeature2",    "strFeature3",    "strFeature4",     "strFeature5"};

// The header's HeaderId. The .NET serializer writes -1 and its readers (Mono's too)
// ignore any value that is not positive, so our writer puts this one there: it tells a
// stream this game wrote from one another serializer wrote, also when the check
// trailer after it is gone. Files with -1 (the other serializer, older builds) read
// the same.
inline constexpr std::int32_t kForeignHeaderId = -1;
inline constexpr std::int32_t kOwnHeaderId = -0x5155494C;

// The ids our writer gives the first objects: root, then the library.
inline constexpr std::int32_t kRootId = 1;
inline constexpr std::int32_t kLibraryId = 2;

// Every class layout of the save graph.
enum class Layout : std::uint8_t {
  Database,
  User,
  SaveLevel,
  SaveDaily,
  DailyPuzzle,
  UserList,
  SaveLevelList,
  SaveDailyList,
  DailyPuzzleList,
  Int32List,
  StringList,
};
inline constexpr std::size_t kLayoutCount = 11;

// A class record without its leading type byte and object id.
struct ClassRecord {
  std::uint8_t recordType = 0;  // ClassWithMembersAndTypes or the system variant
  std::vector<std::uint8_t> tail;
};
const ClassRecord& classRecord(Layout l);
// What follows the length in a row list's element array (BinaryArray): the
// element type Class, the row class name and the library id.
std::span<const std::uint8_t> rowArrayElementType(std::size_t row);

// The four row classes, in Database member order, with their list layouts.
inline constexpr std::array<Layout, 4> kRowLayouts = {Layout::User, Layout::SaveLevel, Layout::SaveDaily,
                                                      Layout::DailyPuzzle};
inline constexpr std::array<std::string_view, 4> kRowClasses = {kUserClass, kSaveLevelClass, kSaveDailyClass,
                                                                kDailyPuzzleClass};

}  // namespace quill::save::layout
