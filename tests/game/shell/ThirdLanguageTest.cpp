// A third language added the way the registry says a language is added: a row, its string
// table and its content files (here the test's own), and nothing else. The settings panel
// offers it, the game speaks it and plays its levels through the real scene.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Log.h"
#include "game/shell/GamePage.h"
#include "game/text/Languages.h"
#include "tests/game/shell/FlowHelpers.h"

namespace quill::testing {
namespace {

struct Box {
  float left, right, bottom;
};
Box boxOf(const Element& e) {
  const auto corners = e.worldCorners();
  Box b{corners[0].x, corners[0].x, corners[0].y};
  for (const auto& c : corners) {
    b.left = std::min(b.left, c.x);
    b.right = std::max(b.right, c.x);
    b.bottom = std::min(b.bottom, c.y);
  }
  return b;
}

// German for the test: a few words of its own, English for the rest, its months and weekdays
// from its locale; registered while the test runs.
struct German {
  German() {
    text::Languages::add({.code = "de",
                          .name = "Deutsch",
                          .strings = text::StringTable::owning({
                              {"start", "LOS"},
                              {"level", "STUFE"},
                              {"settings", "EINSTELLUNGEN"},
                              {"swipe", "Zieh mit den Buchstaben das Wort <color=#ec8bf5>{word}</color>."},
                              {"swipe2", "Sehr gut. Jetzt das Wort <color=#ec8bf5>{word}</color>"},
                          }),
                          .fallback = "en",
                          .casingLocale = "de",
                          .levelList = "database/LogoListDE",
                          .dictionary = "wordlists/de",
                          .easyLevelList = "",
                          .namesLocale = "de",
                          .tutorialWords = {"OHR", "ROH"},
                          .alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZÄÖÜ"});
    content.write(TestContent::list(5), {"RAF", "FAR", "KAT", "TAK"});
    content.write({{{"OHR", "00O", "00H"}, {"OHR", "ROH"}, "HOR"}, {{"TÜR", "00O", "00T"}, {"TÜR", "ROT"}, "RTÜO"}},
                  {"OHR", "ROH", "TÜR", "ROT"}, "de");
  }
  ~German() { text::Languages::remove("de"); }
  TestContent content;
};

TEST(ThirdLanguage, ARowItsTableAndItsContentAreAllItTakes) {
  log::setStderr(false);
  German german;
  test::GameSessionOptions o = atLevel(german.content, 5);
  Game game(o);
  game.waitUntilShown("homePagePanel", 6);

  // The settings panel offers the three languages in the registry's order, in one row
  // within the card.
  game.tap("settingsButton");
  const Box card = boxOf(game.element("settingsCard"));
  float lastRight = card.left;
  for (const char* name : {"languageTrButton", "languageEnButton", "languageDeButton"}) {
    SCOPED_TRACE(name);
    const Box box = boxOf(game.element(name));
    EXPECT_GT(box.left, lastRight);  // side by side, none over another, within the card
    EXPECT_LT(box.right, card.right);
    EXPECT_FLOAT_EQ(box.bottom, boxOf(game.element("languageTrButton")).bottom);
    lastRight = box.right;
  }
  EXPECT_EQ(game.text("languageDeButton"), "Deutsch");

  // Chosen: its texts, its own progress, its months.
  game.tap("languageDeButton");
  EXPECT_EQ(game.saved().userLanguage, "de");
  EXPECT_EQ(game.text("settingsText"), "EINSTELLUNGEN");
  game.tap("closeSetButton");
  EXPECT_EQ(game.text("startButton"), "LOS");
  EXPECT_EQ(game.text("levelText"), "STUFE 1");
  EXPECT_EQ(game.text("dailyPuzzleButton"), "DAILY PUZZLE");  // what it lacks reads English

  // Its first level: the lesson names its words, and they are found on its board.
  playLevel(game);
  EXPECT_EQ(game.text("arrowPanelSwipeText"), "Zieh mit den Buchstaben das Wort <color=#ec8bf5>OHR</color>.");
  game.trace("OHR");
  game.wait(1.1);
  EXPECT_EQ(game.text("arrowPanelSwipeText"), "Sehr gut. Jetzt das Wort <color=#ec8bf5>ROH</color>");
  game.trace("ROH");
  game.waitUntilShown("completeNextButton", 8);
  EXPECT_EQ(turkishPlayer(game.saved()).level, 5);  // Turkish keeps its own
  const auto& rows = game.saved().userTable;
  const auto de = std::find_if(rows.begin(), rows.end(), [](const save::User& u) { return save::textOrEmpty(u.language) == "de"; });
  ASSERT_NE(de, rows.end());
  EXPECT_EQ(de->level, 2);
  game.wait(0.6);
  game.tap("completeNextButton");
  playLevel(game);
  EXPECT_EQ(game.text("levelText"), "STUFE 2");
  EXPECT_EQ(game.page().board.templogo->words.list(), (std::vector<std::string>{"TÜR", "ROT"}));
  log::setStderr(true);
}

}  // namespace
}  // namespace quill::testing
