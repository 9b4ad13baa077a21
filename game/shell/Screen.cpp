#include "game/shell/Screen.h"

#include <algorithm>

#include "engine/Log.h"

namespace quill::game::shell {

namespace {

using Back = BackKey;

struct BuiltInRule {
  Back back;
  bool ofTheBoard;
  bool usesOverlay;
};

constexpr BuiltInRule kRules[kLayers] = {
    /* Lesson        */ {Back::Page, true, true},
    /* BucketIntro   */ {Back::Page, true, true},
    /* Picker        */ {Back::Page, true, true},
    /* BucketList    */ {Back::Close, true, false},
    /* Meaning       */ {Back::Close, true, false},
    /* LevelComplete */ {Back::Nothing, false, false},
    /* Gift          */ {Back::Nothing, false, false},
    /* Welcome       */ {Back::Nothing, false, false},
    /* RateUs        */ {Back::Nothing, false, false},
    /* Share         */ {Back::Nothing, false, false},
    /* DailyUnlock   */ {Back::Nothing, false, false},
    /* DailyReward   */ {Back::Page, false, false},
    /* Retention     */ {Back::Nothing, false, false},
    /* Settings      */ {Back::Close, false, false},
    /* KeysHelp      */ {Back::Close, false, false},
    /* Cover         */ {Back::Nothing, false, false},
};

bool builtIn(Layer layer) { return static_cast<int>(layer) < kLayers; }

// A layer that lies on another: it opens only over it and goes with it.
std::optional<Layer> liesOn(Layer layer) {
  if (layer == Layer::KeysHelp) return Layer::Settings;
  return std::nullopt;
}

// Settings, and what lies on it, stand above any page.
bool abovePages(Layer layer) { return layer == Layer::Settings || liesOn(layer) == Layer::Settings; }

// The overlay's other users that give way to a layer coming up over the board.
bool givesWayTo(Layer up, Layer coming) {
  if (coming == Layer::Picker) return up == Layer::BucketIntro || up == Layer::Lesson;
  if (coming == Layer::BucketList) return up == Layer::BucketIntro;
  return false;
}

}  // namespace

std::string Screen::layerName(Layer layer) const {
  static constexpr const char* kNames[kLayers] = {
      "lesson", "bucket introduction", "picker",       "bucket list",   "meaning",  "level complete", "gift",
      "welcome", "rate us",            "share",        "daily unlock",  "daily reward", "return reward",
      "settings", "keys help",         "cover"};
  const int i = static_cast<int>(layer);
  if (builtIn(layer)) return kNames[i];
  return static_cast<std::size_t>(i - kLayers) < added_.size() ? added_[static_cast<std::size_t>(i - kLayers)].name : "?";
}

const char* pageName(Page page) {
  switch (page) {
    case Page::Home: return "home";
    case Page::Level: return "level";
    case Page::Calendar: return "calendar";
    case Page::None: break;
  }
  return "none";
}

void Screen::own(Layer layer, LayerOwner& owner) { owners_[static_cast<std::size_t>(layer)] = &owner; }

Layer Screen::addLayer(std::string name, BackKey back, LayerOwner& owner) {
  const auto layer = static_cast<Layer>(kLayers + static_cast<int>(added_.size()));
  added_.push_back({std::move(name), back});
  owners_.push_back(&owner);
  return layer;
}

Screen::Rule Screen::rule(Layer layer) const {
  if (builtIn(layer)) {
    const BuiltInRule& r = kRules[static_cast<int>(layer)];
    return {r.back, r.ofTheBoard, r.usesOverlay};
  }
  return {added_[static_cast<std::size_t>(static_cast<int>(layer) - kLayers)].back, false, false};
}
void Screen::own(Page page, PageOwner& owner) { pageOwners_[static_cast<int>(page)] = &owner; }

bool Screen::isUp(Layer layer) const { return std::find(layers_.begin(), layers_.end(), layer) != layers_.end(); }

std::optional<Layer> Screen::top() const {
  if (layers_.empty()) return std::nullopt;
  return layers_.back();
}

std::string Screen::describe() const {
  std::string out = pageName(page_);
  if (page_ == Page::Level)
    out += phase_ == LevelPhase::Building ? " building" : phase_ == LevelPhase::Playing ? " playing" : " ended";
  for (Layer layer : layers_) out += " > " + layerName(layer);
  return out;
}

bool Screen::mayOpen(Layer layer) const {
  const Rule r = rule(layer);
  if (r.ofTheBoard && !(page_ == Page::Level && phase_ == LevelPhase::Playing)) return false;
  if (const auto base = liesOn(layer); base && !isUp(*base)) return false;
  for (Layer up : layers_) {
    if (up == layer || givesWayTo(up, layer)) continue;
    if (r.usesOverlay && rule(up).usesOverlay) return false;  // the overlay is taken
    if (layer == Layer::BucketList && up == Layer::Picker) return false;  // its button is under the picker
  }
  return true;
}

bool Screen::open(Layer layer) {
  if (isUp(layer)) return true;
  if (!mayOpen(layer)) return false;
  for (Layer up : std::vector<Layer>(layers_))
    if (givesWayTo(up, layer)) close(up);
  layers_.push_back(layer);
  return true;
}

void Screen::openWhenFree(Layer layer, std::function<void()> show) {
  if (mayOpen(layer)) {
    open(layer);
    if (show) show();
    return;
  }
  waiting_.push_back({layer, visit_, std::move(show)});
}

void Screen::remove(Layer layer) { std::erase(layers_, layer); }

void Screen::closed(Layer layer) {
  if (!isUp(layer)) return;
  for (Layer up : std::vector<Layer>(layers_.rbegin(), layers_.rend()))
    if (liesOn(up) == layer) closeThrough(up);
  remove(layer);
  openWaiting();
}

void Screen::closeThrough(Layer layer) {
  for (Layer up : std::vector<Layer>(layers_.rbegin(), layers_.rend()))
    if (liesOn(up) == layer) closeThrough(up);
  // Off the stack first: an owner that tells the screen it closed finds it gone already.
  remove(layer);
  if (LayerOwner* owner = owners_[static_cast<std::size_t>(layer)]) owner->closeLayer(layer);
}

void Screen::close(Layer layer) {
  if (!isUp(layer)) return;
  closeThrough(layer);
  openWaiting();
}

void Screen::openWaiting() {
  for (std::size_t i = 0; i < waiting_.size();) {
    Waiting& w = waiting_[i];
    const bool stale = w.visit != visit_ || (rule(w.layer).ofTheBoard && phase_ != LevelPhase::Playing);
    if (stale) {
      waiting_.erase(waiting_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (!mayOpen(w.layer)) {
      ++i;
      continue;
    }
    Waiting ready = std::move(w);
    waiting_.erase(waiting_.begin() + static_cast<std::ptrdiff_t>(i));
    open(ready.layer);
    if (ready.show) ready.show();
    i = 0;  // what it opened may hold the others back again
  }
}

void Screen::showPage(Page page) {
  waiting_.clear();
  for (Layer layer : std::vector<Layer>(layers_.rbegin(), layers_.rend()))
    if (!abovePages(layer) && isUp(layer)) closeThrough(layer);
  const Page old = page_;
  page_ = page;
  if (old != page)
    if (PageOwner* owner = pageOwners_[static_cast<int>(old)]) owner->leavePage();
  phase_ = LevelPhase::Building;
  ++visit_;
}

void Screen::levelInPlay() {
  if (page_ == Page::Level && phase_ == LevelPhase::Building) phase_ = LevelPhase::Playing;
}

void Screen::levelEnded() {
  if (page_ != Page::Level) return;
  phase_ = LevelPhase::Ended;
  std::erase_if(waiting_, [this](const Waiting& w) { return rule(w.layer).ofTheBoard; });
  for (Layer layer : std::vector<Layer>(layers_.rbegin(), layers_.rend()))
    if (rule(layer).ofTheBoard) closeThrough(layer);
}

void Screen::back() {
  for (auto it = layers_.rbegin(); it != layers_.rend(); ++it) {
    switch (rule(*it).back) {
      case Back::Close: close(*it); return;
      case Back::Nothing: return;
      case Back::Page: break;
    }
  }
  switch (page_) {
    case Page::Home:
      if (moves_.quit) moves_.quit();
      break;
    case Page::Calendar:
      if (moves_.leaveCalendar) moves_.leaveCalendar();
      break;
    case Page::Level:
      if (phase_ == LevelPhase::Playing && moves_.leaveLevel) moves_.leaveLevel();
      break;
    case Page::None: break;
  }
}

bool Screen::boardTakesInput() const {
  if (page_ != Page::Level || phase_ != LevelPhase::Playing) return false;
  return std::all_of(layers_.begin(), layers_.end(),
                     [](Layer l) { return l == Layer::Lesson || l == Layer::BucketIntro; });
}

}  // namespace quill::game::shell
