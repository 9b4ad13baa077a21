// Row lookup, the player's economy and switches, and the file operations.
#include "game/save/SaveManager.h"

#include <fmt/format.h>

#include <limits>
#include <stdexcept>
#include <utility>

#include "engine/Log.h"
#include "game/save/FirstStart.h"
#include "game/save/LanguageTable.h"

namespace quill::save {

SaveManager::SaveManager(Database& db, SaveFile& file, SaveHooks hooks, const WallClock* clock)
    : db_(db), file_(file), hooks_(std::move(hooks)), clock_(clock) {}

namespace {

// A stored amount plus a change, held at the 32-bit limits instead of wrapping.
int saturatingAdd(int value, int amount) {
  const long long sum = static_cast<long long>(value) + amount;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

// A level below 1 (a damaged or hand-edited save) plays as level 1.
int playedLevel(int stored) { return stored < 1 ? 1 : stored; }

}  // namespace

std::string SaveManager::today() const { return formatDate((clock_ ? *clock_ : wallClock()).nowLocal()); }

// --- row lookup ---

int SaveManager::getUserSira(std::string_view language) const { return languageIndex(language); }

const User& SaveManager::row(std::string_view language) const {
  const int index = getUserSira(language);
  if (index < 0) throw std::out_of_range(fmt::format("language code \"{}\" is not in the language table", language));
  if (std::size_t(index) >= db_.userTable.size())
    throw std::out_of_range(fmt::format("the user table has {} rows, none for language \"{}\" (row {})",
                                        db_.userTable.size(), language, index));
  return db_.userTable[std::size_t(index)];
}

User& SaveManager::row(std::string_view language) {
  return const_cast<User&>(std::as_const(*this).row(language));
}

const User& SaveManager::getUserTableforLanguage(std::string_view language) const { return row(language); }

// --- per-language economy ---

int SaveManager::getUserLevel(std::string_view language) const { return playedLevel(row(language).level); }

SaveStatus SaveManager::updateUserLevel(std::string_view user_language) {
  return change([&] {
    User& user = row(user_language);
    user.level = saturatingAdd(playedLevel(user.level), 1);
  });
}

int SaveManager::getUserCoin(std::string_view user_language) const { return row(user_language).coin; }

// No floor: callers check the balance before they spend.
SaveStatus SaveManager::updateUserCoin(int coin, std::string_view user_language) {
  return change([&] { row(user_language).coin = saturatingAdd(row(user_language).coin, coin); });
}

int SaveManager::getUserFreeSearch(std::string_view user_language) const { return row(user_language).free_search; }

SaveStatus SaveManager::updateUserFreeSearch(int amount, std::string_view user_language) {
  return change([&] { row(user_language).free_search = saturatingAdd(row(user_language).free_search, amount); });
}

int SaveManager::getUserFreeArrow(std::string_view user_language) const { return row(user_language).free_arrow; }

SaveStatus SaveManager::updateUserFreeArrow(int amount, std::string_view user_language) {
  return change([&] { row(user_language).free_arrow = saturatingAdd(row(user_language).free_arrow, amount); });
}

int SaveManager::getUserBucket(std::string_view user_language) const { return row(user_language).bucket; }

SaveStatus SaveManager::updateUserBucket(std::string_view user_language, int wordcount) {
  return change([&] { row(user_language).bucket = saturatingAdd(row(user_language).bucket, wordcount); });
}

SaveStatus SaveManager::updateUserBucketforRemainder(std::string_view user_language, int wordcount) {
  return change([&] { row(user_language).bucket = wordcount; });
}

SaveStatus SaveManager::resetUserBucket(std::string_view user_language) {
  return change([&] { row(user_language).bucket = 0; });
}

// Restart of the level sequence: coins, saved rows and the calendar stay.
SaveStatus SaveManager::resetTables(std::string_view user_language, int freeSearches, int freeArrows) {
  return change([&] {
    User& user = row(user_language);
    user.level = 1;
    user.free_search = freeSearches;
    user.free_arrow = freeArrows;
  });
}

// --- global switches and dates ---

namespace {
int toggled(int value) { return value == 1 ? 0 : 1; }
}  // namespace

std::string SaveManager::getUserLanguage() const {
  if (languageInPlay_) return *languageInPlay_;
  std::string stored = textOrEmpty(db_.userLanguage);
  // Without a row there is nothing to play with; Turkish is the game's own language.
  return languageIndex(stored) < 0 ? std::string(kLanguageCodes[0]) : stored;
}

void SaveManager::tellPlayer() {
  if (pendingNotice_.empty() || !hooks_.showWarning) return;
  hooks_.showWarning(pendingNotice_, getUserLanguage(), 10.0);
  pendingNotice_.clear();
}

std::string SaveManager::storedLanguage() const { return textOrEmpty(db_.userLanguage); }

void SaveManager::playLanguageInstead(std::string_view language) {
  if (languageIndex(language) < 0)
    throw std::out_of_range(fmt::format("language code \"{}\" is not in the language table", language));
  languageInPlay_ = std::string(language);
}

SaveStatus SaveManager::updateUserLanguage(std::string_view language) {
  // A code outside the table would make every later row lookup fail.
  if (languageIndex(language) < 0)
    throw std::out_of_range(fmt::format("language code \"{}\" is not in the language table", language));
  languageInPlay_.reset();
  return change([&] { db_.userLanguage = std::string(language); });
}

int SaveManager::getUserSound() const { return db_.sound; }
SaveStatus SaveManager::updateUserSound() {
  return change([&] { db_.sound = toggled(db_.sound); });
}

int SaveManager::getUserMusic() const { return db_.music; }
SaveStatus SaveManager::updateUserMusic() {
  return change([&] { db_.music = toggled(db_.music); });
}

int SaveManager::getUserNotification() const { return db_.notification; }
SaveStatus SaveManager::updateUserNotification() {
  return change([&] { db_.notification = toggled(db_.notification); });
}

SaveStatus SaveManager::addRateUs() {
  return change([&] { db_.rateus = 1; });
}

bool SaveManager::getUserBucketActive() const { return db_.bucketactive; }
SaveStatus SaveManager::setUserBucketActiveTrue() {
  return change([&] { db_.bucketactive = true; });
}

std::string SaveManager::getAltinTarih() const { return textOrEmpty(db_.lastPlayedDate); }

SaveStatus SaveManager::updateTarih() {
  return change([&] { db_.lastPlayedDate = today(); });
}

int SaveManager::getUserWatchedRewardedCount() const { return db_.watchedRewardedCount; }

void SaveManager::checkWatchedRewardedVideoDate() {
  const std::string now = today();
  const std::string stored = textOrEmpty(db_.lastRewardedWatchedDate);
  int days = 1;  // a day never set (null, empty) records nothing: the count starts today
  if (!stored.empty()) {
    try {
      days = daysBetween(parseDate(stored), parseDate(now));
    } catch (const FormatError& e) {
      log::warning("the rewarded-video day cannot be read ({}); counting from today", e.what());
    }
  }
  if (days >= 1) {
    db_.lastRewardedWatchedDate = now;
    db_.watchedRewardedCount = 0;
  }
}

// --- file operations ---

int SaveManager::CheckIfFileCreated(std::string_view filename) { return file_.exists(filename) ? 1 : 0; }

namespace {
SaveStatus statusOf(SaveResult result) {
  if (isOnDisk(result)) return SaveStatus::Saved;
  if (result == SaveResult::StorageFull || result == SaveResult::WritesDisabled) return SaveStatus::StoredInMemoryOnly;
  return SaveStatus::Failed;
}
}  // namespace

SaveStatus SaveManager::Save(const Database& dbv1) {
  const SaveResult result = file_.save(dbv1);
  if (result == SaveResult::StorageFull && hooks_.isMainSceneActive && hooks_.isMainSceneActive() &&
      hooks_.showWarning)
    hooks_.showWarning("nospace", getUserLanguage(), 10.0);
  const SaveStatus status = statusOf(result);
  if (status == SaveStatus::Failed) {
    log::error("save: nothing could be written ({}); the change is kept for this run and saved with the next one",
               file_.lastError());
    // Told once; a player who went on playing hears it again only after saving worked.
    if (!failing_ && hooks_.cannotSave) {
      hooks_.cannotSave(file_.lastError());
      failing_ = true;
    }
  } else if (status == SaveStatus::Saved && failing_) {
    log::info("save: saving works again; everything kept meanwhile is written");
    failing_ = false;
  }
  return status;
}

SaveStatus SaveManager::SaveOriginal(const Database& dbv1) { return statusOf(file_.save(dbv1)); }

void SaveManager::DeleteFile(std::string_view filename) {
  if (file_.exists(filename)) file_.remove(filename);
}

bool fillMissingRows(Database& db) {
  const std::size_t had = db.userTable.size();
  if (had >= kLanguageCodes.size()) return false;
  const Database fresh = makeFirstStartDatabase({2000, 1, 1, 0, 0, 0});
  db.userTable.insert(db.userTable.end(), fresh.userTable.begin() + static_cast<std::ptrdiff_t>(had), fresh.userTable.end());
  log::warning("save: the user table held {} of {} rows; the missing ones start as on a first start", had,
               kLanguageCodes.size());
  return true;
}

}  // namespace quill::save
