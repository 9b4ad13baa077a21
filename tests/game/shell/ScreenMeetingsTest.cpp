// Where two flows meet: every state a player can be in (rows) met by everything that can
// happen there (columns), each cell the state that must follow, played through the real
// scene. The state is read from the scene, and the screen's own model must agree with it.
#include <gtest/gtest.h>

#include <map>

#include "engine/Log.h"
#include "game/shell/Screen.h"
#include "sdk/desktop/DesktopSharing.h"
#include "tests/game/shell/FlowHelpers.h"

namespace quill::testing {
namespace {

using game::shell::Layer;

const std::vector<std::string> kDictionary = {"AK", "KA", "AŞ", "ŞA"};

// What the player sees: the page, then every panel or overlay up, in a fixed order.
std::string seen(Game& game) {
  if (game.session.play.gameQuit()) return "quit";
  auto& page = game.page();
  std::string out = game.isShown("homePagePanel")     ? "home"
                    : game.isShown("dailyPuzzlePanel") ? "calendar"
                    : game.isShown("gamePagePanel")    ? "level " + std::to_string(page.st.userlevelno)
                                                       : "none";
  const bool overlay = game.isShown("arrowPanel");
  const std::pair<const char*, bool> layers[] = {
      {"lesson", overlay && (game.isShown("arrowSwipePanel") || game.isShown("arrowHintPanel"))},
      {"bucket intro", overlay && game.isShown("arrowBucketPanel")},
      {"picker", overlay && !page.board.ArrowLetterButtons.empty()},
      {"bucket list", game.isShown("kovaPanel")},
      {"meaning", game.isShown("meaningPanel")},
      {"level complete", game.isShown("successPanel")},
      {"gift", game.isShown("giftPanel")},
      {"welcome", game.isShown("welcomePanel")},
      {"rate us", game.isShown("rateUsPanel")},
      {"share", game.isShown("whatsappSharePanel")},
      {"daily unlock", game.isShown("dailyPuzzleUnlockPanel")},
      {"daily reward", game.isShown("dailyTebriklerPanel")},
      {"return reward", game.isShown("retentionGoldPanel")},
      {"settings", game.isShown("settingsPanel")},
      {"keys help", game.isShown("keysHelpPanel")},
  };
  for (const auto& [name, up] : layers)
    if (up) out += std::string(" | ") + name;
  return out;
}

// The screen's model says what the scene shows, and nothing of a closed layer is left over.
void expectConsistent(Game& game, const std::string& where) {
  if (game.session.play.gameQuit()) return;
  auto& page = game.page();
  const auto& screen = page.screen();
  static const std::map<Layer, std::string> kNames = {
      {Layer::Lesson, "lesson"},       {Layer::BucketIntro, "bucket intro"}, {Layer::Picker, "picker"},
      {Layer::BucketList, "bucket list"}, {Layer::LevelComplete, "level complete"}, {Layer::Gift, "gift"},
      {Layer::Welcome, "welcome"},     {Layer::RateUs, "rate us"},         {Layer::Share, "share"},
      {Layer::DailyUnlock, "daily unlock"}, {Layer::DailyReward, "daily reward"}, {Layer::Retention, "return reward"},
      {Layer::Settings, "settings"},   {Layer::Meaning, "meaning"},        {Layer::KeysHelp, "keys help"}};
  const std::string view = seen(game);
  for (const auto& [layer, name] : kNames)
    EXPECT_EQ(screen.isUp(layer), view.find("| " + name) != std::string::npos) << where << ": " << name << " in "
                                                                              << screen.describe() << " / " << view;
  const std::string pageSeen = view.substr(0, view.find(' '));
  EXPECT_EQ(pageSeen == "level" ? "level" : pageSeen, game::shell::pageName(screen.page())) << where;
  const bool overlayLayer = screen.isUp(Layer::Lesson) || screen.isUp(Layer::BucketIntro) || screen.isUp(Layer::Picker);
  EXPECT_EQ(game.isShown("arrowPanel"), overlayLayer) << where;
  EXPECT_EQ(page.board.ArrowLetterButtons.empty(), !screen.isUp(Layer::Picker)) << where;
  // The side buttons are back in their panel once nothing lifted them.
  if (!screen.isUp(Layer::Lesson) && !screen.isUp(Layer::BucketIntro) && !screen.isUp(Layer::BucketList)) {
    for (const auto* button : {&page.ui.hints.searchButton, &page.ui.hints.arrowButton, &page.ui.hints.hintBucketButton}) {
      EXPECT_EQ((*button)->element().parent(), page.ui.hints.hintPanel.get()) << where;
    }
  }
}

// --- what happens (the columns) ---

void tapIfShown(Game& game, std::string_view name) {
  if (game.isShown(name)) game.tap(name);
}

void levelCompletes(Game& game) {
  if (!game.isShown("gamePagePanel") || !game.page().board.templogo) return;
  const std::vector<std::string> words = game.page().board.templogo->words;
  for (const std::string& w : words) {
    try {
      game.trace(w);
    } catch (const script::ScriptFailure&) {
      return;  // nothing to trace on from here
    }
  }
}

// To the other language.
void languageSwitch(Game& game) {
  const bool english = game.page().st.user_language == "en";
  if (!game.isShown("settingsPanel")) tapIfShown(game, "settingsButton");
  tapIfShown(game, english ? "languageTrButton" : "languageEnButton");
}

void lastWordByAHint(Game& game) {
  for (int i = 0; i < 12 && game.isShown("searchButton") && !game.page().board.completed; ++i) {
    game.tap("searchButton");
    game.wait(0.2);
  }
}

struct Column {
  const char* name;
  void (*act)(Game&);
};

const Column kColumns[] = {
    {"a level completes", levelCompletes},
    {"back key", [](Game& g) { g.back(); }},
    {"back button", [](Game& g) { tapIfShown(g, "backButton"); }},
    {"background and return", [](Game& g) { g.session.play.background(30); }},
    {"language switch", languageSwitch},
    {"Next", [](Game& g) { tapIfShown(g, "completeNextButton"); }},
    {"a hint tap", [](Game& g) { tapIfShown(g, "searchButton"); }},
    {"the last word by a hint", lastWordByAHint},
};

// --- what is up (the rows) ---

class ScreenMeetings : public ::testing::Test {
 protected:
  void SetUp() override {
    log::setStderr(false);
    std::vector<std::pair<int, TestLevel>> special = {{4, plainLevel(2)}, {26, dailyLevel()}};
    content.write(TestContent::list(26, special), kDictionary);
    content.write(TestContent::list(26, special), kDictionary, "en");
  }
  void TearDown() override { log::setStderr(true); }

  test::GameSessionOptions player(int level, std::function<void(save::Database&)> prepare = {}) {
    test::GameSessionOptions o = atLevel(content, level, 1000);
    o.start = {2027, 1, 1, 12, 0, 0};  // the day of the test list's daily puzzle
    o.lastPlayedDate = "2026-12-31";
    o.prepareSave = std::move(prepare);
    return o;
  }
  TestContent content;
};

void bucketOn(save::Database& db) { db.bucketactive = true; }

void toTheLevelCompletePanel(Game& game) {
  playLevel(game);
  solve(game);
  toCompleteNext(game);
}

void throughNext(Game& game) {
  ASSERT_NO_FATAL_FAILURE(toTheLevelCompletePanel(game));
  game.tap("completeNextButton");
  game.wait(0.5);
}

struct Row {
  const char* name;
  int level;
  std::function<void(save::Database&)> prepare;
  std::function<void(Game&)> bringUp;
  const char* seenThere;
  const char* after[std::size(kColumns)];  // by column, in the order above
  bool shippedEnglish = false;  // the shipped English lists (the meaning book), not the test's
};

// A player of the shipped English lists at `level`.
test::GameSessionOptions shippedEnglish(int level) {
  test::GameSessionOptions o;
  o.fresh = false;
  o.start = {2027, 1, 1, 12, 0, 0};
  o.lastPlayedDate = "2026-12-31";
  o.prepareSave = [level](save::Database& db) {
    db.userLanguage = "en";
    for (auto& row : db.userTable)
      if (save::textOrEmpty(row.language) == "en") row.level = level;
  };
  return o;
}

std::vector<Row> rows() {
  const char* L3 = "level 3 | lesson";
  const char* L4 = "level 4";
  return {
      {"the tutorial's step", 3, {}, [](Game& g) { playLevel(g); }, L3,
       {L3, "home", "home", L3, "home | settings", L3, "level 3", "level 3 | level complete"}},
      {"the bucket's introduction", 4, {},
       [](Game& g) {
         playLevel(g);
         g.trace("AK");
         g.wait(1.5);
       },
       "level 4 | bucket intro",
       {"level 4 | bucket intro", "home", "home", "level 4 | bucket intro", "home | settings", "level 4 | bucket intro",
        "level 4 | bucket intro", "level 4 | bucket intro"}},
      {"the arrow picker", 4, bucketOn,
       [](Game& g) {
         playLevel(g);
         g.tap("arrowButton");
         g.wait(0.4);
       },
       "level 4 | picker",
       {"level 4 | picker", "home", "home", "level 4 | picker", "home | settings", "level 4 | picker", "level 4 | picker",
        "level 4 | picker"}},
      {"the bucket list", 4,
       [](save::Database& db) {
         db.bucketactive = true;
         db.saveLevelTable.push_back(save::SaveLevel{{}, {}, {"AK"}, 4, std::string("tr")});
       },
       [](Game& g) {
         playLevel(g);
         g.tap("hintBucketButton");
       },
       "level 4 | bucket list",
       {"level 4 | bucket list", L4, L4, "level 4 | bucket list", "level 4 | bucket list", "level 4 | bucket list",
        "level 4 | bucket list", "level 4 | bucket list"}},
      {"settings", 4, {},
       [](Game& g) {
         playLevel(g);
         g.tap("settingsButton");
       },
       "level 4 | settings",
       {"level 4 | settings", L4, L4, "level 4 | settings", "home | settings", "level 4 | settings", "level 4 | settings",
        "level 4 | settings"}},
      {"the seconds after the last word", 4, {},
       [](Game& g) {
         playLevel(g);
         solve(g);
         g.wait(0.3);
       },
       L4,
       {"level 4 | level complete", "level 4 | level complete", "level 4 | level complete", "level 4 | level complete",
        "home | settings", "level 4 | level complete", "level 4 | level complete", "level 4 | level complete"}},
      {"the level-complete panel", 4, {}, toTheLevelCompletePanel, "level 4 | level complete",
       {"level 4 | level complete", "level 4 | level complete", "level 4 | level complete", "level 4 | level complete",
        "home | settings", "level 5", "level 4 | level complete", "level 4 | level complete"}},
      {"a word's meaning", 12, {},
       [](Game& g) {
         playLevel(g);  // RED, READ, DEAR, DARE
         g.trace("READ");
         g.wait(1.2);
         const auto& cells = g.page().board.wordsIds.find("READ")->second;
         g.tapAt(g.page().board.LetterButtons[static_cast<std::size_t>(cells.front())]->element());
       },
       "level 12 | meaning",  // the first touch anywhere closes it, and does nothing else
       {"level 12", "level 12", "level 12", "level 12 | meaning", "home | settings", "level 12 | meaning", "level 12",
        "level 12"},
       true},
      {"the keys help", 4, {},
       [](Game& g) {
         playLevel(g);
         g.tap("settingsButton");
         g.tap("keysButton");
       },
       "level 4 | settings | keys help",
       {"level 4 | settings | keys help", "level 4 | settings", "level 4 | settings", "level 4 | settings | keys help",
        "level 4 | settings | keys help", "level 4 | settings | keys help", "level 4 | settings | keys help",
        "level 4 | settings | keys help"}},
      {"the gift", 7, {}, throughNext, "level 7 | gift", {}},
      {"the welcome gift", 13, {}, throughNext, "level 13 | welcome", {}},
      {"rate us", 16, {}, throughNext, "level 16 | rate us", {}},
      {"the share", 25, {}, throughNext, "level 25 | share", {}},
      {"the daily unlock", 8, {}, throughNext, "level 8 | daily unlock", {}},
      {"the calendar", 9, {},
       [](Game& g) {
         g.wait(0.6);
         g.tap("dailyPuzzleButton");
         g.wait(0.3);
       },
       "calendar", {"calendar", "home", "home", "calendar", "calendar", "calendar", "calendar", "calendar"}},
      {"the daily reward", 9, {},
       [](Game& g) {
         g.wait(0.6);
         g.tap("dailyPuzzleButton");
         g.wait(0.3);
         g.tap("dailyPuzzlePlayButton");
         ASSERT_TRUE(g.waitUntil([&] { return g.page().board.wordsLocated; }));
         g.wait(1);
         solve(g);
         ASSERT_TRUE(g.waitUntil([&] { return g.isShown("dailyTebriklerPanel"); }, 6));
         g.wait(0.6);
       },
       "calendar | daily reward",
       {"calendar | daily reward", "home", "home", "calendar | daily reward", "calendar | daily reward",
        "calendar | daily reward", "calendar | daily reward", "calendar | daily reward"}},
      {"the end of the content", 27, {},
       [](Game& g) {
         g.wait(0.6);
         g.tap("startButton");
         g.waitUntilShown("successSonPanel", 3);
       },
       "level 27 | level complete", {}},
      {"the return reward", 5, [](save::Database& db) { db.lastPlayedDate = "2026-12-29"; }, [](Game&) {},
       "none | return reward", {}},
      {"the warning banner", 4, bucketOn,
       [](Game& g) {
         playLevel(g);
         g.trace("KA");
         g.wait(1.2);
         g.trace("KA");  // in the bucket already: the banner comes down
         g.wait(0.3);
       },
       L4,
       {"level 4 | level complete", "home", "home", L4, "home | settings", L4, L4, "level 4 | level complete"}},
  };
}

TEST_F(ScreenMeetings, EveryStateMetByEverythingThatCanHappenThere) {
  for (const Row& row : rows()) {
    for (std::size_t c = 0; c < std::size(kColumns); ++c) {
      const Column& column = kColumns[c];
      const std::string where = std::string(row.name) + " × " + column.name;
      SCOPED_TRACE(where);
      Game game(row.shippedEnglish ? shippedEnglish(row.level) : player(row.level, row.prepare));
      sdk::DesktopSharing sharing(game.engine(), true, "https://share.example/?text=");
      game.engine().service<services::ServiceLinks>().share = &sharing;
      game.engine().setUrlOpener([](std::string_view) {});
      row.bringUp(game);
      ASSERT_EQ(seen(game), row.seenThere) << "the row's state";
      expectConsistent(game, where + " (before)");
      column.act(game);
      if (!game.session.play.gameQuit()) game.wait(4.5);  // a late panel would show by now
      // A panel that only its own buttons leave stays as it is, whatever happens.
      const std::string expected = row.after[c] ? row.after[c] : row.seenThere;
      EXPECT_EQ(seen(game), expected);
      expectConsistent(game, where);
      game.engine().service<services::ServiceLinks>().share = nullptr;
    }
  }
}

}  // namespace
}  // namespace quill::testing
