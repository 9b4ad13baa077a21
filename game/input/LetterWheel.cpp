#include "game/input/LetterWheel.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "engine/Engine.h"
#include "engine/tween/ElementTweens.h"
#include "engine/ui/Canvas.h"
#include "game/content/CodePoints.h"
#include "game/motion/UIAnimation.h"
#include "game/motion/Utilities.h"
#include "game/shell/SceneHelpers.h"

namespace quill::input {

using motion::UIAnimation;

LetterWheel::LetterWheel(const LetterWheel& o)
    : ComponentOf(o),
      uiLine(o.uiLine),
      letterUITemplate(o.letterUITemplate),
      selectThreshold(o.selectThreshold),
      lineFollowsFinger(o.lineFollowsFinger),
      normalTextColor(o.normalTextColor),
      selectedTextColor(o.selectedTextColor),
      scaleInfos(o.scaleInfos) {}

void LetterWheel::Initialize() {
  Element* container = element().createChild("pool_container");
  container->setActive(false);
  if (letterUITemplate) letterUIPool = std::make_unique<ObjectPool>(*letterUITemplate, kPoolInitialCount, *container);
  letterUIs.clear();
  selectedLetterUIs.clear();
  // The game's canvas maps screen pixels to world one to one: there is no camera to keep.
  screenspaceCamera = motion::Utilities::GetCanvas(element());
}

void LetterWheel::onDestroy() {
  // The pool's letters are children of this element and go with it.
  letterUIPool.reset();
}

const LetterWheel::ScaleInfo* LetterWheel::GetScaleInfo(int letterCount) const {
  for (const ScaleInfo& row : scaleInfos)
    if (row.letterCount == letterCount) return &row;
  return scaleInfos.empty() ? nullptr : &scaleInfos.back();
}

void LetterWheel::cancelShuffle() {
  if (shuffle_) stopRoutine(shuffle_);
  shuffle_ = {};
  for (const auto& letter : letterUIs)
    if (letter) UIAnimation::DestroyAllAnimations(letter->element());
  isAnimatingLetters = false;
}

void LetterWheel::Setup(const std::string& word) {
  // A lost finger-up or a shuffle still running must not keep the new letters from
  // being placed: the wheel starts idle and still.
  cancelShuffle();
  clearSelection();
  state = State::Idle;
  pointerId_ = -1;

  if (letterUIPool) letterUIPool->ReturnAllObjectsToPool();
  letterUIs.clear();
  selectedLetterUIs.clear();

  if (uiLine) uiLine->setColor(kPackColor);
  std::vector<std::string> letters;
  try {
    letters = content::splitCodePoints(word);
  } catch (const std::invalid_argument&) {
    letters.clear();
  }
  const ScaleInfo* row = GetScaleInfo(static_cast<int>(letters.size()));
  if (row) element().setSizeDelta({row->wheelSize, row->wheelSize});
  const float letterScale = row ? row->letterScale : 1.0f;

  for (std::string& ch : letters) {
    LetterUI* letter = letterUIPool ? letterUIPool->GetObject(element()) : nullptr;
    if (!letter) break;
    if (letter->letterText) {
      letter->letterText->setText(std::move(ch));
      letter->letterText->setColor(normalTextColor);
    }
    if (letter->selectedIndicator) {
      letter->selectedIndicator->setColor(kPackColor);
      letter->selectedIndicator->element().setActive(false);
    }
    letter->element().setLocalScale({letterScale, letterScale, 1});
    letterUIs.emplace_back(letter);
  }
  Scramble(false);
}

std::vector<Vec2> LetterWheel::GetLetterPositions(int n) const {
  const Vec2 size = element().rectSize();
  const float r = std::min(size.x, size.y) * 0.5f;
  std::vector<Vec2> out;
  out.reserve(static_cast<std::size_t>(std::max(n, 0)));
  for (int i = 0; i < n; ++i) {
    const double theta = static_cast<double>(i) * (360.0 / n) * std::numbers::pi / 180.0;
    Vec2 v{static_cast<float>(-std::sin(theta)), static_cast<float>(std::cos(theta))};
    const float len = v.length();
    v = len < 0.00001f ? Vec2{} : v / len;
    out.push_back(v * r);
  }
  return out;
}

int LetterWheel::randomIndex(int below) {
  if (below <= 1) return 0;
  std::uniform_int_distribution<int> pick(0, below - 1);
  if (random) return pick(*random);
  static std::mt19937 fallback;
  return pick(fallback);
}

std::vector<Vec2> LetterWheel::PickRandomPositionsForLetters() {
  std::vector<Vec2> p = GetLetterPositions(static_cast<int>(letterUIs.size()));
  const int count = static_cast<int>(p.size());
  if (count < 2) return p;
  for (int k = 0; k < 10 * count; ++k) {
    const int a = randomIndex(count);
    const int b = randomIndex(count);
    std::swap(p[static_cast<std::size_t>(a)], p[static_cast<std::size_t>(b)]);
  }
  // Letter 0 always moves, so a shuffle is always seen.
  if (letterUIs[0] && (p[0] - letterUIs[0]->position()).length() < 1.0f) {
    const int k = 1 + randomIndex(count - 1);
    std::swap(p[0], p[static_cast<std::size_t>(k)]);
  }
  return p;
}

void LetterWheel::Scramble(bool animated) {
  if (state != State::Idle || isAnimatingLetters) return;
  std::vector<Vec2> targets = PickRandomPositionsForLetters();
  if (!animated) {
    for (std::size_t i = 0; i < letterUIs.size() && i < targets.size(); ++i)
      if (letterUIs[i]) letterUIs[i]->setPosition(targets[i]);
    return;
  }
  shuffle_ = startRoutine(AnimateLettersToPositions(std::move(targets)));
}

Routine LetterWheel::AnimateLettersToPositions(std::vector<Vec2> targets) {
  isAnimatingLetters = true;
  for (std::size_t i = 0; i < letterUIs.size() && i < targets.size(); ++i) {
    LetterUI* letter = letterUIs[i].get();
    if (!letter) continue;
    for (UIAnimation* a : {UIAnimation::PositionX(letter->element(), targets[i].x, kShuffleSeconds),
                           UIAnimation::PositionY(letter->element(), targets[i].y, kShuffleSeconds)}) {
      a->style = UIAnimation::Style::EaseOut;
      a->Play();
    }
  }
  co_await wait(kShuffleSeconds);
  isAnimatingLetters = false;
  shuffle_ = {};
}

bool LetterWheel::levelUnfinished() const {
  return levelInPlay && levelInPlay();
}

std::string LetterWheel::GetSelectedWord() const {
  std::string word;
  for (const auto& letter : selectedLetterUIs)
    if (letter) word += letter->letter();
  return word;
}

void LetterWheel::fadeShuffleButton(float alpha) {
  Button* button = shuffleButton.get();
  if (!button) return;
  // The button's picture is its disc and the icon on it: both fade, so no icon floats alone.
  for (Image* picture : button->element().getAllInChildren<Image>(true))
    tween::fade(*picture, alpha, kShuffleButtonFadeSeconds);
}

bool LetterWheel::TypeLetter(std::string_view letter) {
  if (isAnimatingLetters || letter.empty() || !levelUnfinished()) return false;
  if (state == State::Selecting && !typing()) return false;  // a finger draws
  for (const auto& ref : letterUIs) {
    LetterUI* disc = ref.get();
    if (!disc || disc->letter() != letter) continue;
    if (std::find(selectedLetterUIs.begin(), selectedLetterUIs.end(), ref) != selectedLetterUIs.end()) continue;
    if (selectedLetterUIs.empty()) fadeShuffleButton(0);
    state = State::Selecting;
    pointerId_ = kTypingPointer;
    AddSelectedLetter(*disc);
    return true;
  }
  return false;
}

bool LetterWheel::DropLastLetter() {
  if (!typing() || selectedLetterUIs.empty()) return false;
  if (selectedLetterUIs.size() == 1) {
    if (backSound) backSound();
    endWithoutWord();
    return true;
  }
  removeLastSelected();
  return true;
}

bool LetterWheel::SubmitTyped() {
  if (!typing()) return false;
  finishSelection();
  return true;
}

void LetterWheel::onPointerDown(const PointerEvent& event) {
  // A finger takes over from typing: the typed letters go without a word.
  if (typing()) endWithoutWord();
  // One finger draws at a time; a second finger does nothing until the first lifts.
  if (state == State::Selecting && event.pointerId != pointerId_) return;
  if (!levelUnfinished()) return;
  state = State::Selecting;
  pointerId_ = event.pointerId;
  handleDrag(event.screenPosition);
}

void LetterWheel::onDrag(const PointerEvent& event) {
  if (state != State::Selecting || event.pointerId != pointerId_) return;
  if (!levelUnfinished()) return;
  handleDrag(event.screenPosition);
}

void LetterWheel::handleDrag(Vec2 screen) {
  if (isAnimatingLetters) return;
  const Vec2 finger = element().screenToLocal(screen);
  for (const auto& ref : letterUIs) {
    LetterUI* letter = ref.get();
    if (!letter) continue;
    const auto found = std::find(selectedLetterUIs.begin(), selectedLetterUIs.end(), ref);
    if (found == selectedLetterUIs.end()) {
      if ((letter->position() - finger).length() <= selectThreshold) {
        if (selectedLetterUIs.empty()) fadeShuffleButton(0);
        AddSelectedLetter(*letter);
      }
    } else if (selectedLetterUIs.size() >= 2 && found == selectedLetterUIs.end() - 1) {
      const LetterUI* before = selectedLetterUIs[selectedLetterUIs.size() - 2].get();
      if (before && (before->position() - finger).length() <= selectThreshold) removeLastSelected();
    }
  }
  if (lineFollowsFinger) drawLine(&finger);
}

void LetterWheel::AddSelectedLetter(LetterUI& letter) {
  selectedLetterUIs.emplace_back(&letter);
  const std::string text = GetSelectedWord();
  if (letterSound) letterSound(static_cast<int>(selectedLetterUIs.size()));
  if (letter.letterText) letter.letterText->setColor(selectedTextColor);
  if (letter.selectedIndicator) letter.selectedIndicator->element().setActive(true);
  drawLine(nullptr);
  if (OnSelectedLettersUpdated) OnSelectedLettersUpdated(text);
}

void LetterWheel::removeLastSelected() {
  LetterUI* last = selectedLetterUIs.back().get();
  selectedLetterUIs.pop_back();
  if (last) {
    if (last->letterText) last->letterText->setColor(normalTextColor);
    if (last->selectedIndicator) last->selectedIndicator->element().setActive(false);
  }
  const std::string text = GetSelectedWord();
  if (backSound) backSound();
  drawLine(nullptr);
  if (OnSelectedLettersUpdated) OnSelectedLettersUpdated(text);
}

void LetterWheel::drawLine(const Vec2* finger) {
  linePoints_.clear();
  for (const auto& letter : selectedLetterUIs)
    if (letter) linePoints_.push_back(letter->position());
  if (finger && !linePoints_.empty() && (*finger - linePoints_.back()).length() > selectThreshold)
    linePoints_.push_back(*finger);
  if (uiLine) uiLine->SetPoints(linePoints_);
}

void LetterWheel::clearSelection() {
  for (const auto& ref : selectedLetterUIs) {
    if (LetterUI* letter = ref.get()) {
      if (letter->letterText) letter->letterText->setColor(normalTextColor);
      if (letter->selectedIndicator) letter->selectedIndicator->element().setActive(false);
    }
  }
  selectedLetterUIs.clear();
  drawLine(nullptr);
}

void LetterWheel::onPointerUp(const PointerEvent& event) {
  if (state == State::Selecting && event.pointerId != pointerId_) return;
  finishSelection();
}

void LetterWheel::finishSelection() {
  // Only the button's transparency comes back: a button the level hid (the first
  // tutorial level) stays hidden.
  fadeShuffleButton(1);
  state = State::Idle;
  pointerId_ = -1;
  const std::string word = GetSelectedWord();
  // The selection is cleared before the word is reported, so whatever the judge starts
  // (a new level, a flight) finds the wheel idle and empty.
  clearSelection();
  if (OnWordSelected && !word.empty()) OnWordSelected(word);
}

void LetterWheel::onPointerCancel(const PointerEvent& event) {
  if (state != State::Selecting || event.pointerId != pointerId_) return;
  endWithoutWord();
}

void LetterWheel::endWithoutWord() {
  fadeShuffleButton(1);
  state = State::Idle;
  pointerId_ = -1;
  clearSelection();
  if (OnSelectionCancelled) OnSelectionCancelled();
}

}  // namespace quill::input
