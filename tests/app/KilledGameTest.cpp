// The game killed for real (SIGKILL to the quillmere process) while a reward's panel is up
// or its coins are still to fly, then started again on the same data directory: the reward
// is there, once.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "game/save/FirstStart.h"
#include "game/save/PosixFileSystem.h"
#include "game/save/SaveFile.h"
#include "tests/support/Process.h"
#include "tests/support/TestContent.h"

namespace quill::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class KilledGame : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("quillmere_killed_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    content.write(TestContent::list(30, {{29, dailyLevel()}, {30, dailyLevel()}}), {"AK", "KA"});
  }
  void TearDown() override { fs::remove_all(dir); }

  void saveAt(int level, const std::function<void(save::Database&)>& prepare = {}) {
    save::Database db = save::makeFirstStartDatabase({2027, 1, 2, 9, 0, 0});
    for (auto& row : db.userTable)
      if (row.language && *row.language == "tr") {
        row.level = level;
        row.coin = 100;
      }
    if (prepare) prepare(db);
    save::PosixFileSystem posix;
    save::SaveFile((posix), (dir / "data").string()).save(db);
  }

  fs::path script(const std::string& name, const std::string& text) {
    const fs::path file = dir / (name + ".play");
    std::ofstream(file) << text;
    return file;
  }

  std::vector<std::string> quillmere(const fs::path& play, const std::string& now) {
    return {QUILLMERE_BINARY, "--script", play.string(), "--data-dir", (dir / "data").string(), "--now", now};
  }
  test::Environment env() const { return {{"QUILL_ASSETS_DIR=" + content.root().string()}, {}}; }

  // Plays `text` until it reaches its checkpoint "kill", then kills the process outright.
  void playUntilKilled(const std::string& text) {
    const fs::path play = script("to-the-kill", text + "checkpoint kill\nwait 86400\n");
    test::Child child(quillmere(play, "2027-01-02T12:00:00"), env());
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!fs::exists(dir / "kill.dat") && child.running() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(5ms);
    ASSERT_TRUE(fs::exists(dir / "kill.dat")) << child.err();
    ASSERT_TRUE(child.running()) << "the game ended by itself";
    child.signal(SIGKILL);
    EXPECT_EQ(child.wait(10s), -1);
  }

  // Starts the game again later that day and checks what the player holds.
  void startAgainExpecting(int level, int coins) {
    const fs::path play =
        script("again", "wait-until homePagePanel shown 8\nexpect-level " + std::to_string(level) + "\nexpect-coins " +
                            std::to_string(coins) + "\nwait 3\nexpect-coins " + std::to_string(coins) + "\n");
    const test::Finished run = test::runProcess(quillmere(play, "2027-01-02T18:00:00"), env(), 60s);
    EXPECT_EQ(run.status, 0) << run.out << run.err;
  }

  TestContent content;
  fs::path dir;
};

const std::string kToTheBoard = "wait-until homePagePanel shown 8\nwait 0.6\ntap startButton\nwait-until gamePagePanel shown 5\nwait 1.5\n";

// Level 13's Next, and the app killed on the welcome panel: the 500 coins are there.
TEST_F(KilledGame, OnTheWelcomePanel) {
  saveAt(13);
  ASSERT_NO_FATAL_FAILURE(playUntilKilled(kToTheBoard + "trace RAF\ntrace FAR\nwait-until completeNextButton shown 10\n" +
                                          "wait 1\ntap completeNextButton\nwait-until welcomePanel shown 3\n"));
  startAgainExpecting(14, 600);
}

// Level 10's last word, and the app killed half a second later: the bucket's two coins and
// the coin bar's 50 are there, though neither flew yet.
TEST_F(KilledGame, HalfASecondAfterALevelsLastWord) {
  saveAt(10, [](save::Database& db) {
    db.bucketactive = true;
    db.saveLevelTable.push_back(save::SaveLevel{{}, {}, {"AK", "KA"}, 10, std::string("tr")});
  });
  ASSERT_NO_FATAL_FAILURE(playUntilKilled(kToTheBoard + "trace RAF\ntrace FAR\nwait 0.5\n"));
  startAgainExpecting(11, 152);
}

// The second solved day of January: the app killed a second after the puzzle's last word.
TEST_F(KilledGame, ASecondAfterADaysLastWord) {
  saveAt(20, [](save::Database& db) { db.dailyPuzzleTable.push_back({1, 1, std::string("tr")}); });
  std::string play = "wait-until homePagePanel shown 8\nwait 0.6\ntap dailyPuzzleButton\nwait 0.3\ntap dailyPuzzlePlayButton\nwait-until gamePagePanel shown 5\nwait 1.5\n";
  for (const std::string& word : dailyLevel().words) play += "trace " + word + "\n";
  ASSERT_NO_FATAL_FAILURE(playUntilKilled(play + "wait 1\n"));
  startAgainExpecting(20, 125);
}

}  // namespace
}  // namespace quill::testing
