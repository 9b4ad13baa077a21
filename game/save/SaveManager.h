#pragma once
// Every read and change of the one in-memory Database. Changes are written
// through: each changing operation saves the whole graph once before it returns,
// except checkWatchedRewardedVideoDate and checkNewMonth, whose changes reach the
// file with the next save.
//
// Each changing operation returns what became of the change (see SaveStatus); a change
// is never taken back because the disk failed, so the player is never sent back a level
// or a reward: what could not be written stays in memory and goes with the next save.
// Write failures are never thrown. A language code outside the language table throws
// std::out_of_range and a stored event value that does not parse throws FormatError; in
// both cases nothing changed and nothing was written.
//
// Odd values a save may hold are played, never refused: a date never set (null or
// empty) or not a date means nothing recorded; a level below 1 plays as level 1; amounts
// stop at the 32-bit limits instead of wrapping; a language that cannot be played (not in
// the table, or without content) plays Turkish while the stored code is kept.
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

// What became of a change.
enum class SaveStatus {
  Saved,               // in memory and on disk (also when only one of the two copies could be written)
  StoredInMemoryOnly,  // in memory, not yet on disk: storage full (the "nospace" warning was asked for on
                       // the main scene) or saving is off; the next save that succeeds writes it
  Failed,              // in memory, not on disk: neither copy could be written for another reason than a
                       // full device (no permission, a broken device); the next change tries again. The
                       // cannotSave hook was called if this is the first such failure since a good save.
};

// What the save manager asks of the screens, connected by the main page once it exists.
struct SaveHooks {
  // True while the main scene ("HomePage") is the active one.
  std::function<bool()> isMainSceneActive;
  // Shows the text of `textKey` in `language` in the warning banner for `seconds`.
  std::function<void(std::string_view textKey, std::string_view language, double seconds)> showWarning;
  // Nothing could be saved, for another reason than a full device (no permission, a
  // broken device): the player must learn that progress is not being kept. `reason`
  // names the files and the errors (for the log and support). Called once for a run of
  // failed saves: again only after a save has got through.
  std::function<void(std::string_view reason)> cannotSave;
};

class SaveManager {
 public:
  // `db` is owned by the start-up component and outlives this object; loading
  // assigns into it, so the reference stays valid. `clock` null: the process clock.
  SaveManager(Database& db, SaveFile& file, SaveHooks hooks = {}, const WallClock* clock = nullptr);

  void setHooks(SaveHooks hooks) { hooks_ = std::move(hooks); }
  // What the start-up could not keep, for the player (a text key), shown by tellPlayer()
  // in the warning banner once the main page is up.
  void tellPlayerLater(std::string textKey) { pendingNotice_ = std::move(textKey); }
  void tellPlayer();

  // Several changes kept as one: `changes` calls changing operations, which then only change
  // the graph (and answer Saved); the graph is written once at the end, so the file holds
  // every one of them or none (a level's advance with what it earned, a day solved with its
  // milestone). What becomes of them is the answer of this call, as for a single change.
  // Nested calls join the outer one.
  template <typename Changes>
  SaveStatus together(Changes&& changes);

  // The language played this run instead of the stored one, which cannot be played (not in
  // the table, or without content); the stored code is kept until the player picks one.
  void playLanguageInstead(std::string_view language);

  // --- row lookup (the rows are found by position; a table with fewer than 39 rows is
  // filled up when the save is loaded, see fillMissingRows) ---
  int getUserSira(std::string_view language) const;
  const User& getUserTableforLanguage(std::string_view language) const;

  // --- per-language economy ---
  int getUserLevel(std::string_view language) const;  // at least 1
  SaveStatus updateUserLevel(std::string_view user_language);
  int getUserCoin(std::string_view user_language) const;
  SaveStatus updateUserCoin(int coin, std::string_view user_language);
  int getUserFreeSearch(std::string_view user_language) const;
  SaveStatus updateUserFreeSearch(int amount, std::string_view user_language);
  int getUserFreeArrow(std::string_view user_language) const;
  SaveStatus updateUserFreeArrow(int amount, std::string_view user_language);
  int getUserBucket(std::string_view user_language) const;
  SaveStatus updateUserBucket(std::string_view user_language, int wordcount);
  SaveStatus updateUserBucketforRemainder(std::string_view user_language, int wordcount);
  SaveStatus resetUserBucket(std::string_view user_language);
  // Back to level 1 with the free hints a first start has (coins stay).
  SaveStatus resetTables(std::string_view user_language, int freeSearches = 2, int freeArrows = 2);

  // --- global switches and dates ---
  // The language in play: the stored code, unless playLanguageInstead said otherwise or
  // the stored code is not in the language table (then "tr").
  std::string getUserLanguage() const;
  std::string storedLanguage() const;  // userLanguage as the save holds it
  SaveStatus updateUserLanguage(std::string_view language);  // a code outside the table throws
  int getUserSound() const;
  SaveStatus updateUserSound();
  int getUserMusic() const;
  SaveStatus updateUserMusic();
  int getUserNotification() const;
  SaveStatus updateUserNotification();
  SaveStatus addRateUs();
  bool getUserBucketActive() const;
  SaveStatus setUserBucketActiveTrue();
  std::string getAltinTarih() const;
  SaveStatus updateTarih();
  int getUserWatchedRewardedCount() const;
  void checkWatchedRewardedVideoDate();  // does not save

  // --- saved progress: level sequence ---
  SaveStatus saveLevel(const std::vector<int>& _hintids, const std::vector<std::string>& _found_words,
                 const std::vector<std::string>& _bucket_words, int user_level, std::string_view user_language);
  bool checkIfLevelSaved(int user_level, std::string_view user_language) const;
  std::vector<std::string> getSavedLevelFoundWords(int user_level, std::string_view user_language) const;
  std::vector<std::string> getSavedLevelBucketWords(int user_level, std::string_view user_language) const;
  std::vector<int> getSavedLevelHintids(int user_level, std::string_view user_language) const;
  SaveStatus deleteSavedLevel(int user_level, std::string_view user_language);
  // The generation of the level lists the row was saved on (game/save/ContentGeneration.h);
  // kCurrentContentGeneration when there is no row.
  std::int32_t levelListGeneration(int user_level, std::string_view user_language) const;

  // --- saved progress: daily puzzles (`user_level` is the day of the month) ---
  SaveStatus saveDaily(const std::vector<int>& _hintids, const std::vector<std::string>& _found_words,
                 const std::vector<std::string>& _bucket_words, int user_level, std::string_view user_language);
  bool checkIfDailySaved(int user_level, std::string_view user_language) const;
  std::vector<std::string> getSavedDailyFoundWords(int user_level, std::string_view user_language) const;
  std::vector<std::string> getSavedDailyBucketWords(int user_level, std::string_view user_language) const;
  std::vector<int> getSavedDailyHintids(int user_level, std::string_view user_language) const;
  SaveStatus deleteSavedDaily(int user_level, std::string_view user_language);
  std::int32_t dailyListGeneration(int user_level, std::string_view user_language) const;

  // --- daily calendar ---
  SaveStatus addDailyPuzzleSolvedDay(int today, int themonth, std::string_view user_language);
  SaveStatus updateDailyPuzzleSolvedDay(int theday, int themonth, std::string_view user_language);
  std::vector<int> getSolvedDailyPuzzleDayList(std::string_view user_language) const;
  // The same, only the rows solved in `month` (a row names its month, not its year).
  std::vector<int> getSolvedDailyPuzzleDayList(std::string_view user_language, int month) const;
  std::vector<int> getFreePlayableDailyPuzzleDayList(std::string_view user_language) const;
  int getDailyPuzzleMonth(std::string_view user_language) const;
  // A solved day of another month empties the calendar of every row but this month's
  // solved days; does not save.
  void checkNewMonth(std::string_view user_language);
  // Empties the calendar's table (unlocked and solved days of every language), as the
  // month roll-over does; does not save.
  void clearDailyPuzzleDays();

  // --- timed events: weekly in strFeature4, fantastic day in strFeature3 ---
  std::string getWeeklyEventDate() const;
  int getWeeklyEventStatus() const;
  int getWeeklyEventCollectAmount() const;
  SaveStatus setWeeklyEvent(std::string_view today);
  SaveStatus setWeeklyEventStatus(int value);
  SaveStatus setWeeklyAmount(int value);
  SaveStatus resetWeeklyAmount();
  std::string getFantasticDate() const;
  int getFantasticStatus() const;
  int getFantasticCollectAmount() const;
  SaveStatus setFantasticEvent(std::string_view today);
  SaveStatus setFantasticStatus(int value);
  SaveStatus setFantasticAmount(int value);
  SaveStatus resetFantasticAmount();

  // --- file operations (names relative to the data directory) ---
  int CheckIfFileCreated(std::string_view filename);
  template <typename T>
  std::optional<T> Load(std::string_view filename) {
    static_assert(std::is_same_v<T, Database>, "the save file holds a Database");
    return file_.load(filename);
  }
  // The protected write; storage full asks for the "nospace" banner on the main scene,
  // a failure calls the cannotSave hook. Changes nothing in memory.
  SaveStatus Save(const Database& dbv1);
  // Writes the graph into the save file, storage full ignored (no banner). Goes
  // through the probe first like Save: writing the save file alone could tear
  // the only good copy. Calls no hook.
  SaveStatus SaveOriginal(const Database& dbv1);
  void DeleteFile(std::string_view filename);

 private:
  User& row(std::string_view language);
  const User& row(std::string_view language) const;
  std::string today() const;
  // Applies `apply` to the database and saves; undoes it only when `apply` (or the
  // encoding) threw. `apply` may return false for "nothing changed, nothing to save".
  template <typename Apply>
  SaveStatus change(Apply&& apply);

  Database& db_;
  SaveFile& file_;
  SaveHooks hooks_;
  const WallClock* clock_;
  std::optional<std::string> languageInPlay_;
  std::string pendingNotice_;
  bool failing_ = false;  // the last save wrote nothing (not a full device), and the player was told
  bool together_ = false;  // inside together(): changes wait for its one save
};

// Adds the rows a short user table lacks (the first start's values for each missing
// language), so every language has its row at its place; true when it added any. The
// file stays as the other serializer reads it.
bool fillMissingRows(Database& db);

template <typename Changes>
SaveStatus SaveManager::together(Changes&& changes) {
  if (together_) {
    changes();
    return SaveStatus::Saved;
  }
  struct Scope {
    bool& flag;
    ~Scope() { flag = false; }
  };
  return change([&] {
    together_ = true;
    const Scope scope{together_};
    changes();
  });
}

template <typename Apply>
SaveStatus SaveManager::change(Apply&& apply) {
  if (together_) {  // the enclosing together() saves, and undoes, the whole
    apply();
    return SaveStatus::Saved;
  }
  // The whole graph is small, and a save costs far more than this copy.
  const Database before = db_;
  try {
    if constexpr (std::is_same_v<std::invoke_result_t<Apply&>, bool>) {
      if (!apply()) return SaveStatus::Saved;  // nothing changed
    } else {
      apply();
    }
  } catch (...) {
    db_ = before;
    throw;
  }
  try {
    // A file error is a result, never undone: the change stays and the next save writes it.
    return Save(db_);
  } catch (...) {  // not a file error (those are results): out of memory while encoding
    // Copy-assigned, not moved: the rows keep their storage for references into them.
    db_ = before;
    throw;
  }
}

}  // namespace quill::save
