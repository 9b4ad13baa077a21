// Playing by keyboard through the real scene: typed letters select the wheel's letters as
// a drag does, Backspace and Enter, Space and the hint digits, and nothing behind a panel.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "game/input/LetterWheel.h"
#include "game/input/TypedLetter.h"
#include "game/play/KeyboardPlay.h"
#include "game/shell/scene/KeysHelpGroup.h"
#include "tests/game/shell/FlowHelpers.h"

namespace quill::testing {
namespace {

class KeyboardPlayFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    log::setStderr(false);
    // Level 1 RAF then FAR (the tutorial), level 4 İNİ over a wheel with İ twice and I.
    content.write(TestContent::list(6, {{4, TestLevel{{"İNİ"}, {"İNİ"}, "İNİI"}}}), {"AK"});
  }
  void TearDown() override { log::setStderr(true); }

  test::GameSessionOptions firstStart() {
    test::GameSessionOptions o;
    o.assetsRoot = content.root();
    return o;
  }

  TestContent content;
};

input::LetterWheel& wheelOf(Game& game) { return *game.page().ui.board.letterWheel; }
std::string stripText(Game& game) { return game.page().ui.board.selectedLetters->selectedLettersText->text(); }
void type(Game& game, std::string_view text) {
  game.engine().input().typeText(text);
  game.frame();
}
void key(Game& game, Key k) {
  game.engine().input().keyDown(k);
  game.frame();
}

TEST(TypedLetter, UpperCaseByTheLanguageAndNothingForWhatIsNoLetter) {
  struct Case {
    char32_t typed;
    const char* language;
    const char* letter;
  };
  const Case cases[] = {
      {U'r', "tr", "R"},  {U'R', "tr", "R"},      {U'i', "tr", "İ"},  {U'ı', "tr", "I"},  {U'İ', "tr", "İ"},
      {U'I', "tr", "I"},  {U'ş', "tr", "Ş"},      {U'ğ', "tr", "Ğ"},  {U'ç', "tr", "Ç"},  {U'ö', "tr", "Ö"},
      {U'ü', "tr", "Ü"},  {U'i', "en", "I"},      {U'w', "en", "W"},  {U'1', "tr", ""},   {U' ', "en", ""},
      {U'\r', "en", ""},  {char32_t(0xD800), "tr", ""}, {char32_t(0x110000), "tr", ""}, {U'?', "en", ""},
      {U'i', "az", "İ"},  // no row: the code is the casing locale
      {U'ß', "de", "ß"},  // its upper case is two letters: the one a wheel holds stays
  };
  for (const Case& c : cases)
    EXPECT_EQ(input::wheelLetterFor(c.typed, c.language), c.letter) << static_cast<std::uint32_t>(c.typed) << " " << c.language;
}

// The tutorial's two words typed fill the board as traced ones do: the strip shows the
// letters while they are typed, Enter judges them as a lifted finger, a wrong order is wrong.
TEST_F(KeyboardPlayFlow, TypedWordsPlayTheFirstLevelAsTracedOnes) {
  std::string afterRaf;
  {
    Game traced(firstStart());
    playLevel(traced);
    traced.trace("RAF");
    traced.wait(3);
    afterRaf = boardText(traced.page());
  }

  Game game(firstStart());
  playLevel(game);
  type(game, "fa");
  key(game, Key::Enter);  // FAR is the second word: wrong while RAF is awaited
  game.wait(1);
  EXPECT_TRUE(game.page().board.FoundWords.empty());
  type(game, "ra");
  EXPECT_EQ(wheelOf(game).GetSelectedWord(), "RA");
  EXPECT_EQ(stripText(game), "RA");
  EXPECT_EQ(wheelOf(game).uiLine->linePoints.size(), 2u);  // the line through the typed letters
  type(game, "f");
  key(game, Key::Enter);
  EXPECT_EQ(game.page().board.FoundWords, std::vector<std::string>{"RAF"});
  EXPECT_EQ(wheelOf(game).state, input::LetterWheel::State::Idle);
  game.wait(3);
  EXPECT_EQ(boardText(game.page()), afterRaf);
  EXPECT_TRUE(game.isShown("arrowPanel"));  // the second lesson, above which the wheel stands
  type(game, "FAR");
  key(game, Key::Enter);
  EXPECT_TRUE(game.waitUntil([&] { return game.player().level == 2; }, 5));
}

TEST_F(KeyboardPlayFlow, BackspaceDropsTheLastLetterAndTheLastOfAllEndsTheSelection) {
  Game game(firstStart());
  playLevel(game);
  type(game, "rf");
  key(game, Key::Backspace);
  EXPECT_EQ(wheelOf(game).GetSelectedWord(), "R");
  EXPECT_EQ(stripText(game), "R");
  type(game, "x");  // no such letter on the wheel: nothing
  type(game, "r");  // R is taken and there is no second R
  EXPECT_EQ(wheelOf(game).GetSelectedWord(), "R");
  key(game, Key::Backspace);
  EXPECT_EQ(wheelOf(game).state, input::LetterWheel::State::Idle);
  EXPECT_TRUE(wheelOf(game).selectedLetterUIs.empty());
  key(game, Key::Backspace);  // nothing left: nothing happens
  key(game, Key::Enter);      // no word: nothing judged
  game.wait(1);
  EXPECT_TRUE(game.page().board.FoundWords.empty());
  EXPECT_LT(stripAlpha(game.page()), 0.01f);  // the strip faded as after a cancelled drag
}

// A repeated letter takes the next free disc; Turkish case makes i İ and ı I.
TEST_F(KeyboardPlayFlow, ARepeatedLetterTakesTheNextDiscInTurkishCase) {
  Game game(atLevel(content, 4));
  playLevel(game);
  type(game, "ini");
  const auto& selected = wheelOf(game).selectedLetterUIs;
  ASSERT_EQ(selected.size(), 3u);
  EXPECT_NE(selected[0].get(), selected[2].get());
  EXPECT_EQ(wheelOf(game).GetSelectedWord(), "İNİ");
  type(game, "ı");
  EXPECT_EQ(wheelOf(game).GetSelectedWord(), "İNİI");
  key(game, Key::Backspace);
  key(game, Key::Enter);
  EXPECT_TRUE(game.waitUntil([&] { return game.player().level == 5; }, 5));
}

TEST_F(KeyboardPlayFlow, SpaceShufflesTheDigitsPressTheHintsAndNothingPlaysBehindAPanel) {
  Game game(atLevel(content, 5));
  playLevel(game);
  auto positions = [&] {
    std::vector<Vec2> out;
    for (const auto& l : wheelOf(game).letterUIs) out.push_back(l->position());
    return out;
  };
  const auto before = positions();
  key(game, Key::Space);
  game.wait(0.5);
  EXPECT_NE(positions(), before);

  const int freeSearch = game.player().free_search;
  type(game, "1");
  game.wait(1.5);
  EXPECT_EQ(game.player().free_search, freeSearch - 1);
  type(game, "2");
  EXPECT_TRUE(game.isShown("arrowCloseButton"));  // the arrow's picker is open
  type(game, "r");  // the picker lies over the wheel
  EXPECT_TRUE(wheelOf(game).selectedLetterUIs.empty());
  game.tap("arrowCloseButton");
  game.wait(1);

  game.tap("settingsButton");
  game.wait(0.5);
  const int freeNow = game.player().free_search;
  const auto still = positions();
  type(game, "r1");
  key(game, Key::Space);
  game.wait(1);
  EXPECT_TRUE(wheelOf(game).selectedLetterUIs.empty());
  EXPECT_EQ(game.player().free_search, freeNow);
  EXPECT_EQ(positions(), still);
}

// The keys help opens over the settings panel with every row filled in the player's
// language; the back key closes it first, then the settings.
TEST_F(KeyboardPlayFlow, TheKeysHelpListsTheKeysOverTheSettingsAndGoesFirstOnBack) {
  Game game(atLevel(content, 5));
  game.wait(1);
  game.tap("settingsButton");
  game.wait(0.5);
  EXPECT_EQ(game.element("keysButtonLabel").get<TextLabel>()->text(), "Klavye");
  game.tap("keysButton");
  game.wait(0.5);
  ASSERT_TRUE(game.isShown("keysHelpPanel"));
  auto text = [&](const std::string& name) { return game.element(name).get<TextLabel>()->text(); };
  for (int i = 0; i < game::scene::KeysHelp::kRows; ++i) {
    EXPECT_FALSE(text("keyText" + std::to_string(i)).empty()) << i;
    EXPECT_FALSE(text("keyInfoText" + std::to_string(i)).empty()) << i;
  }
  EXPECT_EQ(text("keyText3"), "Boşluk");
  game.back();
  game.wait(0.5);
  EXPECT_FALSE(game.isShown("keysHelpPanel"));
  EXPECT_TRUE(game.isShown("settingsPanel"));
  game.tap("keysButton");
  game.wait(0.5);
  game.tap("keysHelpCloseButton");
  game.wait(0.5);
  EXPECT_FALSE(game.isShown("keysHelpPanel"));
  game.back();
  game.wait(0.5);
  EXPECT_FALSE(game.isShown("settingsPanel"));
}

}  // namespace
}  // namespace quill::testing
