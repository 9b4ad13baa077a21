#include <gtest/gtest.h>

#include "game/input/LetterClass.h"
#include "game/shell/GamePage.h"
#include "tests/support/GameSession.h"

namespace quill::testing {
namespace {

TEST(LevelFlow, Debug) {
  GameSession game;
  game.start();
  game.wait(1);
  auto& page = game.page();
  game.trace("RAF");
  std::printf("found %zu\n", page.board.FoundWords.size());
  game.wait(2);
  for (auto& t : page.board.LetterButtons) std::printf("'%s' ", t->LetterLabel->text().c_str());
  std::printf("\n");
  game.trace("FAR");
  std::printf("found %zu\n", page.board.FoundWords.size());
  game.wait(5);
  std::printf("success %d level %d\n", int(game.isShown("successPanel")), game.savedUser(game.savedDatabase()).level);
  game.tap("completeNextButton");
  game.wait(1);
  std::printf("level %d success %d\n", page.st.userlevelno, int(game.isShown("successPanel")));
}

}  // namespace
}  // namespace quill::testing
