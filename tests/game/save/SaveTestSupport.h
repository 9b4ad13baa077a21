#pragma once
// Shared pieces of the save tests: a realistic graph and counting helpers.
#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "game/save/FirstStart.h"
#include "game/save/MemoryFileSystem.h"
#include "game/save/Records.h"

namespace quill::save::testing {

inline constexpr const char* kDir = "/data";

inline std::string dataPath(std::string_view name) { return std::string(kDir) + "/" + std::string(name); }

// A first-start graph grown by play: saved levels, saved dailies and calendar days.
inline Database realisticDatabase(int savedLevels = 20, int days = 31) {
  Database db = makeFirstStartDatabase({2026, 3, 7, 9, 5, 0});
  db.userTable[0].coin = 1375;
  db.userTable[0].level = 57;
  for (int i = 0; i < savedLevels; ++i) {
    db.saveLevelTable.push_back(SaveLevel{{3, 11, 17 + i},
                                          {"KALEM", "MELEK", "ELMA", "LAMBA"},
                                          {"KEMAL", "ALEM"},
                                          30 + i,
                                          std::string("tr")});
  }
  db.saveDailyTable.push_back(SaveDaily{{2}, {"DENİZ", "İZ"}, {}, 7, std::string("tr")});
  for (int d = 1; d <= days; ++d) db.dailyPuzzleTable.push_back(DailyPuzzle{d, d % 3 == 0 ? 0 : 3, std::string("tr")});
  db.strFeature3 = "2026-03-01x0x40";
  db.strFeature4 = "2026-03-02x1x0";
  return db;
}

// The save code logs every fallback; the tests capture what they check.
inline const bool kQuietLog = (log::setStderr(false), true);

inline int countJournal(const MemoryFileSystem& fs, const std::string& entry) {
  return int(std::count(fs.journal().begin(), fs.journal().end(), entry));
}

}  // namespace quill::save::testing
