// Saved progress of unfinished levels and daily puzzles, the daily calendar and
// the two timed events.
#include <fmt/format.h>

#include <utility>

#include "engine/Log.h"
#include "game/save/ContentGeneration.h"
#include "game/save/EventText.h"
#include "game/save/SaveManager.h"

#include <algorithm>

namespace quill::save {
namespace {

// Where several rows could match, the last one in table order counts.
template <typename Row>
auto findLast(std::vector<Row>& table, int level, std::string_view language) {
  for (auto it = table.rbegin(); it != table.rend(); ++it)
    if (it->level == level && textOrEmpty(it->language) == language) return std::next(it).base();
  return table.end();
}

template <typename Row>
const Row* findLast(const std::vector<Row>& table, int level, std::string_view language) {
  for (auto it = table.rbegin(); it != table.rend(); ++it)
    if (it->level == level && textOrEmpty(it->language) == language) return &*it;
  return nullptr;
}

// The stored row takes copies: the caller's lists are cleared at the next level start.
// Progress is any of the three lists: hints and extra words taken before the first board
// word are kept too. With all three empty there is nothing to keep.
template <typename Row>
bool storeProgress(std::vector<Row>& table, const std::vector<int>& hintids, const std::vector<std::string>& found,
                   const std::vector<std::string>& bucket, int level, std::string_view language) {
  if (found.empty() && hintids.empty() && bucket.empty()) return false;
  auto it = findLast(table, level, language);
  if (it != table.end()) {
    it->hintids = hintids;
    it->found_words = found;
    it->bucket_words = bucket;
  } else {
    table.push_back(Row{hintids, found, bucket, level, std::string(language)});
  }
  return true;
}

template <typename Row>
void eraseProgress(std::vector<Row>& table, int level, std::string_view language) {
  auto it = findLast(table, level, language);
  if (it != table.end()) table.erase(it);
}

}  // namespace

// --- level sequence ---

SaveStatus SaveManager::saveLevel(const std::vector<int>& _hintids, const std::vector<std::string>& _found_words,
                                  const std::vector<std::string>& _bucket_words, int user_level,
                                  std::string_view user_language) {
  return change([&] {
    const bool fresh = !checkIfLevelSaved(user_level, user_language);
    if (!storeProgress(db_.saveLevelTable, _hintids, _found_words, _bucket_words, user_level, user_language)) return false;
    // A row made now is on the current lists, whatever mark an older build left behind.
    if (fresh) dropGenerationMark(db_, SavedRowKind::Level, user_level, user_language);
    return true;
  });
}

bool SaveManager::checkIfLevelSaved(int user_level, std::string_view user_language) const {
  return findLast(std::as_const(db_.saveLevelTable), user_level, user_language) != nullptr;
}

std::vector<std::string> SaveManager::getSavedLevelFoundWords(int user_level, std::string_view user_language) const {
  const SaveLevel* r = findLast(std::as_const(db_.saveLevelTable), user_level, user_language);
  return r ? r->found_words : std::vector<std::string>{};
}

std::vector<std::string> SaveManager::getSavedLevelBucketWords(int user_level, std::string_view user_language) const {
  const SaveLevel* r = findLast(std::as_const(db_.saveLevelTable), user_level, user_language);
  return r ? r->bucket_words : std::vector<std::string>{};
}

std::vector<int> SaveManager::getSavedLevelHintids(int user_level, std::string_view user_language) const {
  const SaveLevel* r = findLast(std::as_const(db_.saveLevelTable), user_level, user_language);
  return r ? r->hintids : std::vector<int>{};
}

SaveStatus SaveManager::deleteSavedLevel(int user_level, std::string_view user_language) {
  return change([&] {
    eraseProgress(db_.saveLevelTable, user_level, user_language);
    if (!checkIfLevelSaved(user_level, user_language)) dropGenerationMark(db_, SavedRowKind::Level, user_level, user_language);
  });
}

std::int32_t SaveManager::levelListGeneration(int user_level, std::string_view user_language) const {
  if (!checkIfLevelSaved(user_level, user_language)) return kCurrentContentGeneration;
  return savedRowGeneration(db_, SavedRowKind::Level, user_level, user_language);
}

// --- daily puzzles ---

SaveStatus SaveManager::saveDaily(const std::vector<int>& _hintids, const std::vector<std::string>& _found_words,
                                  const std::vector<std::string>& _bucket_words, int user_level,
                                  std::string_view user_language) {
  return change([&] {
    const bool fresh = !checkIfDailySaved(user_level, user_language);
    if (!storeProgress(db_.saveDailyTable, _hintids, _found_words, _bucket_words, user_level, user_language)) return false;
    if (fresh) dropGenerationMark(db_, SavedRowKind::Daily, user_level, user_language);
    return true;
  });
}

bool SaveManager::checkIfDailySaved(int user_level, std::string_view user_language) const {
  return findLast(std::as_const(db_.saveDailyTable), user_level, user_language) != nullptr;
}

std::vector<std::string> SaveManager::getSavedDailyFoundWords(int user_level, std::string_view user_language) const {
  const SaveDaily* r = findLast(std::as_const(db_.saveDailyTable), user_level, user_language);
  return r ? r->found_words : std::vector<std::string>{};
}

std::vector<std::string> SaveManager::getSavedDailyBucketWords(int user_level, std::string_view user_language) const {
  const SaveDaily* r = findLast(std::as_const(db_.saveDailyTable), user_level, user_language);
  return r ? r->bucket_words : std::vector<std::string>{};
}

std::vector<int> SaveManager::getSavedDailyHintids(int user_level, std::string_view user_language) const {
  const SaveDaily* r = findLast(std::as_const(db_.saveDailyTable), user_level, user_language);
  return r ? r->hintids : std::vector<int>{};
}

SaveStatus SaveManager::deleteSavedDaily(int user_level, std::string_view user_language) {
  return change([&] {
    eraseProgress(db_.saveDailyTable, user_level, user_language);
    if (!checkIfDailySaved(user_level, user_language)) dropGenerationMark(db_, SavedRowKind::Daily, user_level, user_language);
  });
}

std::int32_t SaveManager::dailyListGeneration(int user_level, std::string_view user_language) const {
  if (!checkIfDailySaved(user_level, user_language)) return kCurrentContentGeneration;
  return savedRowGeneration(db_, SavedRowKind::Daily, user_level, user_language);
}

// --- daily calendar ---

SaveStatus SaveManager::addDailyPuzzleSolvedDay(int today, int themonth, std::string_view user_language) {
  return change([&] { db_.dailyPuzzleTable.push_back(DailyPuzzle{today, themonth, std::string(user_language)}); });
}

// The first unlocked row of that day, whatever its language.
SaveStatus SaveManager::updateDailyPuzzleSolvedDay(int theday, int themonth, std::string_view /*user_language*/) {
  return change([&] {
    for (DailyPuzzle& d : db_.dailyPuzzleTable) {
      if (d.month == 0 && d.day == theday) {
        d.month = themonth;
        break;
      }
    }
  });
}

std::vector<int> SaveManager::getSolvedDailyPuzzleDayList(std::string_view user_language) const {
  std::vector<int> days;
  for (const DailyPuzzle& d : db_.dailyPuzzleTable)
    if (d.month != 0 && textOrEmpty(d.language) == user_language) days.push_back(d.day);
  return days;
}

std::vector<int> SaveManager::getSolvedDailyPuzzleDayList(std::string_view user_language, int month) const {
  std::vector<int> days;
  for (const DailyPuzzle& d : db_.dailyPuzzleTable)
    if (d.month != 0 && d.month == month && textOrEmpty(d.language) == user_language) days.push_back(d.day);
  return days;
}

std::vector<int> SaveManager::getFreePlayableDailyPuzzleDayList(std::string_view user_language) const {
  std::vector<int> days;
  for (const DailyPuzzle& d : db_.dailyPuzzleTable)
    if (d.month == 0 && textOrEmpty(d.language) == user_language) days.push_back(d.day);
  return days;
}

// The month of the first solved row in the whole table, whatever its language.
int SaveManager::getDailyPuzzleMonth(std::string_view /*user_language*/) const {
  for (const DailyPuzzle& d : db_.dailyPuzzleTable)
    if (d.month != 0) return d.month;
  return 0;
}

void SaveManager::checkNewMonth(std::string_view user_language) {
  const int month = (clock_ ? *clock_ : wallClock()).nowLocal().month;
  log::info("themonth {}", month);
  const int recorded = getDailyPuzzleMonth(user_language);
  log::info("oldsamplemonth {}", recorded);
  // Any day solved in another month means that month is over: its rows go, with the days
  // paid for and not solved. Days solved in this month stay wherever they stand in the
  // table (a puzzle of the old month finished after midnight is recorded after them), so
  // nothing moves back within a month.
  auto& days = db_.dailyPuzzleTable;
  const bool otherMonth =
      std::any_of(days.begin(), days.end(), [month](const DailyPuzzle& d) { return d.month != 0 && d.month != month; });
  if (!otherMonth) return;
  std::erase_if(days, [month](const DailyPuzzle& d) { return d.month != month; });
}

void SaveManager::clearDailyPuzzleDays() { db_.dailyPuzzleTable.clear(); }

// --- timed events ---

namespace {

struct EventValues {
  std::string date;
  int status;
  int amount;
};

// The getters' view: "0000", -1 and 0 when nothing is recorded.
EventValues eventValues(const Text& text, bool zeroDateIsUnset) {
  const auto event = parseEventText(textOrEmpty(text));
  if (!event) return {"0000", -1, 0};
  std::string date = event->date;
  if (zeroDateIsUnset && date == "0") date = "0000";
  return {date, event->status, event->amount};
}

}  // namespace

std::string SaveManager::getWeeklyEventDate() const { return eventValues(db_.strFeature4, true).date; }
int SaveManager::getWeeklyEventStatus() const { return eventValues(db_.strFeature4, true).status; }
int SaveManager::getWeeklyEventCollectAmount() const { return eventValues(db_.strFeature4, true).amount; }

SaveStatus SaveManager::setWeeklyEvent(std::string_view today) {
  return change([&] { db_.strFeature4 = formatEventText(today, 0, 0); });
}

SaveStatus SaveManager::setWeeklyEventStatus(int value) {
  return change([&] { db_.strFeature4 = formatEventText(getWeeklyEventDate(), value, getWeeklyEventCollectAmount()); });
}

SaveStatus SaveManager::setWeeklyAmount(int value) {
  return change([&] {
    db_.strFeature4 =
        formatEventText(getWeeklyEventDate(), getWeeklyEventStatus(), getWeeklyEventCollectAmount() + value);
  });
}

SaveStatus SaveManager::resetWeeklyAmount() {
  return change([&] { db_.strFeature4 = formatEventText(getWeeklyEventDate(), 1, 0); });
}

std::string SaveManager::getFantasticDate() const { return eventValues(db_.strFeature3, false).date; }
int SaveManager::getFantasticStatus() const { return eventValues(db_.strFeature3, false).status; }
int SaveManager::getFantasticCollectAmount() const { return eventValues(db_.strFeature3, false).amount; }

SaveStatus SaveManager::setFantasticEvent(std::string_view today) {
  return change([&] { db_.strFeature3 = formatEventText(today, 0, 0); });
}

SaveStatus SaveManager::setFantasticStatus(int value) {
  return change([&] { db_.strFeature3 = formatEventText(getFantasticDate(), value, getFantasticCollectAmount()); });
}

SaveStatus SaveManager::setFantasticAmount(int value) {
  return change([&] {
    db_.strFeature3 = formatEventText(getFantasticDate(), getFantasticStatus(), getFantasticCollectAmount() + value);
  });
}

SaveStatus SaveManager::resetFantasticAmount() {
  return change([&] { db_.strFeature3 = formatEventText(getFantasticDate(), getFantasticStatus(), 0); });
}

}  // namespace quill::save
