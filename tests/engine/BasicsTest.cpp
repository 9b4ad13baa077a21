// The leaf services every layer uses: asset lookup, the injectable wall clock, the log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Assets.h"
#include "engine/Clock.h"
#include "engine/Log.h"

namespace quill {
namespace {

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
  EXPECT_TRUE(store.exists("database/LogoListTR", AssetKind::Text));
  EXPECT_FALSE(store.exists("database/LogoListTR", AssetKind::Picture));
}

TEST_F(AssetStoreTest, MissingAssetErrorNamesThePath) {
  AssetStore store(root_);
  try {
    store.readText("wordlists/tr");
    FAIL() << "expected AssetError";
  } catch (const AssetError& e) {
    EXPECT_NE(std::string(e.what()).find("\"wordlists/tr\""), std::string::npos) << e.what();
  }
  EXPECT_THROW(store.require("city/paris", AssetKind::Picture), AssetError);
}

TEST_F(AssetStoreTest, PathsCannotClimbOutOfTheRoot) {
  AssetStore store(root_ / "database");
  EXPECT_FALSE(store.exists("../notes", AssetKind::Text));
  EXPECT_FALSE(store.exists("/etc/hostname", AssetKind::Text));
  EXPECT_FALSE(store.exists("", AssetKind::Text));
}

TEST(FakeWallClock, LocalTimeFollowsOffsetAndAdvances) {
  FakeWallClock clock({2024, 2, 28, 23, 30, 0}, std::chrono::minutes(180));
  EXPECT_EQ(clock.nowLocal(), (LocalDateTime{2024, 2, 28, 23, 30, 0}));
  clock.advance(std::chrono::hours(1));
  EXPECT_EQ(clock.nowLocal(), (LocalDateTime{2024, 2, 29, 0, 30, 0}));  // leap day
  const auto utc = std::chrono::floor<std::chrono::seconds>(clock.nowUtc());
  EXPECT_EQ(std::chrono::hh_mm_ss(utc - std::chrono::floor<std::chrono::days>(utc)).hours().count(), 21);
}

TEST(FakeWallClock, SwapsTheProcessClock) {
  FakeWallClock fake({2020, 12, 31, 8, 0, 0});
  WallClock* previous = setWallClock(&fake);
  EXPECT_EQ(wallClock().nowLocal().year, 2020);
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
  ASSERT_EQ(capture.entries().size(), 2u);
  EXPECT_EQ(capture.entries()[1].level, log::Level::Error);
}

}  // namespace
}  // namespace quill
