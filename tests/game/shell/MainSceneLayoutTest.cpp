// The main scene's layout: every field the game binds is there, a missing one is named,
// and at the common screen shapes nothing the player needs is cut off or overlaps.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "game/shell/GamePage.h"
#include "game/shell/GameScenes.h"
#include "game/shell/SceneLoader.h"
#include "game/shell/layout/MainSceneLayout.h"
#include "game/shell/scene/BucketListGroup.h"
#include "game/shell/scene/DailyGroup.h"
#include "game/shell/scene/GiftGroup.h"
#include "game/shell/scene/OneTimeRewardsGroups.h"
#include "game/shell/scene/PraiseGroup.h"
#include "game/shell/scene/RateAndShareGroups.h"
#include "game/shell/scene/SceneIndex.h"
#include "game/shell/scene/SettingsGroup.h"
#include "game/shell/scene/SuccessGroup.h"

namespace quill::game {
namespace {

Element* named(Element& root, const std::string& name) {
  if (root.name() == name) return &root;
  for (const auto& child : root.children())
    if (Element* e = named(*child, name)) return e;
  return nullptr;
}

// Every group of the main scene, the shared ones and each panel's own, bound as the page and
// its units bind them at set-up.
void bindEveryGroup(Element& root) {
  scene::SceneIndex index(root);
  scene::Binder binder(index);
  SharedGroups shared;
  shared.bind(binder);
  scene::SettingsPanel settings;
  scene::Success success;
  scene::Daily daily;
  scene::Gift gift;
  scene::Welcome welcome;
  scene::Retention retention;
  scene::RateUs rateUs;
  scene::Share share;
  scene::Bucket bucket;
  scene::Praise praise;
  settings.bind(binder);
  success.bind(binder);
  daily.bind(binder);
  gift.bind(binder);
  welcome.bind(binder);
  retention.bind(binder);
  rateUs.bind(binder);
  share.bind(binder);
  bucket.bind(binder);
  praise.bind(binder);
  binder.check(kMainSceneName);
}

TEST(MainSceneLayout, HoldsEveryFieldTheGameBinds) {
  Engine engine;
  Element* canvas = engine.createRoot("Canvas");
  layout::buildMainScene(canvas);
  EXPECT_NO_THROW(bindEveryGroup(*canvas));
}

TEST(MainSceneLayout, BindingNamesEveryProblemAtOnce) {
  Engine engine;
  Element* canvas = engine.createRoot("Canvas");
  layout::buildMainScene(canvas);
  engine.destroy(named(*canvas, "coinText"));                          // missing
  named(*canvas, "homeTitleText")->setName("startButton");             // held twice
  engine.destroy(named(*canvas, "rateButton")->get<Button>());         // lacks its component
  engine.flushDestroyed();

  try {
    bindEveryGroup(*canvas);
    FAIL() << "binding should fail";
  } catch (const scene::SceneError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("coinText: no element of that name"), std::string::npos) << message;
    EXPECT_NE(message.find("startButton: held by 2 elements"), std::string::npos) << message;
    EXPECT_NE(message.find("rateButton: the element has no Button"), std::string::npos) << message;
  }
}

struct Screen {
  int width, height;
};
constexpr std::array<Screen, 4> kScreens{{{540, 1170}, {720, 1280}, {1080, 2400}, {1536, 2048}}};

struct Box {
  float left, bottom, right, top;
};

class LaidOutScene {
 public:
  explicit LaidOutScene(Screen screen) {
    engine.setScreenSize(static_cast<float>(screen.width), static_cast<float>(screen.height));
    canvas = engine.createRoot("Canvas");
    canvas->add<Canvas>();
    layout::buildMainScene(canvas);
    engine.rebuildLayout();
  }
  Element& operator[](const std::string& name) {
    Element* e = named(*canvas, name);
    if (!e) throw std::runtime_error("no element " + name);
    return *e;
  }
  void show(const std::string& name) {
    for (Element* e = &(*this)[name]; e; e = e->parent()) e->setActive(true);
    engine.rebuildLayout();
  }
  Box box(const std::string& name) {
    const auto corners = (*this)[name].worldCorners();
    Box b{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const auto& c : corners) {
      b.left = std::min(b.left, c.x);
      b.right = std::max(b.right, c.x);
      b.bottom = std::min(b.bottom, c.y);
      b.top = std::max(b.top, c.y);
    }
    return b;
  }
  Engine engine;
  Element* canvas = nullptr;
};

bool overlap(const Box& a, const Box& b) {
  return a.left < b.right - 0.5f && b.left < a.right - 0.5f && a.bottom < b.top - 0.5f && b.bottom < a.top - 0.5f;
}

std::string describe(const Screen& s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

void expectOnScreen(LaidOutScene& scene, const Screen& s, const std::vector<std::string>& names) {
  for (const auto& name : names) {
    const Box b = scene.box(name);
    EXPECT_GE(b.left, -0.5f) << name << " cut on the left at " << describe(s);
    EXPECT_GE(b.bottom, -0.5f) << name << " cut at the bottom at " << describe(s);
    EXPECT_LE(b.right, static_cast<float>(s.width) + 0.5f) << name << " cut on the right at " << describe(s);
    EXPECT_LE(b.top, static_cast<float>(s.height) + 0.5f) << name << " cut at the top at " << describe(s);
  }
}

void expectApart(LaidOutScene& scene, const Screen& s, const std::vector<std::string>& names) {
  for (std::size_t i = 0; i < names.size(); ++i)
    for (std::size_t j = i + 1; j < names.size(); ++j)
      EXPECT_FALSE(overlap(scene.box(names[i]), scene.box(names[j])))
          << names[i] << " overlaps " << names[j] << " at " << describe(s);
}

TEST(MainSceneLayout, TopBarAndHomePageFitEveryScreen) {
  for (const Screen& s : kScreens) {
    LaidOutScene scene(s);
    const std::vector<std::string> bar{"backButton", "settingsButton", "levelText", "shopCoinPanel"};
    const std::vector<std::string> home{"homeLogoImage", "homeTitleText", "startButton", "dailyPuzzleButton"};
    expectOnScreen(scene, s, bar);
    expectApart(scene, s, bar);
    expectOnScreen(scene, s, home);
    expectApart(scene, s, home);
  }
}

TEST(MainSceneLayout, GamePageControlsFitEveryScreen) {
  for (const Screen& s : kScreens) {
    LaidOutScene scene(s);
    scene.show("gamePagePanel");
    scene.show("gamePageWatchVideoButton");
    const std::vector<std::string> controls{"letterWheel",   "selectedLettersPanel", "shuffleButton",
                                            "searchButton",  "arrowButton",          "hintBucketButton",
                                            "gamePageWatchVideoButton"};
    expectOnScreen(scene, s, controls);
    expectOnScreen(scene, s, {"searchButtonPanel", "arrowButtonPanel", "searchLetterFreePanel", "arrowFreePanel"});
    expectApart(scene, s, controls);
  }
}

TEST(MainSceneLayout, PanelCardsFitEveryScreen) {
  const std::vector<std::pair<std::string, std::string>> cards{
      {"settingsPanel", "settingsCard"},          {"giftPanel", "giftCard"},
      {"welcomePanel", "welcomeCard"},            {"retentionGoldPanel", "retentionCard"},
      {"rateUsPanel", "rateUsCard"},              {"whatsappSharePanel", "whatsappShareCard"},
      {"dailyPuzzleUnlockPanel", "dailyPuzzleUnlockCard"}, {"successPanel", "levelSuccessPanelBackImage"},
      {"successPanel", "successSonPanel"},        {"dailyPuzzlePanel", "datesPanel"},
      {"dailyPuzzlePanel", "dailyPuzzlePlayButton"}};
  for (const Screen& s : kScreens) {
    LaidOutScene scene(s);
    for (const auto& [panel, card] : cards) {
      scene.show(panel);
      scene.show(card);
      expectOnScreen(scene, s, {card});
      // Modal cards stay clear of the top bar, whose counter shows what they pay.
      if (panel != "dailyPuzzlePanel") expectApart(scene, s, {card, "topBarPanel"});
    }
  }
}

}  // namespace
}  // namespace quill::game
