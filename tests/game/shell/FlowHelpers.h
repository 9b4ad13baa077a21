#pragma once
// What the flow tests share: starting a session at a level, reading the board as the
// player sees it.
#include <gtest/gtest.h>

#include <string>

#include "game/input/LetterClass.h"
#include "game/input/SelectedLetters.h"
#include "game/save/Records.h"
#include "game/shell/GamePage.h"
#include "tests/support/GameSession.h"
#include "tests/support/TestContent.h"

namespace quill::testing {

inline GameSessionOptions atLevel(const TestContent& content, int level, int coins = 200) {
  GameSessionOptions o;
  o.assetsRoot = content.root();
  o.prepareSave = [level, coins](save::Database& db) {
    for (save::User& u : db.userTable)
      if (save::textOrEmpty(u.language) == "tr") {
        u.level = level;
        u.coin = coins;
      }
  };
  return o;
}

// From the home page (or level 1's direct start) onto a built, grown board.
inline void playLevel(GameSession& game) {
  if (game.isShown("homePagePanel")) {
    game.wait(0.6);  // the start button grows in
    game.tap("startButton");
  }
  ASSERT_TRUE(game.waitUntil([&] { return game.page().board.wordsLocated; }));
  game.wait(1.0);  // tiles and wheel grow in
}

// The board as text, rows joined by '|': a shown letter, '.' for an empty cell, ' ' for
// no cell.
inline std::string boardText(game::GamePage& page) {
  const auto& board = page.board;
  if (!board.templogo) return {};
  std::string out;
  const int columns = board.templogo->column;
  for (std::size_t i = 0; i < board.LetterButtons.size(); ++i) {
    if (i > 0 && i % static_cast<std::size_t>(columns) == 0) out += '|';
    const input::LetterClass* tile = board.LetterButtons[i].get();
    if (board.o_lettersToType[i] == "0") out += ' ';
    else if (tile && tile->shown()) out += tile->LetterLabel->text();
    else out += '.';
  }
  return out;
}

// The solved look: the solved background, the letter in white.
inline bool looksSolved(const input::LetterClass& tile) {
  return tile.LetterRight->alpha() == 1 && tile.LetterNormal->alpha() == 0 && tile.LetterLabel->color() == Color::white() &&
         tile.shown();
}

inline float stripAlpha(game::GamePage& page) {
  return page.ui.board.selectedLetters->container->get<CanvasGroup>()->alpha();
}

inline const save::SaveLevel* savedRow(const save::Database&& db, int level) = delete;  // would dangle
inline const save::SaveLevel* savedRow(const save::Database& db, int level) {
  for (const save::SaveLevel& row : db.saveLevelTable)
    if (row.level == level && save::textOrEmpty(row.language) == "tr") return &row;
  return nullptr;
}

inline bool hasSavedRow(const save::Database& db, int level) { return savedRow(db, level) != nullptr; }

}  // namespace quill::testing
