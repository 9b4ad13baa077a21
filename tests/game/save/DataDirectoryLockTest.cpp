// One process owns a data directory: a second open (in this process or another) is
// refused and told who holds it; the lock goes with its owner, however it ends.
#include "game/save/DataDirectoryLock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace quill::save {
namespace {

namespace stdfs = std::filesystem;

class DataDirectoryLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (stdfs::temp_directory_path() / "quill-lock-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { stdfs::remove_all(dir); }

  // Runs `child` in a forked process; returns its exit code.
  template <typename Fn>
  int inChild(Fn&& child) {
    const pid_t pid = fork();
    if (pid == 0) _exit(child());
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string dir;
};

TEST_F(DataDirectoryLockTest, ASecondOwnerIsRefusedAndToldWhoHoldsIt) {
  {
    const DataDirectoryLock first = DataDirectoryLock::acquire(dir);
    ASSERT_EQ(first.status(), DataDirectoryLock::Status::Owned);
    EXPECT_TRUE(first.message().empty());

    const DataDirectoryLock again = DataDirectoryLock::acquire(dir);  // a second open in this process
    EXPECT_EQ(again.status(), DataDirectoryLock::Status::HeldByAnother);
    EXPECT_EQ(again.holderPid(), getpid());
    EXPECT_NE(again.message().find(dir), std::string::npos) << again.message();
    EXPECT_NE(again.message().find(std::to_string(getpid())), std::string::npos) << again.message();

    const pid_t parent = getpid();
    EXPECT_EQ(inChild([&] {
                const DataDirectoryLock other = DataDirectoryLock::acquire(dir);
                return other.status() == DataDirectoryLock::Status::HeldByAnother && other.holderPid() == parent ? 0
                                                                                                                  : 1;
              }),
              0);
  }
  // Released with its owner.
  DataDirectoryLock later = DataDirectoryLock::acquire(dir);
  EXPECT_TRUE(later.owned());
  // Moving keeps it held.
  DataDirectoryLock moved = std::move(later);
  EXPECT_TRUE(moved.owned());
  EXPECT_FALSE(later.owned());  // NOLINT(bugprone-use-after-move): the moved-from lock owns nothing
  EXPECT_EQ(DataDirectoryLock::acquire(dir).status(), DataDirectoryLock::Status::HeldByAnother);
}

TEST_F(DataDirectoryLockTest, AnOwnerThatDiesWithoutCleaningUpLeavesTheDirectoryFree) {
  ASSERT_EQ(inChild([&] {
              const DataDirectoryLock lock = DataDirectoryLock::acquire(dir);
              _exit(lock.owned() ? 0 : 1);  // no destructors, as in a crash
              return 1;
            }),
            0);
  EXPECT_TRUE(DataDirectoryLock::acquire(dir).owned());
}

TEST_F(DataDirectoryLockTest, ADirectoryWithoutRoomForTheLockFileFails) {
  const DataDirectoryLock lock = DataDirectoryLock::acquire(dir + "/missing");
  EXPECT_EQ(lock.status(), DataDirectoryLock::Status::Failed);
  EXPECT_NE(lock.message().find("missing/quillmere.lock"), std::string::npos) << lock.message();
}

}  // namespace
}  // namespace quill::save
