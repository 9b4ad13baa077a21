// Odd saves, played through the real scene: every odd value a save that decodes can hold
// (dates never set or not dates, languages without content, levels below 1, amounts at
// the 32-bit limits, rows out of range) starts the game, shows a level that can be
// played to its end, and leaves a save the next start reads; and a save that cannot be
// written keeps the player's progress for the run and says so once.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/Log.h"
#include "engine/ui/TextLabel.h"
#include "game/save/PosixFileSystem.h"
#include "game/save/SaveManager.h"
#include "game/shell/RunStatus.h"
#include "game/text/Localizable.h"
#include "tests/game/shell/FlowHelpers.h"

namespace quill::testing {
namespace {

const std::vector<std::string> kDictionary = {"RAF", "FAR", "KAT", "TAK", "AK", "KA", "AB", "CD", "FA"};

class OddSaves : public ::testing::Test {
 protected:
  void SetUp() override {
    log::setStderr(false);
    content.write(TestContent::list(20), kDictionary);
  }
  void TearDown() override { log::setStderr(true); }

  test::GameSessionOptions saveAt(int level, std::function<void(save::Database&)> change) {
    test::GameSessionOptions o = atLevel(content, level);
    o.prepareSave = std::move(change);
    return o;
  }
  std::string fatal(Game& game) {
    const auto* run = game.engine().findService<game::RunStatus>();
    return run ? run->fatal : std::string();
  }
  std::string levelText(Game& game) { return game.element("levelText").get<TextLabel>()->text(); }

  TestContent content;
};

struct OddValue {
  const char* what;
  std::function<void(save::Database&)> change;
  int plays = 5;  // the level shown and played (the save holds 5 unless `change` says otherwise)
  std::function<void(const save::Database& after)> keeps = {};
  bool calendar = false;  // the calendar is opened first (it reads the stored days)
};

save::User& turkish(save::Database& db) { return db.userTable.at(0); }

const OddValue kOddValues[] = {
    {"no rewarded-video day (null)", [](auto& db) { db.lastRewardedWatchedDate = std::nullopt; }},
    {"no rewarded-video day (empty)", [](auto& db) { db.lastRewardedWatchedDate = ""; }},
    {"a rewarded-video day that is no date", [](auto& db) { db.lastRewardedWatchedDate = "31.02.2027"; }},
    {"a rewarded-video day in the future", [](auto& db) { db.lastRewardedWatchedDate = "2099-01-01"; }},
    {"no last visit (null)", [](auto& db) { db.lastPlayedDate = std::nullopt; }},
    {"no last visit (empty)", [](auto& db) { db.lastPlayedDate = ""; }},
    {"a last visit that is no date", [](auto& db) { db.lastPlayedDate = "yesterday"; }},
    {"a last visit in the future", [](auto& db) { db.lastPlayedDate = "2099-12-31"; }},
    {"every date never set, as the other serializer writes it",
     [](auto& db) {
       db.lastPlayedDate = std::nullopt;
       db.lastRewardedWatchedDate = std::nullopt;
       db.strFeature3 = std::nullopt;
       db.strFeature4 = std::nullopt;
     }},
    {"language \"TR\"", [](auto& db) { db.userLanguage = "TR"; }, 5,
     [](const auto& after) { EXPECT_EQ(save::textOrEmpty(after.userLanguage), "TR"); }},
    {"language \"\"", [](auto& db) { db.userLanguage = ""; }},
    {"no language (null)", [](auto& db) { db.userLanguage = std::nullopt; }},
    {"language \"xx\"", [](auto& db) { db.userLanguage = "xx"; }},
    {"language \"de\", in the table but without content", [](auto& db) { db.userLanguage = "de"; }, 5,
     [](const auto& after) { EXPECT_EQ(save::textOrEmpty(after.userLanguage), "de") << "kept for the player to choose"; }},
    {"level 0", [](auto& db) { turkish(db).level = 0; }, 1},
    {"level -7", [](auto& db) { turkish(db).level = -7; }, 1},
    {"the lowest level there is", [](auto& db) { turkish(db).level = INT_MIN; }, 1},
    {"coins at the 32-bit limit", [](auto& db) { turkish(db).coin = INT_MAX; }},
    {"coins a little below the 32-bit limit, and level 10's 50 coins",
     [](auto& db) {
       turkish(db).coin = INT_MAX - 20;
       turkish(db).level = 10;
     },
     10, [](const auto& after) { EXPECT_EQ(after.userTable.at(0).coin, INT_MAX) << "held at the limit, not wrapped"; }},
    {"coins at the lowest 32-bit value", [](auto& db) { turkish(db).coin = INT_MIN; }},
    {"free hints below zero",
     [](auto& db) {
       turkish(db).free_search = -4;
       turkish(db).free_arrow = INT_MIN;
     }},
    {"a user table of three rows", [](auto& db) { db.userTable.resize(3); }},
    {"an empty user table", [](auto& db) { db.userTable.clear(); }, 1},
    {"a row without a language", [](auto& db) { turkish(db).language = std::nullopt; }},
    {"calendar days out of range",
     [](auto& db) {
       turkish(db).level = 9;
       for (auto [day, month] : {std::pair{0, 3}, {40, 3}, {-1, 0}, {5, 13}, {6, -2}, {INT_MAX, INT_MIN}})
         db.dailyPuzzleTable.push_back({day, month, std::string("tr")});
     },
     9, {}, true},
    {"a saved level with tiles and words that are not on its board",
     [](auto& db) {
       db.saveLevelTable.push_back({{-1, 999, INT_MAX, 2, 2}, {"ZZZ", "", "AB"}, {"QQ", ""}, 5, std::string("tr")});
     }},
    {"saved daily puzzles out of range",
     [](auto& db) {
       turkish(db).level = 9;
       db.saveDailyTable.push_back({{1}, {"AB"}, {}, 0, std::string("tr")});
       db.saveDailyTable.push_back({{1}, {"AB"}, {}, 99, std::string("tr")});
     },
     9, {}, true},
    {"event texts that are not events",
     [](auto& db) {
       db.strFeature3 = "garbage";
       db.strFeature4 = "xxx";
     }},
    {"switches with other values",
     [](auto& db) {
       db.sound = 7;
       db.music = -1;
       db.notification = INT_MAX;
     }},
    {"a rewarded-video count below zero", [](auto& db) { db.watchedRewardedCount = -5; }},
};

TEST_F(OddSaves, EveryOddValueOfASaveThatDecodesStartsAndPlays) {
  for (const OddValue& odd : kOddValues) {
    SCOPED_TRACE(odd.what);
    log::Capture capture;
    // A row that stops the game is a failure of that row; the others still run.
    try {
      Game game(saveAt(5, odd.change));
      if (!fatal(game).empty()) {
        ADD_FAILURE() << "the start stopped: " << fatal(game);
        continue;
      }
      game.wait(0.5);
      if (odd.calendar) {
        // The calendar reads the stored days.
        game.tap("dailyPuzzleButton");
        game.waitUntilShown("dailyPuzzlePanel", 3);
        game.back();
        game.waitUntilShown("homePagePanel", 3);
      }
      playLevel(game);
      if (!game.page().board.wordsLocated || !game.page().board.templogo) {
        ADD_FAILURE() << "no level opened";
        continue;
      }
      EXPECT_EQ(levelText(game), "SEVİYE " + std::to_string(odd.plays));
      solve(game);
      game.waitUntilShown("levelSuccessPanel", 5);
      const save::Database after = game.saved();
      EXPECT_EQ(after.userTable.at(0).level, odd.plays + 1);
      EXPECT_EQ(after.userTable.size(), 39u);
      if (odd.keeps) odd.keeps(after);
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    }
    EXPECT_FALSE(capture.contains("exception")) << "an exception reached the engine";
  }
}

// A file of the other serializer keeps dates it never set as null: a first-level player
// goes straight into the level, which plays, and the back key leads home.
TEST_F(OddSaves, DatesTheOtherSerializerNeverSetLeaveTheFirstLevelPlayable) {
  log::Capture capture;
  Game game(saveAt(1, [](save::Database& db) {
    db.lastPlayedDate = std::nullopt;
    db.lastRewardedWatchedDate = std::nullopt;
  }));
  ASSERT_TRUE(game.waitUntil([&] { return game.page().board.wordsLocated; }));
  EXPECT_TRUE(game.isShown("gamePagePanel"));
  EXPECT_FALSE(game.page().board.LetterButtons.empty());
  game.wait(3);
  game.back();
  game.waitUntilShown("homePagePanel", 3);
  EXPECT_FALSE(capture.contains("exception"));
}

// The rewarded-video day never set: every Play tap opens the level.
TEST_F(OddSaves, EveryPlayTapOpensALevelWithoutARewardedVideoDay) {
  for (const char* date : {"", "null"}) {
    SCOPED_TRACE(date);
    log::Capture capture;
    Game game(saveAt(5, [date](save::Database& db) {
      db.lastRewardedWatchedDate = std::string(date) == "null" ? save::Text() : save::Text(date);
    }));
    for (int i = 0; i < 2; ++i) {
      game.wait(0.6);
      game.tap("startButton");
      ASSERT_TRUE(game.waitUntil([&] { return game.page().board.wordsLocated; }, 3)) << "tap " << i + 1;
      game.wait(1);
      game.back();
      game.waitUntilShown("homePagePanel", 3);
    }
    EXPECT_FALSE(capture.contains("exception"));
  }
}

// Unknown language codes play Turkish and say so in the log; the start never stops.
TEST_F(OddSaves, ALanguageWithoutContentPlaysTurkish) {
  for (const char* code : {"TR", "", "xx", "de"}) {
    SCOPED_TRACE(code);
    log::Capture capture;
    Game game(saveAt(5, [code](save::Database& db) { db.userLanguage = code; }));
    ASSERT_EQ(fatal(game), "");
    game.waitUntilShown("homePagePanel", 3);
    EXPECT_EQ(levelText(game), "SEVİYE 5");
    EXPECT_EQ(game.element("startButton").getInChildren<TextLabel>()->text(), text::Localizable::getString("start", "tr"));
    EXPECT_TRUE(capture.contains("plays Turkish")) << code;
  }
}

// A save file the start cannot read (and no copy to stand in): a new game starts, the
// old file is kept under another name, and the player reads why on the first page.
TEST_F(OddSaves, ASaveTheStartCannotReadIsKeptAndThePlayerIsTold) {
  SharedSaveDirectory dir;
  {
    std::ofstream(dir.path() / "Users_v1.dat") << "not a save at all";
  }
  test::GameSessionOptions o;
  o.saveDirectory = dir.path();
  o.assetsRoot = content.root();
  log::Capture capture;
  Game game(o);
  game.wait(1);
  EXPECT_TRUE(game.isShown("gamePagePanel")) << "a first start: straight into level 1";
  EXPECT_EQ(game.element("warningText").get<TextLabel>()->text(), text::Localizable::getString("savekeptaside", "tr"));
  int kept = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    kept += e.path().filename().string().starts_with("Users_v1.dat.unreadable-");
  EXPECT_EQ(kept, 1);
}

// Save files that stay there but cannot be written (no permission here; not a full
// device): the player finishes level 11, is told once, plays on from level 12 and
// keeps every coin and level; once the files can be written again, the next change
// writes all of it.
namespace unwritable {
std::atomic<bool> deny{false};
const save::PosixCalls& real = save::PosixCalls::system();
const save::PosixCalls calls{
    [](const char* path, int flags, mode_t mode) {
      const std::string p(path);
      if (deny && (flags & (O_WRONLY | O_RDWR)) && (p.ends_with("Users_v1.dat") || p.ends_with("Temp.dat"))) {
        errno = EACCES;
        return -1;
      }
      return real.open(path, flags, mode);
    },
    real.read, real.write, real.fsync, real.close, real.fstat, real.lstat, real.rename, real.unlink,
};
}  // namespace unwritable

TEST_F(OddSaves, ASaveThatCannotBeWrittenKeepsTheProgressAndTellsThePlayerOnce) {
  save::PosixFileSystem files(unwritable::calls);
  test::GameSessionOptions o = atLevel(content, 11);
  o.fileSystem = &files;
  log::Capture capture;
  Game game(o);
  const std::string told = std::string(text::Localizable::getString("cannotsave", "tr"));
  auto warning = [&] { return game.element("warningText").get<TextLabel>()->text(); };
  unwritable::deny = true;
  playLevel(game);
  ASSERT_TRUE(game.page().board.templogo);
  solve(game);
  game.waitUntilShown("levelSuccessPanel", 5);
  EXPECT_EQ(warning(), told);
  EXPECT_EQ(game.page()._savemanager->getUserLevel("tr"), 12) << "the level is kept for the run";
  EXPECT_EQ(turkishPlayer(game.saved()).level, 11) << "nothing reached the disk";
  game.element("warningText").get<TextLabel>()->setText("");
  game.wait(2.5);
  game.tap("completeNextButton");
  ASSERT_TRUE(game.waitUntil([&] { return game.page().board.wordsLocated; }));
  game.wait(1);
  EXPECT_EQ(levelText(game), "SEVİYE 12");
  solve(game);
  game.waitUntilShown("levelSuccessPanel", 5);
  EXPECT_EQ(warning(), "") << "told once";
  EXPECT_EQ(game.page()._savemanager->getUserLevel("tr"), 13);

  unwritable::deny = false;
  game.wait(2.5);
  game.tap("completeNextButton");
  ASSERT_TRUE(game.waitUntil([&] { return game.page().board.wordsLocated; }));
  game.wait(1);
  solve(game);
  game.waitUntilShown("levelSuccessPanel", 5);
  EXPECT_EQ(turkishPlayer(game.saved()).level, 14) << "the next change wrote everything kept meanwhile";
  EXPECT_TRUE(capture.contains("progress could not be saved"));
}

}  // namespace
}  // namespace quill::testing
