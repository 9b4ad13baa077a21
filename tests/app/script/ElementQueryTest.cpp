// Finding elements by name or path, what counts as shown, and which label a text
// expectation reads.
#include "app/script/ElementQuery.h"

#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"
#include "tests/app/script/TestScene.h"

namespace quill::script {
namespace {

using testing::TestGame;

TEST(ElementQuery, FindsByNameOrPathExactlyOnce) {
  TestGame game;
  struct Case {
    const char* name;
    const char* path;   // of the one match, or empty
    const char* error;  // else the error's text
  };
  const Case cases[] = {
      {"openButton", "Canvas/openButton", ""},
      {"settingsPanel", "Canvas/settingsPanel", ""},  // inactive, still found
      {"closeButton", "Canvas/settingsPanel/closeButton", ""},
      {"Canvas", "Canvas", ""},
      {"Canvas/settingsPanel/closeButton/label", "Canvas/settingsPanel/closeButton/label", ""},
      {"badgeText", "Canvas/badge/badgeText", ""},  // the run-time copy does not count
      {"Canvas/badge(Clone)/badgeText", "Canvas/badge(Clone)/badgeText", ""},  // but a path reaches it
      {"label", "", "\"label\" names 2 elements: Canvas/settingsPanel/closeButton/label, Canvas/openButton/label"},
      {"text", "", "\"text\" names 3 elements"},
      {"startButton", "", "no element named \"startButton\""},
      {"Canvas/nowhere", "", "no element at the path \"Canvas/nowhere\""},
      {"openButton/label", "", "no element at the path"},  // paths start at a root
  };
  for (const Case& c : cases) {
    const Lookup found = findElement(game.engine, c.name);
    if (*c.path) {
      ASSERT_NE(found.element, nullptr) << c.name << ": " << found.error;
      EXPECT_EQ(elementPath(*found.element), c.path);
    } else {
      EXPECT_EQ(found.element, nullptr) << c.name;
      EXPECT_NE(found.error.find(c.error), std::string::npos) << c.name << "\n  got: " << found.error;
    }
  }
}

TEST(ElementQuery, ElementsWaitingForDestructionAreGone) {
  TestGame game;
  game.engine.destroy(findElement(game.engine, "statusLabel").element);
  EXPECT_EQ(findElement(game.engine, "statusLabel").matches, 0u);
}

TEST(ElementQuery, ShownNeedsActivityAlphaAndScale) {
  TestGame game;
  game.engine.tick(1.0f / 60);
  auto state = [&](const char* name) { return visibility(*findElement(game.engine, name).element); };
  struct Case {
    const char* name;
    bool shown;
    const char* why;
  };
  auto* group = findElement(game.engine, "fadedPanel").element->canvasGroup();
  const std::vector<Case> cases = {
      {"openButton", true, ""},
      {"settingsPanel", false, "Canvas/settingsPanel is inactive"},
      {"closeButton", false, "Canvas/settingsPanel is inactive"},  // the switched-off ancestor is named
      {"fadedPanel", false, "its canvas-group alpha is 0.000"},
      {"fadedChild", false, "its canvas-group alpha is 0.000"},
      {"squashed", false, "Canvas/squashed is scaled to zero"},
  };
  for (const Case& c : cases) {
    const Visibility v = state(c.name);
    EXPECT_EQ(v.shown, c.shown) << c.name;
    EXPECT_EQ(v.why, c.why) << c.name;
  }
  group->setAlpha(0.0009f);
  EXPECT_FALSE(state("fadedChild").shown);
  group->setAlpha(0.002f);
  EXPECT_TRUE(state("fadedChild").shown);
  group->setEnabled(false);  // a disabled group does not fade
  group->setAlpha(0);
  EXPECT_TRUE(state("fadedChild").shown);
  Element* close = findElement(game.engine, "closeButton").element;
  game.engine.destroy(close);
  EXPECT_EQ(visibility(*close).why, "Canvas/settingsPanel/closeButton is being destroyed");
}

TEST(ElementQuery, TextComesFromTheFirstLabelThatWouldShow) {
  TestGame game;
  auto text = [&](const char* name) {
    const TextLabel* label = labelOf(*findElement(game.engine, name).element);
    return label ? label->plainText() : std::string("(none)");
  };
  EXPECT_EQ(text("statusLabel"), "Ready");           // its own label
  EXPECT_EQ(text("openButton"), "Open");             // a child's
  EXPECT_EQ(text("settingsPanel"), "Settings");      // depth first, tags stripped, the panel closed
  EXPECT_EQ(text("squashed"), "(none)");
  findElement(game.engine, "Canvas/settingsPanel/title").element->setActive(false);
  EXPECT_EQ(text("settingsPanel"), "Close");         // a switched-off label is skipped
}

}  // namespace
}  // namespace quill::script
