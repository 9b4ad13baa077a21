#include "game/play/BoardBuilder.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/Log.h"
#include "engine/graphics/ScreenMetrics.h"
#include "engine/tween/ElementTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "game/content/CodePoints.h"
#include "game/input/LetterClass.h"
#include "game/play/BoardGrid.h"
#include "game/play/BoardLayout.h"
#include "game/play/MeaningPanel.h"
#include "game/play/Tutorial.h"
#include "game/play/WordJudging.h"
#include "game/save/SaveManager.h"
#include "game/services/ServiceLinks.h"
#include "game/shell/GamePage.h"
#include "game/shell/SceneHelpers.h"
#include "game/shell/Screen.h"

namespace quill::play {

float offScreenX(const Engine& engine, float restingX) {
  const float half = engine.screenSize().x * 0.5f;
  return restingX < half ? restingX - half : restingX + half;
}

BoardBuilder::BoardBuilder(game::GamePage& page)
    : page_(page), board_(page.board), ui_(page.ui.board), pages_(page.ui.pages), hints_(page.ui.hints) {}

void BoardBuilder::layoutStep() {
  if (!board_.templogo) return;
  Engine& engine = page_.engine();
  const Vec2 screen = engine.screenSize();
  auto* links = engine.findService<services::ServiceLinks>();
  const services::AdService* ads = links ? links->ads : nullptr;

  LayoutInput in;
  in.rows = board_.templogo->row;
  in.columns = board_.templogo->column;
  in.canvasWidth = canvasWidthFor(screen.x, screen.y);
  in.dpi = engine.service<gfx::ScreenMetrics>().dpi;
  in.canvasScaleFactor = screen.y > 0 ? screen.y / Canvas::kReferenceHeight : 1.0f;
  in.userlevelno = page_.st.userlevelno;
  in.noAdsLevel = page_.numbers().noAdsLevel;
  in.adInitialised = ads && ads->isAdSDKInitialized();
  in.tablet = ads && ads->isTablet();
  // The board stays centred across the page: its x is kept as the layout placed it.
  in.boardWorldX = ui_.WordBoardPanel ? ui_.WordBoardPanel->localPosition().x : 0.0f;
  const BoardLayout out = computeBoardLayout(in);

  page_.st.bannerHeight = out.bannerHeight;
  board_.buttonwidth = out.buttonwidth;
  if (Element* gamePage = pages_.gamePagePanel.get()) game::setBottomOffset(*gamePage, out.bottomOffset);
  if (CanvasGroup* overlay = page_.ui.overlay.arrowPanel.get()) game::setBottomOffset(overlay->element(), out.bottomOffset);
  if (Element* area = ui_.WordBoardPanel.get()) {
    area->setSizeDelta({out.boardSize.x, out.boardSize.y});
    area->setLocalPosition({out.boardPosition.x, out.boardPosition.y, out.boardPosition.z});
  }
  if (Element* letters = ui_.LettersPanel.get())
    if (auto* grid = letters->get<GridLayoutGroup>()) {
      grid->setCellSize({out.gridCellSize.x, out.gridCellSize.y});
      grid->setSpacing({out.spacing, out.spacing});
      grid->setConstraint(GridLayoutGroup::Constraint::FixedColumnCount, board_.templogo->column);
    }
}

void BoardBuilder::makeTiles() {
  Element* letters = ui_.LettersPanel.get();
  input::LetterClass* tileTemplate = ui_.LetterTemplate.get();
  if (!letters || !tileTemplate) return;
  const int letterSize = std::max(8, static_cast<int>(std::lround(board_.buttonwidth * kTileLetterRatio)));
  for (std::size_t i = 0; i < board_.o_lettersToType.size(); ++i) {
    input::LetterClass* tile = page_.engine().instantiate(*tileTemplate, letters);
    tile->element().setActive(true);
    board_.LetterButtons.emplace_back(tile);
    if (CanvasGroup* group = tile->group()) group->setAlpha(1);
    tile->element().setLocalScale({0, 0, 1});
    tile->Buttonid = static_cast<int>(i);
    // A solved tile shows its word's meaning.
    if (Button* button = tile->LetterButton.get())
      button->onClick.addListener([page = Ref<game::GamePage>(&page_), cell = static_cast<int>(i)] {
        if (page) page->meaningPanel().openForCell(cell);
      });
    if (board_.o_lettersToType[i] == kNoCell) {
      tile->setNoCell();
    } else {
      tile->setEmptyLook();
      if (tile->LetterLabel) tile->LetterLabel->setFontSize(letterSize);
    }
  }
}

Routine BoardBuilder::GetGrid(float time) {
  const std::uint64_t level = board_.levelSerial;
  co_await wait(time);
  // A level started again meanwhile builds its own board.
  if (board_.levelSerial != level || !board_.templogo) co_return;
  game::setShown(ui_.LettersPanel, true);
  makeTiles();

  // The word map waits its frame and is complete when this goes on.
  co_await GenerateWordsIds(0);
  if (board_.levelSerial != level || !board_.wordsLocated) co_return;

  if (board_.savedLevel == 1) {
    showRestoredState();
    if (boardComplete()) page_.wordJudging().completeLevel(true);
  }
  reveal();
  page_.screen().levelInPlay();

  if (page_.st.loadPlayType == "normal") {
    page_.CheckTutorial(0);
    if (page_.st.userlevelno == 1) page_.tutorial().handReady();
  }
  game::setShown(page_.ui.topBar.backButton, true);
  game::setShown(page_.ui.topBar.settingsButton, true);
  if (Element* wheel = ui_.letterWheelContainer.get())
    tween::scale(*wheel, 1.0f, kWheelGrowSeconds).ease(tween::Ease::OutCubic);
  slideInSideButtons();
}

Routine BoardBuilder::GenerateWordsIds(float /*time*/) {
  const std::uint64_t level = board_.levelSerial;
  co_await nextFrame();
  if (board_.levelSerial != level || !board_.templogo) co_return;
  const content::Logo& logo = *board_.templogo;
  board_.wordsIds.clear();
  try {
    LocateResult located = locateWords(board_.o_lettersToType, logo.row, logo.column, logo.words);
    // Records are checked when their level loads; these can only be reported here.
    for (const std::string& word : located.unplaced)
      log::error("level {}: the board word {} lies nowhere on the grid", logo.level, word);
    if (located.duplicate) log::error("level {}: the board word {} is listed twice", logo.level, *located.duplicate);
    board_.wordsIds.merge(located.wordsIds);
  } catch (const std::invalid_argument& e) {
    log::error("level {}: the board cannot be read: {}", logo.level, e.what());
  }
  board_.wordsLocated = true;
}

void BoardBuilder::showRestoredState() {
  const auto& tiles = board_.LetterButtons;
  auto tileAt = [&tiles](int cell) -> input::LetterClass* {
    return cell >= 0 && static_cast<std::size_t>(cell) < tiles.size() ? tiles[static_cast<std::size_t>(cell)].get()
                                                                     : nullptr;
  };
  for (const std::string& word : board_.FoundWords) {
    const auto cells = board_.wordsIds.find(word);
    if (cells == board_.wordsIds.end()) continue;
    const std::vector<std::string> letters = content::splitCodePoints(word);
    for (std::size_t k = 0; k < cells->second.size() && k < letters.size(); ++k)
      if (input::LetterClass* tile = tileAt(cells->second[k])) tile->setSolvedLook(letters[k]);
  }
  for (int cell : board_.hintids)
    if (input::LetterClass* tile = tileAt(cell)) tile->setRevealedLook(board_.o_lettersToType[static_cast<std::size_t>(cell)]);
}

bool BoardBuilder::boardComplete() const {
  for (std::size_t i = 0; i < board_.LetterButtons.size() && i < board_.o_lettersToType.size(); ++i) {
    if (board_.o_lettersToType[i] == kNoCell) continue;
    const input::LetterClass* tile = board_.LetterButtons[i].get();
    if (!tile || !tile->shown()) return false;
  }
  return true;
}

void BoardBuilder::reveal() {
  if (!board_.templogo) return;
  std::set<int> met;
  for (const std::string& word : board_.templogo->words) {
    const auto cells = board_.wordsIds.find(word);
    if (cells == board_.wordsIds.end()) continue;
    for (std::size_t k = 0; k < cells->second.size(); ++k) {
      const int cell = cells->second[k];
      if (!met.insert(cell).second) continue;
      if (cell < 0 || static_cast<std::size_t>(cell) >= board_.LetterButtons.size()) continue;
      if (input::LetterClass* tile = board_.LetterButtons[static_cast<std::size_t>(cell)].get())
        tween::scale(tile->element(), 1.0f, kTileGrowSeconds).delay(kTileGrowStagger * static_cast<float>(k));
    }
  }
}

void BoardBuilder::slideInSideButtons() {
  const auto& st = page_.st;
  if (st.userlevelno < 3) return;
  auto slide = [](const auto& button, float x) {
    if (button) tween::moveX(button->element(), x, kButtonSlideSeconds);
  };
  slide(hints_.arrowButton, st.arrowButtonPosition.x);
  slide(hints_.searchButton, st.searchButtonPosition.x);
  if (page_._savemanager && page_._savemanager->getUserBucketActive())
    slide(hints_.hintBucketButton, st.kovaButtonPosition.x);
  if (st.userlevelno >= 4) slide(hints_.gamePageWatchVideoButton, st.watchVideoButtonPosition.x);
}

}  // namespace quill::play
