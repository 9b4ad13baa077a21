/*
 * Answers a script's questions about the running game and lists the element names a script may
 * use. The names are gathered once, in the constructor, by building both scenes' layouts in a
 * throwaway engine. The wheel, coin and level queries read the live game on each call and return a
 * reason instead of a value when what they need is not there.
 */
#include "app/GameProbe.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/ui/TextLabel.h"
#include "game/progress/DailyCalendar.h"
#include "game/save/SaveManager.h"
#include "game/shell/GamePage.h"
#include "game/shell/layout/MainSceneLayout.h"
#include "sdk/desktop/HouseAdOverlay.h"

namespace quill::app {

namespace {

void collectNames(const Element& e, std::vector<std::string>& out) {
  out.push_back(e.name());
  for (const auto& child : e.children()) collectNames(*child, out);
}

// Searches depth first, the element itself included, and returns the first match. Inactive
// elements are found too, so callers check activity themselves.
const Element* findNamed(const Element& e, std::string_view name) {
  if (e.name() == name) return &e;
  for (const auto& child : e.children())
    if (const Element* found = findNamed(*child, name)) return found;
  return nullptr;
}

}  // namespace

std::vector<std::string> gameElementNames() {
  std::vector<std::string> names;
  // Remembers the caller's engine, so that work on the scratch one does not leave another engine
  // current.
  Engine* previous = Engine::current();
  {
    Engine scratch;
    Element* canvas = scratch.createRoot("Canvas");
    game::layout::buildMainScene(canvas);
    collectNames(*canvas, names);
    Element* splash = scratch.createRoot("SplashCanvas");
    game::layout::buildSplashScene(splash);
    collectNames(*splash, names);
  }
  // Comes after the block, when scratch has already been destroyed.
  if (previous) previous->makeCurrent();
  for (const char* extra : {"SplashScreen", "Sound", "Settings", "WatchVideo", "Applovin", "CrashlyticsInit"})
    names.emplace_back(extra);
  // The house adverts' screens, drawn above the game when the ad SDK shows one.
  for (const std::string& name : sdk::HouseAdOverlay::elementNames()) names.push_back(name);
  // The calendar's day cells, named when the calendar is built.
  for (int day = 1; day <= progress::kMaxDays; ++day) names.push_back(progress::dayCellName(day));
  // unique removes only neighbouring duplicates, so the sort must come first.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

// The probe keeps a reference, so the engine must outlive it.
GameProbe::GameProbe(Engine& engine) : engine_(engine), names_(gameElementNames()) {}

script::ProbeResult<std::vector<Vec2>> GameProbe::wheelPath(std::string_view word) {
  using Result = script::ProbeResult<std::vector<Vec2>>;
  const Element* wheel = nullptr;
  // Returning false ends the walk. It must end at the first hit, since a further root would
  // overwrite wheel with null.
  engine_.forEachRoot([&](Element& root) {
    wheel = findNamed(root, "letterWheel");
    return wheel == nullptr;
  });
  if (!wheel || !wheel->activeInHierarchy()) return Result::none("the letter wheel is not on screen");
  // The wheel's letters are its active children that carry a letter label.
  std::vector<script::WheelLetter> letters;
  for (const auto& child : wheel->children()) {
    if (!child->activeInHierarchy()) continue;
    const Element* text = findNamed(*child, "letterText");
    const TextLabel* label = text ? text->get<TextLabel>() : nullptr;
    // Children without a letter label, or with an empty one, are not letters and are passed over.
    if (!label || label->text().empty()) continue;
    letters.push_back({label->text(), child->position().xy()});
  }
  if (letters.empty()) return Result::none("the wheel shows no letters");
  return script::spellFromLetters(letters, word);
}

script::ProbeResult<std::int64_t> GameProbe::coins() {
  using Result = script::ProbeResult<std::int64_t>;
  // Exists is asked first, so Instance is called only when there is a page.
  game::GamePage* page = game::GamePage::Exists() ? game::GamePage::Instance() : nullptr;
  if (!page || !page->_savemanager) return Result::none("the main scene has not started");
  // Coins are looked up by language; the player's current one decides which count is reported.
  return Result::of(page->_savemanager->getUserCoin(page->_savemanager->getUserLanguage()));
}

script::ProbeResult<std::int64_t> GameProbe::level() {
  using Result = script::ProbeResult<std::int64_t>;
  // The same guards as in coins: no page or no save manager gives a reason, not a level of 0.
  game::GamePage* page = game::GamePage::Exists() ? game::GamePage::Instance() : nullptr;
  if (!page || !page->_savemanager) return Result::none("the main scene has not started");
  return Result::of(page->_savemanager->getUserLevel(page->_savemanager->getUserLanguage()));
}

}  // namespace quill::app
