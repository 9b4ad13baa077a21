// Every reward flow killed at every save and at a spread of frames from the action that
// earns the reward to its panel's close, then started again: coins, free hints, the level
// and the calendar's days must be what the play-through's ledger says, paid exactly once.
//
// The game saves into memory here: the device as it stands at any moment is what a process
// killed at that moment leaves behind (MemoryFileSystem keeps no buffers), so a kill is a
// copy of the files, and a restart is a new game on that copy.
#include <gtest/gtest.h>

#include <map>

#include "engine/Log.h"
#include "game/progress/SurpriseGift.h"
#include "game/save/MemoryFileSystem.h"
#include "sdk/desktop/DesktopSharing.h"
#include "tests/game/scripts/playthrough/Ledger.h"
#include "tests/game/shell/FlowHelpers.h"

namespace quill::testing {
namespace {

constexpr const char* kDir = "/quill-sweep";

// The game's file layer over memory; `afterCopy` runs each time a copy of the save is
// written whole (the save is two copies, so a kill between them is a state of its own).
class Device final : public save::FileSystem {
 public:
  save::MemoryFileSystem memory;
  std::function<void()> afterCopy;

  std::unique_ptr<save::WritableFile> openForWrite(const std::string& path) override {
    struct File final : save::WritableFile {
      std::unique_ptr<save::WritableFile> inner;
      Device* device;
      void write(std::span<const std::uint8_t> bytes) override { inner->write(bytes); }
      void sync() override { inner->sync(); }
      void close() override {
        inner->close();
        if (device->afterCopy) device->afterCopy();
      }
    };
    auto file = std::make_unique<File>();
    file->inner = memory.openForWrite(path);
    file->device = this;
    return file;
  }
  std::vector<std::uint8_t> readAll(const std::string& path, std::size_t maxBytes) override {
    return memory.readAll(path, maxBytes);
  }
  bool exists(const std::string& path) override { return memory.exists(path); }
  void rename(const std::string& from, const std::string& to) override { memory.rename(from, to); }
  void remove(const std::string& path) override { memory.remove(path); }
};

// Where a process could have been killed: what the device held, and whether the action that
// earns the reward had been taken by then.
struct Kill {
  std::string when;
  save::MemoryFileSystem::Files files;
  bool afterTheEarning = false;
};

class Recorder {
 public:
  Recorder(Device& device, Game*& game) : device_(device), game_(game) {
    device.afterCopy = [this] { keep("a copy of a save written"); };
  }
  ~Recorder() { device_.afterCopy = nullptr; }

  void keep(const std::string& why) {
    const long frame = game_ ? static_cast<long>(game_->session.play.frames()) : 0;
    kills.push_back({why + " at frame " + std::to_string(frame), device_.memory.files(), earned});
  }
  // Plays on, keeping a kill point every tenth of a second.
  void wait(double seconds) {
    for (int f = 1; f <= static_cast<int>(seconds * 60); ++f) {
      game_->frame();
      if (f % 6 == 0) keep("a frame");
    }
  }
  bool waitUntil(const std::function<bool()>& done, double timeout) {
    for (int f = 0; f <= static_cast<int>(timeout * 60); ++f) {
      if (done()) return true;
      game_->frame();
      if (f % 6 == 0) keep("a frame");
    }
    return false;
  }

  std::vector<Kill> kills;
  bool earned = false;

 private:
  Device& device_;
  Game*& game_;
};

// What the ledger and the save are compared on.
struct Held {
  int level = 0, coins = 0, freeSearch = 0, freeArrow = 0;
  bool bucketActive = false;
  std::vector<std::pair<int, int>> days;  // (day, month), in table order
  bool operator==(const Held&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Held& h) {
  out << "level " << h.level << ", " << h.coins << " coins, " << h.freeSearch << " free searches, " << h.freeArrow
      << " free arrows, bucket " << (h.bucketActive ? "on" : "off") << ", days";
  for (const auto& [d, m] : h.days) out << " " << d << "/" << m;
  return out;
}

Held heldBy(const save::Database& db) {
  const save::User& p = turkishPlayer(db);
  Held h{p.level, p.coin, p.free_search, p.free_arrow, db.bucketactive, {}};
  for (const auto& row : db.dailyPuzzleTable)
    if (save::textOrEmpty(row.language) == "tr") h.days.emplace_back(row.day, row.month);
  return h;
}

Held heldBy(const playthrough::PlayerState& s) {
  Held h{s.level, s.coins, s.freeSearch, s.freeArrow, s.bucketActive, {}};
  for (const auto& row : s.days) h.days.emplace_back(row.day, row.month);
  return h;
}

Held fromLedger(const std::string& script) {
  const auto ledger = playthrough::keepLedger({{"sweep.play", script}});
  if (ledger.checkpoints.empty()) throw std::runtime_error("the sweep's ledger has no checkpoint");
  return heldBy(ledger.checkpoints.back().expected);
}

struct Flow {
  const char* name;
  int level;
  LocalDateTime start, restartAt;
  std::string lastPlayed;
  std::function<void(save::Database&)> prepare;
  bool shares = false;                    // a share target is installed
  bool fromTheStart = true;               // kill points from the start on (else from just before the earning)
  std::function<void(Game&)> toTheEarning;
  std::function<void(Game&)> earn;        // the action that earns the reward
  std::function<void(Game&, Recorder&)> toTheClose;
  std::function<bool(const save::Database&)> earnedIn;  // the earning's own mark in a save
  // The ledger's script before and after the earning; `game` has just earned it.
  std::function<std::string(Game&)> ledgerBefore, ledgerAfter;
};

std::vector<std::string> wordsOf(Game& game) { return game.page().board.templogo->words; }

void traceAllButTheLast(Game& game) {
  const auto words = wordsOf(game);
  for (std::size_t i = 0; i + 1 < words.size(); ++i) game.trace(words[i]);
  game.wait(0.5);  // their progress is saved
}
void traceTheLast(Game& game) { game.trace(wordsOf(game).back()); }

void nextThroughTheClaim(Game& game, Recorder& r) {
  ASSERT_TRUE(r.waitUntil([&] { return game.isShown("completeNextButton") || game.isShown("claimButtonPanel"); }, 8));
  if (game.isShown("claimButtonPanel")) {
    r.wait(3.5);
    game.tap("claimCollectButton");
    r.wait(2.0);  // its coins land
  }
  ASSERT_TRUE(r.waitUntil([&] { return game.isShown("completeNextButton"); }, 4));
  r.wait(1.0);
  game.tap("completeNextButton");
}

std::string startFrom(const std::string& date, const std::string& player) {
  return "#= run fresh " + date + "T12:00:00\n#= player " + player + "\n";
}
const std::string kAgain = "#= quit\n#= run 2027-02-10T18:00:00\n";

class RewardCrashSweep : public ::testing::Test {
 protected:
  void SetUp() override {
    log::setStderr(getenv("SWEEP_LOG") != nullptr);
    content.write(TestContent::list(30, {{4, plainLevel(2)}, {29, dailyLevel()}, {30, dailyLevel()}}), {"AK", "KA"});
  }
  void TearDown() override { log::setStderr(true); }

  test::GameSessionOptions options(const Flow& flow, Device& device, bool prepared) {
    test::GameSessionOptions o = atLevel(content, flow.level, 100);
    o.fresh = !prepared;
    o.start = prepared ? flow.start : flow.restartAt;
    o.lastPlayedDate = flow.lastPlayed;
    o.prepareSave = flow.prepare;
    o.saveDirectory = kDir;
    o.fileSystem = &device;
    return o;
  }

  void sweep(const Flow& flow);

  TestContent content;
};

void RewardCrashSweep::sweep(const Flow& flow) {
  // The flow played once, keeping every kill point.
  Device device;
  Game* game = nullptr;
  Recorder record(device, game);
  std::unique_ptr<sdk::DesktopSharing> sharing;
  auto share = [&](Game& g) {
    if (!flow.shares) return;
    sharing = std::make_unique<sdk::DesktopSharing>(g.engine(), true, "https://share.example/?text=");
    g.engine().service<services::ServiceLinks>().share = sharing.get();
    g.engine().setUrlOpener([](std::string_view) {});
  };
  Held before, after;
  {
    Game first(options(flow, device, true));
    game = &first;
    share(first);
    ASSERT_NO_FATAL_FAILURE(flow.toTheEarning(first));
    if (!flow.fromTheStart) record.kills.clear();
    record.keep("just before the earning");
    flow.earn(first);
    record.earned = true;
    record.keep("right after the earning");
    if (flow.ledgerBefore) before = fromLedger(flow.ledgerBefore(first));
    after = fromLedger(flow.ledgerAfter(first));
    ASSERT_NO_FATAL_FAILURE(flow.toTheClose(first, record));
    record.keep("the panel closed");
    EXPECT_EQ(heldBy(first.saved()), after) << "the flow played through";
    first.engine().service<services::ServiceLinks>().share = nullptr;
    sharing.reset();
    game = nullptr;
  }  // one game at a time

  RecordProperty("kill points", static_cast<int>(record.kills.size()));
  // Each kill point started again; a device state met before gives the same start.
  std::map<save::MemoryFileSystem::Files, std::pair<bool, Held>> started;
  for (const Kill& kill : record.kills) {
    SCOPED_TRACE(std::string(flow.name) + ", killed " + kill.when);
    auto known = started.find(kill.files);
    if (known == started.end()) {
      Device again;
      again.memory.files() = kill.files;
      Game restarted(options(flow, again, false));
      const save::Database db = restarted.saved();
      const bool earned = flow.earnedIn(db);
      const Held held = heldBy(db);
      // Playing on pays nothing more: the first page, then the next level.
      restarted.wait(2.0);
      if (restarted.isShown("homePagePanel")) {
        restarted.wait(0.6);
        restarted.tap("startButton");
        restarted.wait(1.5);
      }
      EXPECT_EQ(heldBy(restarted.saved()), held) << "playing on after the restart";
      known = started.emplace(kill.files, std::make_pair(earned, held)).first;
    }
    const auto& [earned, held] = known->second;
    if (kill.afterTheEarning) {
      EXPECT_TRUE(earned) << "the earning is lost";
    }
    EXPECT_EQ(held, earned ? after : before);
  }
  RecordProperty("device states started again", static_cast<int>(started.size()));
}

TEST_F(RewardCrashSweep, TheCoinBarAndTheBucketOfLevelTen) {
  sweep({"the coin bar and the bucket of level 10", 10, {2027, 2, 10, 12, 0, 0}, {2027, 2, 10, 18, 0, 0}, "2027-02-10",
         [](save::Database& db) {
           db.bucketactive = true;
           db.saveLevelTable.push_back(save::SaveLevel{{}, {}, {"AK", "KA"}, 10, std::string("tr")});
         },
         false, true,
         [](Game& g) {
           playLevel(g);
           traceAllButTheLast(g);
         },
         traceTheLast, nextThroughTheClaim, [](const save::Database& db) { return turkishPlayer(db).level == 11; },
         [](Game&) { return startFrom("2027-02-10", "level 10 coins 100 bucket-on") + "#= extra AK KA\n" + kAgain + "checkpoint c\n"; },
         [](Game&) {
           return startFrom("2027-02-10", "level 10 coins 100 bucket-on") + "#= extra AK KA\n#= complete\n" + kAgain +
                  "checkpoint c\n";
         }});
}

TEST_F(RewardCrashSweep, TheWelcomeGiftAfterLevelThirteen) {
  sweep({"the welcome gift", 13, {2027, 2, 10, 12, 0, 0}, {2027, 2, 10, 18, 0, 0}, "2027-02-10", {}, false, true,
         [](Game& g) {
           playLevel(g);
           traceAllButTheLast(g);
         },
         traceTheLast,
         [](Game& g, Recorder& r) {
           ASSERT_NO_FATAL_FAILURE(nextThroughTheClaim(g, r));
           ASSERT_TRUE(r.waitUntil([&] { return g.isShown("welcomePanel"); }, 2));
           r.wait(0.5);
           g.tap("welcomeCollectButton");
           ASSERT_TRUE(r.waitUntil([&] { return g.page().board.wordsLocated; }, 5));
         },
         [](const save::Database& db) { return turkishPlayer(db).level == 14; },
         [](Game&) { return startFrom("2027-02-10", "level 13 coins 100") + kAgain + "checkpoint c\n"; },
         [](Game&) { return startFrom("2027-02-10", "level 13 coins 100") + "#= complete\n" + kAgain + "checkpoint c\n"; }});
}

TEST_F(RewardCrashSweep, TheSurpriseGiftAfterLevelSeven) {
  sweep({"the surprise gift", 7, {2027, 2, 10, 12, 0, 0}, {2027, 2, 10, 18, 0, 0}, "2027-02-10", {}, false, true,
         [](Game& g) {
           playLevel(g);
           traceAllButTheLast(g);
         },
         traceTheLast,
         [](Game& g, Recorder& r) {
           ASSERT_NO_FATAL_FAILURE(nextThroughTheClaim(g, r));
           ASSERT_TRUE(r.waitUntil([&] { return g.isShown("giftPanel"); }, 2));
           g.tap("gift2Button");
           r.wait(1.6);
           g.tap("giftCollectButton");
           ASSERT_TRUE(r.waitUntil([&] { return g.page().board.wordsLocated; }, 5));
         },
         [](const save::Database& db) { return turkishPlayer(db).level == 8; },
         [](Game&) { return startFrom("2027-02-10", "level 7 coins 100") + kAgain + "checkpoint c\n"; },
         [](Game& g) {
           // The prize the level's end drew, as the panel will show it.
           const progress::Gift prize = g.page().surpriseGift().prize();
           return startFrom("2027-02-10", "level 7 coins 100") + "#= complete\n#= gift " + prize.type + " " +
                  std::to_string(prize.amount) + "\n" + kAgain + "checkpoint c\n";
         }});
}

TEST_F(RewardCrashSweep, TheShareAfterLevelTwentyFive) {
  sweep({"the share", 25, {2027, 2, 10, 12, 0, 0}, {2027, 2, 10, 18, 0, 0}, "2027-02-10", {}, true, false,
         [](Game& g) {
           playLevel(g);
           solve(g);
           ASSERT_TRUE(g.waitUntil([&] { return g.isShown("claimButtonPanel"); }, 8));
           g.wait(3.5);
           g.tap("claimCollectButton");
           g.waitUntilShown("completeNextButton", 4);
           g.wait(1.0);
           g.tap("completeNextButton");
           g.waitUntilShown("whatsappSharePanel", 2);
           g.tap("whatsappShareButton");
         },
         [](Game& g) {  // the player leaves for the share target
           g.engine().input().applicationFocus(false);
           g.engine().input().applicationPause(true);
           g.frame();
         },
         [](Game& g, Recorder& r) {
           r.wait(2.0);  // away
           g.engine().input().applicationPause(false);
           g.engine().input().applicationFocus(true);
           r.wait(0.5);
           g.tap("whatsappShareNextButton");
           ASSERT_TRUE(r.waitUntil([&] { return g.page().board.wordsLocated; }, 5));
         },
         [](const save::Database& db) { return turkishPlayer(db).coin > 100; },
         [](Game&) { return startFrom("2027-02-10", "level 25 coins 100") + "#= complete\n#= claim\n" + kAgain + "checkpoint c\n"; },
         [](Game&) {
           return startFrom("2027-02-10", "level 25 coins 100") + "#= complete\n#= claim\n#= share\n" + kAgain +
                  "checkpoint c\n";
         }});
}

TEST_F(RewardCrashSweep, TheSecondSolvedDayOfJanuary) {
  sweep({"the daily milestone", 20, {2027, 1, 2, 12, 0, 0}, {2027, 1, 2, 18, 0, 0}, "2027-01-02",
         [](save::Database& db) { db.dailyPuzzleTable.push_back({1, 1, std::string("tr")}); }, false, true,
         [](Game& g) {
           g.wait(0.6);
           g.tap("dailyPuzzleButton");
           g.wait(0.3);
           g.tap("dailyPuzzlePlayButton");
           ASSERT_TRUE(g.waitUntil([&] { return g.page().board.wordsLocated; }));
           g.wait(1);
           traceAllButTheLast(g);
         },
         traceTheLast,
         [](Game& g, Recorder& r) {
           ASSERT_TRUE(r.waitUntil([&] { return g.isShown("dailyTebriklerPanel"); }, 6));
           r.wait(0.6);
           g.tap("dailyCollectCoinButton");
           ASSERT_TRUE(r.waitUntil([&] { return !g.isShown("dailyTebriklerPanel"); }, 4));
         },
         [](const save::Database& db) {
           return std::any_of(db.dailyPuzzleTable.begin(), db.dailyPuzzleTable.end(),
                              [](const save::DailyPuzzle& d) { return d.day == 2 && d.month == 1; });
         },
         [](Game&) {
           return startFrom("2027-01-02", "level 20 coins 100 solved 1/1") + "#= calendar\n#= daily 2\n#= quit\n" +
                  "#= run 2027-01-02T18:00:00\ncheckpoint c\n";
         },
         [](Game&) {
           return startFrom("2027-01-02", "level 20 coins 100 solved 1/1") + "#= calendar\n#= daily 2\n#= complete\n" +
                  "#= quit\n#= run 2027-01-02T18:00:00\ncheckpoint c\n";
         }});
}

// The start is what earns the return reward: a start killed before its save starts again
// and earns it then, so every kill point ends with the reward paid, once.
TEST_F(RewardCrashSweep, TheReturnRewardAfterTwoDaysAway) {
  sweep({"the return reward", 5, {2027, 2, 12, 12, 0, 0}, {2027, 2, 12, 18, 0, 0}, "2027-02-10", {}, false, true,
         [](Game&) {},
         [](Game&) {},
         [](Game& g, Recorder& r) {
           r.wait(0.5);
           g.tap("retentionCollectButton");
           ASSERT_TRUE(r.waitUntil([&] { return g.isShown("homePagePanel"); }, 4));
         },
         [](const save::Database&) { return true; }, {},
         [](Game&) {
           return startFrom("2027-02-10", "level 5 coins 100") + "#= quit\n#= run 2027-02-12T12:00:00\n#= quit\n" +
                  "#= run 2027-02-12T18:00:00\ncheckpoint c\n";
         }});
}

}  // namespace
}  // namespace quill::testing
