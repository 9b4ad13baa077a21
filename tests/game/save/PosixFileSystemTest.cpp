// The real file layer on a scratch directory: no truncation, errors carry errno and the path.
#include "game/save/PosixFileSystem.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "game/save/SaveFile.h"
#include "tests/game/save/SaveTestSupport.h"

namespace quill::save {
namespace {

namespace stdfs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

class PosixFileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (stdfs::temp_directory_path() / "quill-posixfs-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { stdfs::remove_all(dir); }
  std::string path(const char* name) const { return dir + "/" + name; }

  std::string dir;
  PosixFileSystem fs;
};

TEST_F(PosixFileSystemTest, WritesFromTheFirstByteWithoutTruncating) {
  const Bytes longer(20, 0xAA), shorter{1, 2, 3};
  for (const Bytes* b : {&longer, &shorter}) {
    auto f = fs.openForWrite(path("f.dat"));
    f->write(*b);
    f->sync();
    f->close();
  }
  Bytes expected = longer;
  std::copy(shorter.begin(), shorter.end(), expected.begin());
  EXPECT_EQ(fs.readAll(path("f.dat")), expected);
  EXPECT_TRUE(fs.exists(path("f.dat")));
  fs.rename(path("f.dat"), path("g.dat"));
  EXPECT_FALSE(fs.exists(path("f.dat")));
  fs.remove(path("g.dat"));
  EXPECT_NO_THROW(fs.remove(path("g.dat")));
  EXPECT_FALSE(fs.exists(path("g.dat")));
}

TEST_F(PosixFileSystemTest, ErrorsCarryErrnoAndThePath) {
  try {
    fs.readAll(path("missing.dat"));
    FAIL();
  } catch (const std::system_error& e) {
    EXPECT_EQ(e.code().value(), ENOENT);
    EXPECT_NE(std::string(e.what()).find("missing.dat"), std::string::npos);
  }
  EXPECT_THROW(fs.openForWrite(path("no/such/dir.dat")), std::system_error);
  EXPECT_TRUE(isStorageFull(std::system_error(ENOSPC, std::generic_category())));
  EXPECT_TRUE(isStorageFull(std::system_error(EDQUOT, std::system_category())));
  EXPECT_FALSE(isStorageFull(std::system_error(EIO, std::generic_category())));
  EXPECT_FALSE(isStorageFull(std::system_error(28, std::iostream_category())));
}

TEST_F(PosixFileSystemTest, SaveAndLoadOnDisk) {
  SaveFile file(fs, dir);
  const Database db = testing::realisticDatabase(3);
  ASSERT_EQ(file.save(db), SaveResult::Saved);
  SaveFile next(fs, dir);
  const StartupLoad load = next.loadOrRecover({2026, 1, 1, 0, 0, 0});
  ASSERT_TRUE(load.database);
  EXPECT_EQ(*load.database, db);
}

}  // namespace
}  // namespace quill::save
