// The leaf services every layer uses: asset lookup, the injectable wall clock, the log.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/Assets.h"
#include "engine/Clock.h"
#include "engine/Log.h"

namespace quill {
namespace {

// Gives each test a small asset tree of its own under the temporary folder: one JSON file in a
// subfolder and one text file at the top. The test's name is part of the folder name, so different
// tests running side by side do not remove each other's files.
class AssetStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("quill-assets-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(root_ / "database");
    std::ofstream(root_ / "database" / "LogoListTR.json") << R"({"logosarray":[]})";
    std::ofstream(root_ / "notes.txt") << "plain";
  }
  void TearDown() override { std::filesystem::remove_all(root_); }
  std::filesystem::path root_;
};

TEST_F(AssetStoreTest, ReadsTextByPathWithoutExtension) {
  AssetStore store(root_);
  EXPECT_EQ(store.readText("database/LogoListTR"), R"({"logosarray":[]})");
  EXPECT_EQ(store.readText("notes"), "plain");
  // The kind takes part in the lookup: the same path finds the JSON file as text but nothing as a
  // picture.
  EXPECT_TRUE(store.exists("database/LogoListTR", AssetKind::Text));
  EXPECT_FALSE(store.exists("database/LogoListTR", AssetKind::Picture));
}

TEST_F(AssetStoreTest, MissingAssetErrorNamesThePath) {
  AssetStore store(root_);
  try {
    store.readText("wordlists/tr");
    FAIL() << "expected AssetError";
  } catch (const AssetError& e) {
    // The path is looked for with its quotation marks, so the message has to show it exactly as
    // the caller wrote it.
    EXPECT_NE(std::string(e.what()).find("\"wordlists/tr\""), std::string::npos) << e.what();
  }
  EXPECT_THROW(store.require("city/paris", AssetKind::Picture), AssetError);
}

TEST_F(AssetStoreTest, PathsCannotClimbOutOfTheRoot) {
  // The store is rooted one level down, so ../notes points at the notes.txt that SetUp wrote. That
  // file exists, which means a false result comes from refusing the path and not from a missing
  // file.
  AssetStore store(root_ / "database");
  EXPECT_FALSE(store.exists("../notes", AssetKind::Text));
  EXPECT_FALSE(store.exists("/etc/hostname", AssetKind::Text));
  EXPECT_FALSE(store.exists("", AssetKind::Text));
}

// An installed tree is found from the executable's folder, wherever it was unpacked; a
// binary with no such tree beside it (the build tree's) reads the source assets.
TEST_F(AssetStoreTest, TheInstalledTreeBesideTheExecutableComesBeforeTheBuildTree) {
  const auto prefix = root_ / "unpacked" / "anywhere";
  std::filesystem::create_directories(prefix / QUILL_INSTALL_ASSETS_DIR);
  // Only the asset folder was created; the executable itself does not exist, so its path serves
  // just as the starting point for the search.
  EXPECT_EQ(AssetStore::rootBeside(prefix / QUILL_INSTALL_BINDIR / "quillmere"), prefix / QUILL_INSTALL_ASSETS_DIR);
  EXPECT_EQ(AssetStore::rootBeside(root_ / "bin" / "quillmere"), std::filesystem::path(QUILL_ASSETS_DIR));
  EXPECT_EQ(AssetStore::rootBeside({}), std::filesystem::path(QUILL_ASSETS_DIR));

  // The environment's choice comes first.
  const char* before = std::getenv("QUILL_ASSETS_DIR");
  // Copied because the pointer from getenv may no longer be valid once setenv changes the
  // variable.
  const std::string saved = before ? before : "";
  ::setenv("QUILL_ASSETS_DIR", root_.c_str(), 1);
  EXPECT_EQ(AssetStore::defaultRoot(), root_);
  ::unsetenv("QUILL_ASSETS_DIR");
  EXPECT_EQ(AssetStore::defaultRoot(), std::filesystem::path(QUILL_ASSETS_DIR));  // this test binary has no tree beside it
  if (before) ::setenv("QUILL_ASSETS_DIR", saved.c_str(), 1);
}

TEST(FakeWallClock, LocalTimeFollowsOffsetAndAdvances) {
  // Local time runs 180 minutes ahead of UTC, so 23:30 here is 20:30 UTC. One hour later the local
  // date has rolled over to 29 February while UTC reads 21:30 on the 28th, hence the 21 below.
  FakeWallClock clock({2024, 2, 28, 23, 30, 0}, std::chrono::minutes(180));
  EXPECT_EQ(clock.nowLocal(), (LocalDateTime{2024, 2, 28, 23, 30, 0}));
  clock.advance(std::chrono::hours(1));
  EXPECT_EQ(clock.nowLocal(), (LocalDateTime{2024, 2, 29, 0, 30, 0}));  // leap day
  const auto utc = std::chrono::floor<std::chrono::seconds>(clock.nowUtc());
  EXPECT_EQ(std::chrono::hh_mm_ss(utc - std::chrono::floor<std::chrono::days>(utc)).hours().count(), 21);
}

TEST(FakeWallClock, KeepsFractionsOfASecond) {
  FakeWallClock clock({2024, 12, 31, 23, 59, 59});
  const auto start = clock.nowUtc();
  // Each step is 16,666,666 ns after integer division, so 59 steps make 983,333,294 ns, just short
  // of the next second. The 20 ms that follow bring the sum to 1,003,333,294 ns, which crosses
  // into the new year and truncates to 1003 ms.
  for (int i = 0; i < 59; ++i) clock.advance(std::chrono::nanoseconds(1'000'000'000 / 60));
  EXPECT_EQ(clock.nowLocal(), (LocalDateTime{2024, 12, 31, 23, 59, 59}));  // still inside the second
  clock.advance(std::chrono::milliseconds(20));
  EXPECT_EQ(clock.nowLocal(), (LocalDateTime{2025, 1, 1, 0, 0, 0}));
  EXPECT_EQ(std::chrono::duration_cast<std::chrono::milliseconds>(clock.nowUtc() - start).count(), 1003);
}

TEST(OffsetWallClock, StartsAtTheGivenTimeAndRuns) {
  const LocalDateTime start{2021, 3, 14, 9, 26, 53};
  OffsetWallClock clock(start);
  SystemWallClock system;
  const auto local = clock.nowLocal();
  // Within a second or two of the start, however slow the machine.
  const auto asSeconds = [](const LocalDateTime& t) {
    using namespace std::chrono;
    // Counts the fields as if they were UTC. The results are only compared with or subtracted from
    // each other, so the real time zone does not matter.
    return sys_days{year{t.year} / t.month / t.day}.time_since_epoch() + hours{t.hour} + minutes{t.minute} + seconds{t.second};
  };
  EXPECT_GE(asSeconds(local), asSeconds(start));
  EXPECT_LE(asSeconds(local) - asSeconds(start), std::chrono::seconds(2));
  // UTC moves by the same shift as local time.
  const auto shift = std::chrono::duration_cast<std::chrono::seconds>(clock.nowUtc() - system.nowUtc());
  const auto localShift = asSeconds(start) - asSeconds(system.nowLocal());
  EXPECT_LE(std::chrono::abs(shift - localShift), std::chrono::seconds(2));
}

TEST(ParseLocalDateTime, ReadsTheOneFormatAndRealDaysOnly) {
  EXPECT_EQ(parseLocalDateTime("2024-02-29T23:59:07"), (LocalDateTime{2024, 2, 29, 23, 59, 7}));
  EXPECT_EQ(parseLocalDateTime("1970-01-01T00:00:00"), (LocalDateTime{1970, 1, 1, 0, 0, 0}));
  // Apart from the empty string, each entry has one thing wrong, such as 31 April, hour 24, a year
  // before 1970, a space for the T or a trailing Z.
  for (const char* bad : {"2023-02-29T10:00:00", "2024-13-01T10:00:00", "2024-04-31T10:00:00", "2024-01-01T24:00:00",
                          "2024-01-01T10:60:00", "2024-01-01T10:00:60", "1969-12-31T23:59:59", "2024-01-01 10:00:00",
                          "2024-1-01T10:00:00", "2024-01-01T10:00", "2024-01-01T10:00:00Z", "+024-01-01T10:00:00", ""})
    EXPECT_FALSE(parseLocalDateTime(bad)) << bad;
}

TEST(FakeWallClock, SwapsTheProcessClock) {
  FakeWallClock fake({2020, 12, 31, 8, 0, 0});
  WallClock* previous = setWallClock(&fake);
  EXPECT_EQ(wallClock().nowLocal().year, 2020);
  // Put back before fake goes out of scope, since the process-wide clock is held by pointer.
  setWallClock(previous);
  EXPECT_NE(&wallClock(), &fake);
}

TEST(Log, CaptureSeesMessagesAtOrAboveTheMinimum) {
  log::setStderr(false);
  log::Capture capture;
  log::info("themonth {}", 6);
  log::debug("hidden {}", 1);
  log::error("Error deserializing data: {}", "bad header");
  log::setStderr(true);
  EXPECT_TRUE(capture.contains("themonth 6"));
  EXPECT_FALSE(capture.contains("hidden"));
  // Stops the test on a wrong count, because the next line indexes entry 1.
  ASSERT_EQ(capture.entries().size(), 2u);
  EXPECT_EQ(capture.entries()[1].level, log::Level::Error);
}

}  // namespace
}  // namespace quill
