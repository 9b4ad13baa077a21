// The cost of one write-through save as the game pays it after every change:
// encode, then the probe and the save file, each written and fsynced.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/save/FirstStart.h"
#include "game/save/PosixFileSystem.h"
#include "game/save/SaveFile.h"
#include "game/save/SaveManager.h"

namespace {

using namespace quill::save;

// 39 users, 20 saved levels, a saved daily puzzle and 31 calendar days.
Database realisticDatabase() {
  Database db = makeFirstStartDatabase({2026, 3, 7, 9, 5, 0});
  for (int i = 0; i < 20; ++i)
    db.saveLevelTable.push_back(
        SaveLevel{{3, 11, 17 + i}, {"KALEM", "MELEK", "ELMA", "LAMBA"}, {"KEMAL", "ALEM"}, 30 + i, std::string("tr")});
  db.saveDailyTable.push_back(SaveDaily{{2}, {"DENİZ", "İZ"}, {}, 7, std::string("tr")});
  for (int d = 1; d <= 31; ++d) db.dailyPuzzleTable.push_back(DailyPuzzle{d, d % 3 == 0 ? 0 : 3, std::string("tr")});
  return db;
}

void BM_SaveToDisk(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "quill-bench-save-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    state.SkipWithError("cannot create a temporary directory");
    return;
  }
  PosixFileSystem fs;
  SaveFile file(fs, pattern);
  Database db = realisticDatabase();
  SaveManager manager(db, file);
  for (auto _ : state) {
    manager.Save(db);
    benchmark::ClobberMemory();
  }
  state.counters["bytes_per_copy"] = double(std::filesystem::file_size(pattern + "/Users_v1.dat"));
  std::filesystem::remove_all(pattern);
}
BENCHMARK(BM_SaveToDisk)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
