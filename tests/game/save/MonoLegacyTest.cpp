// Save files written by the stock serializer (Mono's BinaryFormatter) carry no
// check trailer: they load as they are, and the first save of ours over one
// never leaves a mixture behind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "game/save/DatabaseCodec.h"
#include "game/save/PosixFileSystem.h"
#include "game/save/SaveFile.h"
#include "tests/game/save/SaveTestSupport.h"
#include "tests/support/MonoHarness.h"

namespace quill::save {
namespace {

namespace stdfs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using testing::dataPath;
using testing::kDir;
using ::quill::testing::runMonoHarness;

class MonoLegacyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QUILL_REQUIRE_MONO();
    std::string pattern = (stdfs::temp_directory_path() / "quill-mono-legacy-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    ASSERT_EQ(runMonoHarness({"write", dir}), 0);
  }
  void TearDown() override {
    if (!dir.empty()) stdfs::remove_all(dir);
  }
  Bytes monoFile(const std::string& name) { return posix.readAll(dir + "/" + name, kMaxSaveFileBytes); }

  std::string dir;
  PosixFileSystem posix;
};

TEST_F(MonoLegacyTest, StockSerializerFilesLoadWithoutATrailer) {
  for (const char* name : {"typical.dat", "turkish.dat", "stale_tail.dat"}) {
    const Bytes bytes = monoFile(name);
    auto decoded = decodeDatabase(bytes);
    ASSERT_TRUE(std::holds_alternative<Decoded>(decoded)) << name;
    MemoryFileSystem fs;
    fs.files()[dataPath(kSaveFileName)] = bytes;
    SaveFile file{fs, kDir};
    const StartupLoad load = file.loadOrRecover({2026, 1, 1, 0, 0, 0});
    ASSERT_TRUE(load.database) << name;
    EXPECT_EQ(load.saveFile.state, CopyState::Legacy) << name;
    EXPECT_EQ(*load.database, std::get<Decoded>(decoded).db) << name;
  }
}

TEST_F(MonoLegacyTest, AFirstSaveCutShortOverAStockFileLoadsTheOldOrTheNewState) {
  const Bytes mono = monoFile("typical.dat");
  MemoryFileSystem fs;
  fs.files()[dataPath(kSaveFileName)] = mono;
  fs.files()[dataPath(kProbeFileName)] = mono;
  SaveFile primed{fs, kDir};
  const Database old = *primed.loadOrRecover({2026, 1, 1, 0, 0, 0}).database;
  Database changed = old;
  changed.userTable.at(0).coin += 1;
  const Bytes payload = encodeDatabase(changed);
  const std::size_t total = 2 * (payload.size() + kTrailerSize);
  for (std::size_t cut = 0; cut < total; cut += 41) {
    fs.files()[dataPath(kSaveFileName)] = mono;
    fs.files()[dataPath(kProbeFileName)] = mono;
    fs.cutPowerAfterBytes(cut);
    SaveFile writer = primed;
    writer.saveEncoded(payload);
    fs.disarm();
    SaveFile reader{fs, kDir};
    const StartupLoad load = reader.loadOrRecover({2026, 1, 1, 0, 0, 0});
    ASSERT_TRUE(load.database) << cut;
    ASSERT_TRUE(*load.database == old || *load.database == changed) << "mixture after a cut at " << cut;
    if (cut >= total / 2) {
      ASSERT_EQ(*load.database, changed) << cut;
    }
  }
}

}  // namespace
}  // namespace quill::save
