// The real file layer on a scratch directory: no truncation, errors carry errno and the path.
#include "game/save/PosixFileSystem.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "engine/Log.h"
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
  EXPECT_EQ(fs.readAll(path("f.dat"), 1000), expected);
  EXPECT_TRUE(fs.exists(path("f.dat")));
  fs.rename(path("f.dat"), path("g.dat"));
  EXPECT_FALSE(fs.exists(path("f.dat")));
  fs.remove(path("g.dat"));
  EXPECT_NO_THROW(fs.remove(path("g.dat")));
  EXPECT_FALSE(fs.exists(path("g.dat")));
}

TEST_F(PosixFileSystemTest, ErrorsCarryErrnoAndThePath) {
  try {
    fs.readAll(path("missing.dat"), 1000);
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

// Each call but close (never retried: the descriptor is gone either way) is interrupted
// every other time, as on a network or FUSE data directory under signals.
namespace interrupting {
enum Call { Open, Read, Write, Fsync, Lstat, Rename, Unlink, kCalls };
int interrupted[kCalls];
bool next[kCalls];
bool interrupt(Call c) {
  next[c] = !next[c];
  if (!next[c]) return false;
  ++interrupted[c];
  errno = EINTR;
  return true;
}
const PosixCalls& real = PosixCalls::system();
const PosixCalls calls{
    [](const char* p, int f, mode_t m) { return interrupt(Open) ? -1 : real.open(p, f, m); },
    [](int fd, void* b, std::size_t n) { return interrupt(Read) ? ssize_t(-1) : real.read(fd, b, n); },
    [](int fd, const void* b, std::size_t n) { return interrupt(Write) ? ssize_t(-1) : real.write(fd, b, n); },
    [](int fd) { return interrupt(Fsync) ? -1 : real.fsync(fd); },
    real.close,
    real.fstat,
    [](const char* p, struct stat* st) { return interrupt(Lstat) ? -1 : real.lstat(p, st); },
    [](const char* a, const char* b) { return interrupt(Rename) ? -1 : real.rename(a, b); },
    [](const char* p) { return interrupt(Unlink) ? -1 : real.unlink(p); },
};
}  // namespace interrupting

TEST_F(PosixFileSystemTest, EveryCallOfTheSavePathRetriesAnInterruption) {
  PosixFileSystem slow(interrupting::calls);
  SaveFile file(slow, dir);
  const Database db = testing::realisticDatabase(2);
  // New files, so the directory is opened and synced too; then each of them once more.
  for (int i = 0; i < 2; ++i) EXPECT_EQ(file.save(db), SaveResult::Saved);
  // Both copies torn: start-up renames the save file aside (and syncs the directory).
  stdfs::resize_file(path("Users_v1.dat"), 10);
  stdfs::resize_file(path("Temp.dat"), 10);
  log::Capture capture;
  SaveFile next(slow, dir);
  const StartupLoad load = next.loadOrRecover({2026, 1, 1, 0, 0, 0});
  EXPECT_FALSE(load.database);
  EXPECT_FALSE(load.keptUnreadableAs.empty());
  EXPECT_EQ(next.save(db), SaveResult::Saved);
  EXPECT_EQ(*next.load("Users_v1.dat"), db);
  EXPECT_TRUE(next.exists("Temp.dat"));
  next.remove("Temp.dat");
  EXPECT_FALSE(slow.exists(path("Temp.dat")));
  for (int c = 0; c < interrupting::kCalls; ++c) EXPECT_GT(interrupting::interrupted[c], 0) << "call " << c;
}

// Start-up loads the probe (the save file is torn); then the save file's name cannot be
// opened (here a directory took its place; a file the user may not write does the same).
// The probe still takes every save.
TEST_F(PosixFileSystemTest, AnUnwritableSaveFileDoesNotStopTheProbe) {
  const Database small = testing::realisticDatabase(1), big = testing::realisticDatabase(6);
  {
    SaveFile first(fs, dir);
    ASSERT_EQ(first.save(small), SaveResult::Saved);
  }
  stdfs::resize_file(path("Users_v1.dat"), 100);
  log::Capture capture;
  SaveFile file(fs, dir);
  ASSERT_EQ(file.loadOrRecover({2026, 1, 1, 0, 0, 0}).loadedFrom, "Temp.dat");
  stdfs::remove(path("Users_v1.dat"));
  stdfs::create_directory(path("Users_v1.dat"));
  for (const Database* db : {&big, &small, &big}) EXPECT_NO_THROW(file.save(*db));
  EXPECT_EQ(*file.load("Temp.dat"), big);
}

// A name the loader cannot read (not a content failure: the device fails every read) is
// neither set aside nor replaced by a first start.
namespace failing {
const PosixCalls& real = PosixCalls::system();
const PosixCalls calls{
    real.open,  [](int, void*, std::size_t) { return errno = EIO, ssize_t(-1); },
    real.write, real.fsync, real.close, real.fstat, real.lstat, real.rename, real.unlink,
};
}  // namespace failing

TEST_F(PosixFileSystemTest, AReadErrorAtStartUpTouchesNothing) {
  {
    SaveFile first(fs, dir);
    ASSERT_EQ(first.save(testing::realisticDatabase(1)), SaveResult::Saved);
  }
  const auto before = fs.readAll(path("Users_v1.dat"), kMaxSaveFileBytes);
  log::Capture capture;
  PosixFileSystem broken(failing::calls);
  SaveFile file(broken, dir);
  file.setReadRetry({2, std::chrono::milliseconds(0)});
  const StartupLoad load = file.loadOrRecover({2026, 1, 1, 0, 0, 0});
  EXPECT_EQ(load.outcome, StartupOutcome::CannotRead);
  EXPECT_FALSE(load.database);
  EXPECT_TRUE(load.keptUnreadableAs.empty());
  EXPECT_EQ(fs.readAll(path("Users_v1.dat"), kMaxSaveFileBytes), before);
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& e : stdfs::directory_iterator(dir)) ++entries;
  EXPECT_EQ(entries, 2u);
}

}  // namespace
}  // namespace quill::save
