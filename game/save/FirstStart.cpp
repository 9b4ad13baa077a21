#include "game/save/FirstStart.h"

#include "game/save/ContentGeneration.h"

#include "game/save/DateText.h"
#include "game/save/LanguageTable.h"

namespace quill::save {

Database makeFirstStartDatabase(const LocalDateTime& now, const StartingStock& stock) {
  Database db;
  db.userTable.reserve(kLanguageCodes.size());
  for (std::size_t i = 0; i < kLanguageCodes.size(); ++i) {
    db.userTable.push_back(User{.id = int(i) + 1,
                                .coin = stock.coins,
                                .level = 1,
                                .free_search = stock.freeSearches,
                                .free_arrow = stock.freeArrows,
                                .bucket = 0,
                                .language = std::string(kLanguageCodes[i])});
  }
  const std::string today = formatDate(now);
  db.lastPlayedDate = today;
  db.lastRewardedWatchedDate = today;
  db.userLanguage = "tr";
  db.sound = db.music = db.notification = 1;
  db.rateus = db.premium = 0;
  db.watchedRewardedCount = 0;
  db.bucketactive = false;
  db.gameStartDate = gameStartStamp(now);
  db.feature5 = kCurrentContentGeneration;  // nothing saved on earlier lists
  return db;
}

}  // namespace quill::save
