#include "game/play/Hints.h"


#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/tween/ElementTweens.h"
#include "game/input/LetterClass.h"
#include "game/input/LetterWheel.h"
#include "game/play/BoardGrid.h"
#include "game/play/LevelLifecycle.h"
#include "game/play/Tutorial.h"
#include "game/save/SaveManager.h"
#include "game/shell/CoinCounter.h"
#include "game/shell/GamePage.h"
#include "game/shell/SceneHelpers.h"
#include "game/shell/Sound.h"
#include "game/text/Localizable.h"

namespace quill::play {

using game::isShown;
using game::setShown;

Hints::Hints(game::GamePage& page)
    : page_(page),
      board_(page.board),
      hints_(page.ui.hints),
      overlay_(page.ui.overlay),
      ui_(page.ui.board),
      topBar_(page.ui.topBar) {
  page.screen().own(game::shell::Layer::Picker, *this);
  const Ref<game::GamePage> self(&page);
  game::onClick(hints_.searchButton, self, [](game::GamePage& p) { p.hints().SearchButtonClick(); });
  game::onClick(hints_.arrowButton, self, [](game::GamePage& p) { p.hints().ArrowButtonClick(); });
  game::onClick(hints_.shuffleButton, self, [](game::GamePage& p) { p.hints().ShuffleButtonClick(); });
  game::onClick(overlay_.arrowCloseButton, self, [](game::GamePage& p) { p.hints().ArrowClosePanelButtonClick(); });
}

void Hints::closeLayer(game::shell::Layer) { closePickerNow(); }

int Hints::price(Kind kind) const {
  return kind == Kind::Search ? page_.numbers().searchPrice : page_.numbers().arrowPrice;
}

input::LetterClass* Hints::tileAt(int cell) const {
  const auto& tiles = board_.LetterButtons;
  return cell >= 0 && static_cast<std::size_t>(cell) < tiles.size() ? tiles[static_cast<std::size_t>(cell)].get()
                                                                   : nullptr;
}

bool Hints::coveredByFoundWord(int cell) const {
  for (const std::string& word : board_.FoundWords) {
    const auto cells = board_.wordsIds.find(word);
    if (cells != board_.wordsIds.end() && std::find(cells->second.begin(), cells->second.end(), cell) != cells->second.end())
      return true;
  }
  return false;
}

std::vector<int> Hints::emptyCells() const {
  std::vector<int> cells;
  for (std::size_t i = 0; i < board_.o_lettersToType.size(); ++i) {
    const int cell = static_cast<int>(i);
    const input::LetterClass* tile = tileAt(cell);
    if (board_.o_lettersToType[i] == kNoCell || !tile || tile->shown() || coveredByFoundWord(cell)) continue;
    cells.push_back(cell);
  }
  return cells;
}

bool Hints::boardReady() const {
  return page_.screen().phase() == game::shell::LevelPhase::Playing && board_.templogo && board_.wordsLocated &&
         !board_.completed && !board_.full() &&
         board_.LetterButtons.size() == board_.o_lettersToType.size();
}

std::optional<int> Hints::affordable(Kind kind) {
  const auto& st = page_.st;
  const int cost = price(kind);
  const int free = kind == Kind::Search ? freesearchcount : freearrowcount;
  if (free <= 0 && page_._savemanager->getUserCoin(st.user_language) < cost) {
    page_.startRoutine(page_.showWarning(std::string(text::Localizable::getString("nocoins", st.user_language)),
                                         kWarningSeconds));
    return std::nullopt;
  }
  return cost;
}

// The level-3 explanation closes when a hint is taken.
void Hints::closeHintExplanation() { page_.screen().close(game::shell::Layer::Lesson); }

bool Hints::revealCell(int x) {
  input::LetterClass* tile = tileAt(x);
  // A cell is revealed once: one that shows a letter, has none, or awaits a found word's
  // letter costs nothing.
  if (!tile || static_cast<std::size_t>(x) >= board_.o_lettersToType.size() ||
      board_.o_lettersToType[static_cast<std::size_t>(x)] == kNoCell || tile->shown() || coveredByFoundWord(x) ||
      std::find(board_.hintids.begin(), board_.hintids.end(), x) != board_.hintids.end())
    return false;
  if (TextLabel* label = tile->LetterLabel.get()) {
    label->setAlpha(0);
    label->setText(board_.o_lettersToType[static_cast<std::size_t>(x)]);
    tween::fade(*label, 1, kRevealFadeSeconds);
  }
  // A grow or a shake still running ends first, so the punch starts from the tile's rest.
  tween::kill(tile->element(), true);
  tween::punchScale(tile->element(), {0.3f, 0.3f, 0}, kRevealPunchSeconds, 1, 1);
  board_.hintids.push_back(x);
  checkIfHintCompleteaWord(x);
  return true;
}

void Hints::checkIfHintCompleteaWord(int _index) {
  if (!board_.templogo) return;
  for (const std::string& w : board_.templogo->words) {
    // A word is found once, also while its traced letters are still on their way.
    if (board_.completed || board_.isFound(w)) continue;
    const auto cells = board_.wordsIds.find(w);
    if (cells == board_.wordsIds.end()) continue;
    const std::vector<int>& own = cells->second;
    if (std::find(own.begin(), own.end(), _index) == own.end()) continue;
    std::size_t shown = 0;
    for (int cell : own) {
      const input::LetterClass* tile = tileAt(cell);
      if ((tile && tile->shown()) || coveredByFoundWord(cell)) ++shown;
    }
    if (shown != own.size()) continue;
    page_.ColorWordGreenforHint(w);
    page_.WordFound(w);
    std::erase(board_.hintids, _index);
  }
}

void Hints::pay(Kind kind, int cost) {
  auto& st = page_.st;
  auto& save = *page_._savemanager;
  int& free = kind == Kind::Search ? freesearchcount : freearrowcount;
  if (free <= 0) {
    // Never below zero: a balance that fell short since the check pays nothing.
    if (save.getUserCoin(st.user_language) >= cost) save.updateUserCoin(-cost, st.user_language);
    page_.coinCounter().show();
    return;
  }
  if (kind == Kind::Search) {
    save.updateUserFreeSearch(-1, st.user_language);
    free = save.getUserFreeSearch(st.user_language);
  } else {
    save.updateUserFreeArrow(-1, st.user_language);
    free = save.getUserFreeArrow(st.user_language);
  }
  showHintCounts();
}

void Hints::levelStarting() {
  const auto& st = page_.st;
  freesearchcount = page_._savemanager->getUserFreeSearch(st.user_language);
  freearrowcount = page_._savemanager->getUserFreeArrow(st.user_language);
  showHintCounts();
}

void Hints::showHintCounts() {
  auto priced = [](int free, int cost, const auto& freePanel, const auto& freeNumber, const auto& coinText,
                   const auto& coinImage, const auto& pricePanel) {
    const bool none = free < 1;
    setShown(freePanel, !none);
    setShown(coinText, none);
    setShown(coinImage, none);
    setShown(pricePanel, none);
    if (!none) game::setText(freeNumber, std::to_string(free));
    game::setText(coinText, std::to_string(cost));
  };
  priced(freesearchcount, price(Kind::Search), hints_.searchLetterFreePanel, hints_.searchLetterFreeNumberText,
         hints_.searchLetterCoinText, hints_.searchLetterCoinImage, hints_.searchButtonPanel);
  priced(freearrowcount, price(Kind::Arrow), hints_.arrowFreePanel, hints_.arrowFreeNumberText, hints_.arrowCoinText,
         hints_.arrowCoinImage, hints_.arrowButtonPanel);
}

void Hints::afterHint() {
  auto& lifecycle = page_.levelLifecycle();
  if (page_.st.loadPlayType == "daily") page_.startRoutine(lifecycle.SaveDaily());
  else page_.startRoutine(lifecycle.SaveLevel());
  if (page_._sound) page_._sound->HintSound();
}

void Hints::SearchButtonClick() {
  // Nothing to reveal before the board is built, once it is full, or while the picker is up.
  if (!boardReady() || pickerOpen_) return;
  closeHintExplanation();
  const std::optional<int> cost = affordable(Kind::Search);
  if (!cost) return;
  std::vector<int> cells = emptyCells();
  if (cells.empty()) return;
  page_.Shuffle(cells);
  if (!revealCell(cells.front())) return;
  pay(Kind::Search, *cost);
  afterHint();
}

void Hints::ArrowButtonClick() {
  // One picker at a time, over a built board that still has an empty cell.
  if (!boardReady() || pickerOpen_) return;
  closeHintExplanation();
  if (!affordable(Kind::Arrow)) return;
  const std::vector<int> cells = emptyCells();
  CanvasGroup* overlay = overlay_.arrowPanel.get();
  input::LetterClass* tileTemplate = ui_.LetterTemplate.get();
  if (cells.empty() || !overlay || !tileTemplate) return;
  closePickerNow();  // what a closing picker left behind goes at once
  // The overlay is the picker's now: the bucket's introduction gives way to it.
  if (!page_.screen().open(game::shell::Layer::Picker)) return;

  pickerOpen_ = true;
  ++pickerSerial_;
  setShown(overlay_.arrowHintPanel, false);
  setShown(overlay_.arrowSwipePanel, false);
  setShown(overlay_.arrowBucketPanel, false);
  if (Button* close = overlay_.arrowCloseButton.get()) {
    close->element().setActive(true);
    if (hints_.arrowButton) close->element().setPosition(hints_.arrowButton->element().position());
  }
  tween::kill(overlay->element());
  overlay->setAlpha(0);
  overlay->element().setActive(true);
  tween::fade(*overlay, 1, kOverlayFadeSeconds);
  if (Element* info = overlay_.arrowInfoPanel.get()) {
    info->setActive(true);
    info->setLocalScale({1, 1, 1});
  }

  for (int cell : cells) {
    const input::LetterClass* tile = tileAt(cell);
    input::LetterClass* pick = page_.engine().instantiate(*tileTemplate, &overlay->element());
    pick->element().setActive(true);
    const int place = static_cast<int>(board_.ArrowLetterButtons.size());
    board_.ArrowLetterButtons.emplace_back(pick);
    pick->element().setSizeDelta(tile->element().rectSize());
    pick->element().setPosition(tile->element().position());
    pick->element().setLocalScale({1, 1, 1});
    pick->setEmptyLook();
    pick->Buttonid = cell;
    if (Button* button = pick->LetterButton.get())
      button->onClick.addListener([page = Ref<game::GamePage>(&page_), place] {
        if (page) page->hints().ArrowLetterButtonOnClick(place);
      });
  }
}

void Hints::closePicker() {
  pickerOpen_ = false;
  CanvasGroup* overlay = overlay_.arrowPanel.get();
  if (!overlay) {
    closePickerNow();
    return;
  }
  const std::uint64_t serial = pickerSerial_;
  tween::kill(overlay->element());
  tween::fade(*overlay, 0, kOverlayFadeSeconds).onComplete([page = Ref<game::GamePage>(&page_), serial] {
    if (!page || page->hints().pickerSerial_ != serial) return;
    page->hints().closePickerNow();
  });
}

void Hints::closePickerNow() {
  const bool had = pickerOpen_ || !board_.ArrowLetterButtons.empty();
  pickerOpen_ = false;
  ++pickerSerial_;
  for (const auto& tile : board_.ArrowLetterButtons)
    if (tile) page_.engine().destroy(&tile->element());
  board_.ArrowLetterButtons.clear();
  if (had) {
    setShown(overlay_.arrowPanel, false);
    setShown(overlay_.arrowInfoPanel, false);
    setShown(overlay_.arrowCloseButton, false);
  }
  page_.screen().closed(game::shell::Layer::Picker);
}

void Hints::ArrowLetterButtonOnClick(int _value) {
  // The first pick closes the picker: a second tap during its fade reveals and pays nothing.
  if (!pickerOpen_ || _value < 0 || static_cast<std::size_t>(_value) >= board_.ArrowLetterButtons.size()) return;
  const input::LetterClass* pick = board_.ArrowLetterButtons[static_cast<std::size_t>(_value)].get();
  if (!pick) return;
  const int x = pick->Buttonid;
  closePicker();
  if (!boardReady()) return;
  const int cost = price(Kind::Arrow);
  // The balance is read again: coins spent since the picker opened must not go below zero.
  if (freearrowcount <= 0 && page_._savemanager->getUserCoin(page_.st.user_language) < cost) {
    page_.startRoutine(page_.showWarning(
        std::string(text::Localizable::getString("nocoins", page_.st.user_language)), kWarningSeconds));
    return;
  }
  if (!revealCell(x)) return;
  pay(Kind::Arrow, cost);
  afterHint();
}

void Hints::ArrowClosePanelButtonClick() {
  if (!pickerOpen_) return;
  closePicker();
}

void Hints::ShuffleButtonClick() {
  input::LetterWheel* wheel = ui_.letterWheel.get();
  if (!wheel) return;
  // During a drag or a shuffle the wheel stays as it is, and so is quiet.
  const bool idle = wheel->state == input::LetterWheel::State::Idle && !wheel->isAnimatingLetters;
  wheel->Scramble();
  if (idle && page_._sound) page_._sound->ShuffleSound();
}

}  // namespace quill::play
