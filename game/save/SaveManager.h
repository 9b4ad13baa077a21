#pragma once
// Every read and change of the one in-memory Database. Changes are written
// through: each changing operation saves the whole graph once before it returns,
// except checkWatchedRewardedVideoDate and checkNewMonth, whose changes reach the
// file with the next save.
//
// Errors: a language code outside the language table throws std::out_of_range
// (nothing changed, nothing saved); a stored date or event value that does not
// parse throws FormatError; write failures other than storage full throw
// std::system_error after the change was made in memory.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Clock.h"
#include "game/save/DateText.h"
#include "game/save/Records.h"
#include "game/save/SaveFile.h"

namespace quill::save {

// What the save manager asks of the screens, connected by the main page once it exists.
struct SaveHooks {
  // True while the main scene ("HomePage") is the active one.
  std::function<bool()> isMainSceneActive;
  // Shows the text of `textKey` in `language` in the warning banner for `seconds`.
  std::function<void(std::string_view textKey, std::string_view language, double seconds)> showWarning;
};

class SaveManager {
 public:
  // `db` is owned by the start-up component and outlives this object; loading
  // assigns into it, so the reference stays valid. `clock` null: the process clock.
  SaveManager(Database& db, SaveFile& file, SaveHooks hooks = {}, const WallClock* clock = nullptr);

  void setHooks(SaveHooks hooks) { hooks_ = std::move(hooks); }

  // --- row lookup ---
  int getUserSira(std::string_view language) const;
  const User& getUserTableforLanguage(std::string_view language) const;

  // --- per-language economy ---
  int getUserLevel(std::string_view language) const;
  void updateUserLevel(std::string_view user_language);
  int getUserCoin(std::string_view user_language) const;
  void updateUserCoin(int coin, std::string_view user_language);
  int getUserFreeSearch(std::string_view user_language) const;
  void updateUserFreeSearch(int amount, std::string_view user_language);
  int getUserFreeArrow(std::string_view user_language) const;
  void updateUserFreeArrow(int amount, std::string_view user_language);
  int getUserBucket(std::string_view user_language) const;
  void updateUserBucket(std::string_view user_language, int wordcount);
  void updateUserBucketforRemainder(std::string_view user_language, int wordcount);
  void resetUserBucket(std::string_view user_language);
  void resetTables(std::string_view user_language);

  // --- global switches and dates ---
  std::string getUserLanguage() const;
  void updateUserLanguage(std::string_view language);  // a code outside the table throws
  int getUserSound() const;
  void updateUserSound();
  int getUserMusic() const;
  void updateUserMusic();
  int getUserNotification() const;
  void updateUserNotification();
  void addRateUs();
  bool getUserBucketActive() const;
  void setUserBucketActiveTrue();
  std::string getAltinTarih() const;
  void updateTarih();
  int getUserWatchedRewardedCount() const;
  void checkWatchedRewardedVideoDate();  // does not save

  // --- saved progress: level sequence ---
  void saveLevel(const std::vector<int>& _hintids, const std::vector<std::string>& _found_words,
                 const std::vector<std::string>& _bucket_words, int user_level, std::string_view user_language);
  bool checkIfLevelSaved(int user_level, std::string_view user_language) const;
  std::vector<std::string> getSavedLevelFoundWords(int user_level, std::string_view user_language) const;
  std::vector<std::string> getSavedLevelBucketWords(int user_level, std::string_view user_language) const;
  std::vector<int> getSavedLevelHintids(int user_level, std::string_view user_language) const;
  void deleteSavedLevel(int user_level, std::string_view user_language);

  // --- saved progress: daily puzzles (`user_level` is the day of the month) ---
  void saveDaily(const std::vector<int>& _hintids, const std::vector<std::string>& _found_words,
                 const std::vector<std::string>& _bucket_words, int user_level, std::string_view user_language);
  bool checkIfDailySaved(int user_level, std::string_view user_language) const;
  std::vector<std::string> getSavedDailyFoundWords(int user_level, std::string_view user_language) const;
  std::vector<std::string> getSavedDailyBucketWords(int user_level, std::string_view user_language) const;
  std::vector<int> getSavedDailyHintids(int user_level, std::string_view user_language) const;
  void deleteSavedDaily(int user_level, std::string_view user_language);

  // --- daily calendar ---
  void addDailyPuzzleSolvedDay(int today, int themonth, std::string_view user_language);
  void updateDailyPuzzleSolvedDay(int theday, int themonth, std::string_view user_language);
  std::vector<int> getSolvedDailyPuzzleDayList(std::string_view user_language) const;
  // The same, only the rows solved in `month` (a row names its month, not its year).
  std::vector<int> getSolvedDailyPuzzleDayList(std::string_view user_language, int month) const;
  std::vector<int> getFreePlayableDailyPuzzleDayList(std::string_view user_language) const;
  int getDailyPuzzleMonth(std::string_view user_language) const;
  void checkNewMonth(std::string_view user_language);  // does not save
  // Empties the calendar's table (unlocked and solved days of every language), as the
  // month roll-over does; does not save.
  void clearDailyPuzzleDays();

  // --- timed events: weekly in strFeature4, fantastic day in strFeature3 ---
  std::string getWeeklyEventDate() const;
  int getWeeklyEventStatus() const;
  int getWeeklyEventCollectAmount() const;
  void setWeeklyEvent(std::string_view today);
  void setWeeklyEventStatus(int value);
  void setWeeklyAmount(int value);
  void resetWeeklyAmount();
  std::string getFantasticDate() const;
  int getFantasticStatus() const;
  int getFantasticCollectAmount() const;
  void setFantasticEvent(std::string_view today);
  void setFantasticStatus(int value);
  void setFantasticAmount(int value);
  void resetFantasticAmount();

  // --- file operations (names relative to the data directory) ---
  int CheckIfFileCreated(std::string_view filename);
  template <typename T>
  std::optional<T> Load(std::string_view filename) {
    static_assert(std::is_same_v<T, Database>, "the save file holds a Database");
    return file_.load(filename);
  }
  // The protected write; storage full on the first copy asks for the "nospace" banner on the main scene.
  void Save(const Database& dbv1);
  // Writes the graph into the save file, storage full ignored (no banner). Goes
  // through the probe first like Save: writing the save file alone could tear
  // the only good copy.
  void SaveOriginal(const Database& dbv1);
  void DeleteFile(std::string_view filename);

 private:
  User& row(std::string_view language);
  const User& row(std::string_view language) const;
  std::string today() const;
  void save() { Save(db_); }

  Database& db_;
  SaveFile& file_;
  SaveHooks hooks_;
  const WallClock* clock_;
};

}  // namespace quill::save
