#include "game/play/Tutorial.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/tween/ElementTweens.h"
#include "engine/tween/TweenService.h"
#include "game/content/CodePoints.h"
#include "game/input/LetterClass.h"
#include "game/input/LetterWheel.h"
#include "game/shell/GamePage.h"
#include "game/shell/SceneHelpers.h"
#include "game/text/Localizable.h"

namespace quill::play {

using game::isShown;
using game::setShown;

Tutorial::Tutorial(game::GamePage& page)
    : page_(page),
      board_(page.board),
      overlay_(page.ui.overlay),
      ui_(page.ui.board),
      hints_(page.ui.hints),
      pages_(page.ui.pages) {
  page.screen().own(game::shell::Layer::Lesson, *this);
}

void Tutorial::closeLayer(game::shell::Layer) {
  if (CanvasGroup* overlay = overlay_.arrowPanel.get()) {
    tween::kill(overlay->element());
    overlay->element().setActive(false);
  }
  setShown(overlay_.arrowSwipePanel, false);
  setShown(overlay_.arrowHintPanel, false);
  clearTutorialTiles();
  putBackLifted();
}

// --- lifting above the overlay -------------------------------------------------------------

bool Tutorial::lifted(const Element* e) const {
  return std::any_of(lifted_.begin(), lifted_.end(), [e](const Lift& l) { return l.element.get() == e; });
}

void Tutorial::liftAboveOverlay(Element* e) {
  CanvasGroup* overlay = overlay_.arrowPanel.get();
  if (!e || !overlay || !e->parent() || lifted(e)) return;
  lifted_.push_back({Ref<Element>(e), Ref<Element>(e->parent()), e->siblingIndex()});
  e->setParent(&overlay->element(), true);
}

void Tutorial::putBackLifted() {
  // Last lifted first, so every element gets back the place it had among its siblings.
  for (auto it = lifted_.rbegin(); it != lifted_.rend(); ++it) {
    Element* e = it->element.get();
    Element* parent = it->parent.get();
    if (!e || !parent) continue;
    e->setParent(parent, true);
    e->setSiblingIndex(it->index);
  }
  lifted_.clear();
}

// --- the tutorial step of a level ------------------------------------------------------------

void Tutorial::showOverlay() {
  CanvasGroup* overlay = overlay_.arrowPanel.get();
  if (!overlay) return;
  tween::kill(overlay->element());  // a closing fade must not hide the new step
  overlay->setAlpha(0);
  overlay->element().setActive(true);
  tween::fade(*overlay, 1, kOverlayFadeSeconds);
  setShown(overlay_.arrowCloseButton, false);
}

Routine Tutorial::CheckTutorial(float time) {
  const std::uint64_t level = board_.levelSerial;
  const std::size_t found = board_.FoundWords.size();
  if (time > 0) co_await wait(time);
  // Only the step that was asked for: not for a later level, a finished level, or after a
  // word came meanwhile (level 1's second step would await a third word that does not exist).
  if (board_.levelSerial != level || !board_.templogo || board_.completed || board_.full() ||
      board_.FoundWords.size() != found || page_.st.loadPlayType != "normal")
    co_return;
  switch (page_.st.userlevelno) {
    case 1: stepLevel1(found); break;
    case 2: stepLevel2(found); break;
    case 3: stepLevel3(); break;
    default: break;
  }
}

void Tutorial::stepLevel1(std::size_t found) {
  const auto& words = board_.templogo->words;
  if (found >= words.size() || !page_.screen().open(game::shell::Layer::Lesson)) return;
  showOverlay();
  setShown(overlay_.arrowInfoPanel, false);
  setShown(overlay_.arrowHintPanel, false);
  setShown(overlay_.arrowBucketPanel, false);
  setShown(overlay_.arrowSwipePanel, true);
  // Hidden, so the wheel keeps the places the hand traces.
  setShown(hints_.shuffleButton, false);
  liftAboveOverlay(ui_.letterWheelContainer.get());
  liftAboveOverlay(game::elementOf(ui_.tutorialHandImage));
  liftAboveOverlay(ui_.selectedLettersPanel.get());
  clearTutorialTiles();  // only the awaited word's cells
  PrepareJustOurWord(words[found]);
  // The lesson names the word it waits for.
  game::setText(overlay_.arrowPanelSwipeText,
                text::filled(text::Localizable::getString(found == 0 ? "swipe" : "swipe2", page_.st.user_language),
                             text::kWordMarker, words[found]));
}

void Tutorial::stepLevel2(std::size_t found) {
  const auto& words = board_.templogo->words;
  if (found >= words.size()) return;
  Element* hand = game::elementOf(ui_.tutorialHandImage);
  Element* gamePage = pages_.gamePagePanel.get();
  if (hand && gamePage && hand->parent() != gamePage) hand->setParent(gamePage, true);
  page_.startRoutine(playHand(words[found], 2));
}

void Tutorial::stepLevel3() {
  if (!page_.screen().open(game::shell::Layer::Lesson)) return;
  showOverlay();
  setShown(overlay_.arrowInfoPanel, false);
  setShown(overlay_.arrowSwipePanel, false);
  setShown(overlay_.arrowBucketPanel, false);
  // The two hint buttons show above the overlay; the rest of their panel stays below it.
  liftAboveOverlay(game::elementOf(hints_.searchButton));
  liftAboveOverlay(game::elementOf(hints_.arrowButton));
  setShown(overlay_.arrowHintPanel, true);
}

void Tutorial::PrepareJustOurWord(const std::string& _aword) {
  CanvasGroup* overlay = overlay_.arrowPanel.get();
  input::LetterClass* tileTemplate = ui_.LetterTemplate.get();
  const auto cells = board_.wordsIds.find(_aword);
  if (!overlay || !tileTemplate || cells == board_.wordsIds.end()) return;
  std::vector<std::string> letters;
  try {
    letters = content::splitCodePoints(_aword);
  } catch (const std::invalid_argument&) {
    return;
  }
  const auto& tiles = board_.LetterButtons;
  for (std::size_t k = 0; k < cells->second.size() && k < letters.size(); ++k) {
    const int cell = cells->second[k];
    if (cell < 0 || static_cast<std::size_t>(cell) >= tiles.size() || !tiles[static_cast<std::size_t>(cell)]) continue;
    const input::LetterClass& tile = *tiles[static_cast<std::size_t>(cell)];
    input::LetterClass* copy = page_.engine().instantiate(*tileTemplate, &overlay->element());
    copy->element().setActive(true);
    board_.TutorialLetterButtons.emplace_back(copy);
    copy->element().setSizeDelta(tile.element().rectSize());
    copy->element().setPosition(tile.element().position());
    copy->element().setLocalScale({1, 1, 1});
    if (copy->LetterLabel && tile.LetterLabel) copy->LetterLabel->setFontSize(tile.LetterLabel->fontSize());
    // A letter a crossing word already put there shows solved; the rest are empty cells.
    if (tile.shown()) copy->setSolvedLook(letters[k]);
    else copy->setEmptyLook();
  }
}

void Tutorial::clearTutorialTiles() {
  for (const auto& tile : board_.TutorialLetterButtons)
    if (tile) page_.engine().destroy(&tile->element());
  board_.TutorialLetterButtons.clear();
}

// --- the hand ----------------------------------------------------------------------------

std::vector<int> Tutorial::handPath(const std::string& word) const {
  std::vector<int> path;
  const input::LetterWheel* wheel = ui_.letterWheel.get();
  if (!wheel) return path;
  std::vector<std::string> letters;
  try {
    letters = content::splitCodePoints(word);
  } catch (const std::invalid_argument&) {
    return path;
  }
  const auto& wheelLetters = wheel->GetLetterUI();
  for (const std::string& letter : letters) {
    for (std::size_t i = 0; i < wheelLetters.size(); ++i) {
      const int index = static_cast<int>(i);
      if (!wheelLetters[i] || wheelLetters[i]->letter() != letter) continue;
      if (std::find(path.begin(), path.end(), index) != path.end()) continue;
      path.push_back(index);
      break;
    }
  }
  return path;
}

void Tutorial::placeHand(const std::vector<int>& path, float t) {
  Image* hand = ui_.tutorialHandImage.get();
  const input::LetterWheel* wheel = ui_.letterWheel.get();
  if (!hand || !wheel || path.empty()) return;
  const auto& letters = wheel->GetLetterUI();
  // The letters are read where they stand now, so the path follows a shuffle.
  auto at = [&](std::size_t k) {
    const int i = path[std::min(k, path.size() - 1)];
    const auto& letter = letters[static_cast<std::size_t>(i)];
    return letter ? letter->element().position() : hand->element().position();
  };
  auto move = [](Vec3 a, Vec3 b, float u) {
    const float e = tween::evaluate(tween::Ease::OutQuad, std::clamp(u, 0.0f, 1.0f));
    return a + (b - a) * e;
  };
  constexpr float pause = kHandPauseSeconds, step = kHandMoveSeconds;
  Vec3 where;
  if (t < pause) where = at(0);
  else if (t < pause + step) where = move(at(0), at(1), (t - pause) / step);
  else if (t < 2 * pause + step) where = at(1);
  else if (t < 2 * pause + 2 * step) where = move(at(1), at(2), (t - 2 * pause - step) / step);
  else where = at(2);
  hand->element().setPosition(where);
  float alpha = 1;
  if (t < kHandFadeSeconds) alpha = t / kHandFadeSeconds;
  else if (t > kHandSeconds - kHandFadeSeconds) alpha = (kHandSeconds - t) / kHandFadeSeconds;
  hand->setAlpha(std::clamp(alpha, 0.0f, 1.0f));
}

Routine Tutorial::playHand(std::string _aword, float time) {
  playhandbitti = false;
  const std::uint64_t level = board_.levelSerial;
  const std::uint64_t serial = ++handSerial_;
  co_await wait(time);
  if (handSerial_ != serial || board_.levelSerial != level) co_return;
  Image* hand = ui_.tutorialHandImage.get();
  const std::vector<int> path = handPath(_aword);
  // The word came meanwhile (or cannot be shown): the hand is idle again.
  if (!hand || path.empty() || board_.completed || board_.isFound(_aword)) {
    playhandbitti = !board_.completed;
    co_return;
  }
  Element& e = hand->element();
  tween::kill(e);
  placeHand(path, 0);
  e.setActive(true);
  Ref<game::GamePage> page(&page_);
  tween::tweens(page_.engine())
      .to([] { return 0.0f; },
          [page, path, serial, word = std::move(_aword)](const float& t) {
            if (!page) return;
            Tutorial& tutorial = page->tutorial();
            if (tutorial.handSerial_ != serial) return;
            // Its word was found: the hand stops showing it and may show the next one.
            if (page->board.isFound(word)) {
              ++tutorial.handSerial_;
              setShown(page->ui.board.tutorialHandImage, false);
              page->tutorial().playhandbitti = !page->board.completed;
              return;
            }
            tutorial.placeHand(path, t);
          },
          kHandSeconds, kHandSeconds)
      .ease(tween::Ease::Linear)
      .target(&e)
      .liveness(e.token())
      .onComplete([page, serial, level] {
        if (!page) return;
        Tutorial& tutorial = page->tutorial();
        if (tutorial.handSerial_ != serial || page->board.levelSerial != level) return;
        setShown(page->ui.board.tutorialHandImage, false);
        page->tutorial().playhandbitti = !page->board.completed;
      });
}

void Tutorial::replayTutorialHand() {
  const auto& st = page_.st;
  if (!playhandbitti || st.loadPlayType != "normal" || !board_.templogo || board_.completed) return;
  if (page_.screen().phase() != game::shell::LevelPhase::Playing) return;
  const auto& words = board_.templogo->words;
  const std::size_t found = board_.FoundWords.size();
  if (st.userlevelno == 1) {
    if (page_.screen().isUp(game::shell::Layer::Lesson) && found < words.size())
      page_.startRoutine(playHand(words[found], 2));
  } else if (st.userlevelno == 2 && found <= 1 && words.size() >= 2) {
    // The first of the two words not found yet.
    const std::string& word = found == 0 || board_.FoundWords[0] != words[0] ? words[0] : words[1];
    page_.startRoutine(playHand(word, 2));
  }
}

void Tutorial::handDone() {
  setShown(ui_.tutorialHandImage, false);
  playhandbitti = false;
}

void Tutorial::close() {
  ++handSerial_;
  if (Image* hand = ui_.tutorialHandImage.get()) {
    tween::kill(hand->element());
    hand->element().setActive(false);
  }
  playhandbitti = false;
  page_.screen().close(game::shell::Layer::Lesson);
  clearTutorialTiles();
  putBackLifted();
}

}  // namespace quill::play
