// The letter wheel on the real game page: where letters stand, shuffles, and how a
// finger selects, backs up and lifts.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

#include "engine/Log.h"
#include "game/input/LetterWheel.h"
#include "game/motion/UIAnimation.h"
#include "tests/game/shell/FlowHelpers.h"

namespace quill::testing {
namespace {

class Wheel : public ::testing::Test {
 protected:
  void SetUp() override {
    log::setStderr(false);
    content.write(TestContent::list(6, {{5, squareLevel()}, {6, sixWordLevel()}}), {"AB", "CD"});
    game = std::make_unique<Game>(atLevel(content, 5));
    playLevel(*game);
    wheel = game->page().ui.board.letterWheel.get();
  }
  void TearDown() override { log::setStderr(true); }

  std::vector<std::string> selection() const {
    std::vector<std::string> out;
    for (const auto& l : wheel->selectedLetterUIs) out.push_back(l->letter());
    return out;
  }
  std::string strip() { return game->page().ui.board.selectedLetters->selectedLettersText->text(); }

  TestContent content;
  std::unique_ptr<Game> game;
  input::LetterWheel* wheel = nullptr;
};

TEST_F(Wheel, LettersStandAtEqualStepsCounterClockwiseFromStraightUp) {
  wheel->Setup("ABCDE");
  const float r = 430 / 2.0f;  // the size row of five letters
  const std::vector<Vec2> p = wheel->GetLetterPositions(5);
  ASSERT_EQ(p.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    const double a = i * 72.0 * std::numbers::pi / 180.0;
    EXPECT_NEAR(p[i].x, -r * std::sin(a), 1e-3) << i;
    EXPECT_NEAR(p[i].y, r * std::cos(a), 1e-3) << i;
  }
  // Placed letters take exactly those places.
  std::set<std::pair<int, int>> places, taken;
  for (Vec2 v : p) places.insert({int(std::lround(v.x)), int(std::lround(v.y))});
  for (const auto& l : wheel->letterUIs) taken.insert({int(std::lround(l->position().x)), int(std::lround(l->position().y))});
  EXPECT_EQ(places, taken);
  EXPECT_EQ(wheel->element().rectSize(), (Vec2{430, 430}));
}

TEST_F(Wheel, EveryShuffleMovesTheFirstLetter) {
  for (const std::string word : {"AB", "ABCD", "ABCDEFG"}) {
    wheel->Setup(word);
    for (int round = 0; round < 40; ++round) {
      const Vec2 before = wheel->letterUIs[0]->position();
      wheel->Scramble(false);
      EXPECT_GE((wheel->letterUIs[0]->position() - before).length(), 1.0f) << word << " " << round;
    }
  }
  wheel->Setup("A");
  wheel->Scramble(false);
  // One letter keeps its one place (no size row for one letter: the last row's circle).
  EXPECT_NEAR(wheel->letterUIs[0]->position().y, 470 / 2.0f, 1e-3);
}

TEST_F(Wheel, AShuffleWaitsForTheFingerAndForTheShuffleBefore) {
  wheel->Setup("ABCD");
  auto places = [&] {
    std::vector<Vec2> v;
    for (const auto& l : wheel->letterUIs) v.push_back(l->position());
    return v;
  };
  const auto still = places();
  game->press({wheel->letterUIs[0]->element().position().xy()});
  wheel->Scramble();
  game->wait(0.5);
  EXPECT_EQ(places(), still);
  game->release();

  wheel->Scramble();
  EXPECT_TRUE(wheel->isAnimatingLetters);
  game->wait(0.1);
  const auto moving = places();
  wheel->Scramble();  // ignored while the first one runs
  game->wait(0.4);
  EXPECT_FALSE(wheel->isAnimatingLetters);
  EXPECT_NE(places(), still);
  EXPECT_NE(places(), moving);
}

TEST_F(Wheel, DraggingBackOntoTheLetterBeforeUndoesTheLast) {
  const auto a = game->wheelPath("A")[0], b = game->wheelPath("B")[0], c = game->wheelPath("C")[0];
  game->press({a, b});
  EXPECT_EQ(selection(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(strip(), "AB");
  // Back onto A: B leaves the selection and the strip.
  game->engine().input().pointerMove(a.x, a.y);
  game->frame();
  EXPECT_EQ(selection(), std::vector<std::string>{"A"});
  EXPECT_EQ(strip(), "A");
  // With one letter there is nothing to back out of; passing an earlier letter again
  // does not take it twice.
  game->engine().input().pointerMove(b.x, b.y);
  game->frame();
  game->engine().input().pointerMove(c.x, c.y);
  game->frame();
  game->engine().input().pointerMove(a.x, a.y);
  game->frame();
  EXPECT_EQ(selection(), (std::vector<std::string>{"A", "B", "C"}));
  game->engine().input().pointerUp(a.x, a.y);
  game->frame();
  EXPECT_TRUE(wheel->selectedLetterUIs.empty());
  EXPECT_EQ(wheel->state, input::LetterWheel::State::Idle);
}

TEST_F(Wheel, TheLineFollowsTheFingerOnlyAwayFromTheLastLetter) {
  const auto a = game->wheelPath("A")[0];
  auto& line = *wheel->uiLine;
  game->press({a});
  EXPECT_EQ(line.linePoints.size(), 1u);
  const float scale = game->engine().screenSize().y / 2340;
  game->engine().input().pointerMove(a.x + 40 * scale, a.y);  // within the pick-up radius
  game->frame();
  EXPECT_EQ(line.linePoints.size(), 1u);
  const Vec3 centre = wheel->element().position();
  game->engine().input().pointerMove(centre.x, centre.y);  // far from every letter
  game->frame();
  ASSERT_EQ(line.linePoints.size(), 2u);
  EXPECT_NEAR(line.linePoints[1].x, 0, 1e-2);
  game->release();
  EXPECT_TRUE(line.linePoints.empty());
}

TEST_F(Wheel, ASecondFingerDoesNotTakeOverTheSelection) {
  const auto a = game->wheelPath("A")[0], b = game->wheelPath("B")[0], d = game->wheelPath("D")[0];
  game->press({a});
  game->engine().input().pointerDown(d.x, d.y, 1);
  game->frame();
  game->engine().input().pointerUp(d.x, d.y, 1);
  game->frame();
  EXPECT_EQ(selection(), std::vector<std::string>{"A"});
  game->engine().input().pointerMove(b.x, b.y);
  game->frame();
  game->release();
  EXPECT_EQ(game->page().board.FoundWords, std::vector<std::string>{"AB"});
}

TEST_F(Wheel, SetupAlwaysLaysOutAStillIdleWheel) {
  // A finger whose lift never came, and a shuffle cut short.
  game->press(game->wheelPath("AB"));
  wheel->Setup("ABC");
  EXPECT_EQ(wheel->state, input::LetterWheel::State::Idle);
  EXPECT_TRUE(wheel->selectedLetterUIs.empty());
  wheel->Scramble();
  wheel->Setup("ABCDEF");
  EXPECT_FALSE(wheel->isAnimatingLetters);
  std::set<std::pair<int, int>> places;
  for (const auto& l : wheel->letterUIs) {
    places.insert({int(std::lround(l->position().x)), int(std::lround(l->position().y))});
  }
  EXPECT_EQ(places.size(), 6u);
  EXPECT_EQ(wheel->letterUIs.size(), 6u);
  game->frame();
  for (const auto& l : wheel->letterUIs)
    EXPECT_EQ(motion::UIAnimation::GetAnimation(l->element(), motion::UIAnimation::Type::PositionX), nullptr);
  game->wait(0.5);
  for (const auto& l : wheel->letterUIs) EXPECT_NEAR(l->position().length(), 450 / 2.0f, 1e-2);
  // The pool gave its letters back and out again.
  EXPECT_EQ(wheel->letterUIPool->inUse(), 6u);
}

TEST_F(Wheel, APressCutOffEndsTheSelectionWithoutAWord) {
  game->press(game->wheelPath("AB"));
  ASSERT_EQ(selection().size(), 2u);
  Element& container = game->element("letterWheelContainer");
  container.setActive(false);  // the wheel leaves the screen under the finger
  game->frame();
  container.setActive(true);
  EXPECT_EQ(wheel->state, input::LetterWheel::State::Idle);
  EXPECT_TRUE(wheel->selectedLetterUIs.empty());
  game->release();
  game->wait(0.5);
  EXPECT_TRUE(game->page().board.FoundWords.empty());
  EXPECT_EQ(stripAlpha(game->page()), 0);
  game->trace("AB");  // and the next finger draws as ever
  EXPECT_EQ(game->page().board.FoundWords, std::vector<std::string>{"AB"});
}

TEST_F(Wheel, ATouchOnAFinishedLevelSelectsNothingAndFadesTheShuffleBackIn) {
  game->trace("AB");
  game->trace("CD");  // completes the square
  auto& shuffle = *game->page().ui.hints.shuffleButton;
  for (Image* picture : shuffle.element().getAllInChildren<Image>(true)) picture->setAlpha(0);
  shuffle.element().setActive(false);
  game->drag(game->wheelPath("AB"));
  game->wait(0.5);
  // Its pictures come back; a button the level hid stays hidden (the first tutorial level).
  EXPECT_FALSE(shuffle.element().activeSelf());
  for (Image* picture : shuffle.element().getAllInChildren<Image>(true)) EXPECT_EQ(picture->alpha(), 1);
  EXPECT_EQ(game->page().board.FoundWords.size(), 4u);
  EXPECT_EQ(game->player().level, 6);
}

}  // namespace
}  // namespace quill::testing
