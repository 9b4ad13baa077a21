#include "game/shell/Navigation.h"

#include "game/play/MeaningPanel.h"

#include "engine/Engine.h"
#include "engine/tween/ElementTweens.h"
#include "game/save/SaveManager.h"
#include "game/shell/GamePage.h"
#include "game/shell/KeysHelp.h"
#include "game/shell/SceneHelpers.h"
#include "game/shell/Sound.h"

namespace quill::game::shell {

Navigation::Navigation(GamePage& page)
    : page_(page),
      pages_(page.ui.pages),
      home_(page.ui.home),
      topBar_(page.ui.topBar),
      hints_(page.ui.hints),
      overlay_(page.ui.overlay),
      bucket_(page.ui.bucket),
      settings_(page.ui.settings),
      success_(page.ui.success),
      daily_(page.ui.daily) {}

void Navigation::backKey() {
  // A word's meaning closes first, over whatever it was opened on.
  if (page_.meaningPanel().isOpen()) {
    page_.meaningPanel().close();
    return;
  }
  // Nothing walks back while a finished level hands over to its completion panel.
  if (page_.st.completionRunning) return;
  if (isShown(settings_.settingsPanel) || isShown(pages_.gamePagePanel) || isShown(daily_.dailyPuzzlePanel))
    HandleBackPress();
  else
    page_.engine().quit();
}

void Navigation::HandleBackPress() {
  if (page_.keysHelp().closeIfOpen()) return;  // it lies over the settings panel
  const bool S = isShown(settings_.settingsPanel);
  const bool H = isShown(pages_.homePagePanel);
  const bool D = isShown(daily_.dailyPuzzlePanel);
  const bool K = isShown(bucket_.kovaPanel);

  if (!S && !H && !D && !K) {
    if (!isShown(topBar_.backButton)) return;  // the level-complete sequence hides it
    leaveGamePage();
    destroyBoardTiles();
    if (Image* temp = pages_.backgroundTempImage.get()) {
      tween::fade(*temp, 0, 1.0f).onComplete([page = Ref<GamePage>(&page_)] {
        if (!page) return;
        if (Image* t = page->ui.pages.backgroundTempImage.get()) {
          t->setAlpha(1);
          t->setSprite(page->homepageBackground);
        }
      });
    }
    LoadHomePage();
    return;
  }
  if (D && !S && !K) {
    destroyBoardTiles();
    page_.clearCalendar();
    LoadHomePage();
    return;
  }
  if (K) {
    page_.CloseKova();
    return;
  }
  // The settings panel, over whatever page is shown.
  setShown(settings_.settingsPanel, false);
  setShown(topBar_.shopCoinPanel, true);
  setShown(topBar_.levelText, true);
  setShown(topBar_.settingsButton, true);
  if (isShown(pages_.homePagePanel)) {
    setShown(topBar_.backButton, false);
    page_.SetLevelText("normal", page_.st.userlevelno);
  }
  if (isShown(pages_.gamePagePanel)) {
    if (page_.st.loadPlayType == "daily") page_.SetLevelText("daily", page_.st.selectedDayno);
    else page_.SetLevelText("normal", page_.st.userlevelno);
    if (!isShown(success_.successPanel)) setShown(topBar_.backButton, true);
  }
}

void Navigation::BackButtonClick() {
  if (page_._sound) page_._sound->PlayButtonSound();
  HandleBackPress();
}

// Leaving the game page closes what the page opened above it (the picker, the tutorial
// overlay and its tile copies, the bucket introduction), so none of it stays behind.
void Navigation::leaveGamePage() { page_.closeGamePageOverlays(); }

void Navigation::destroyBoardTiles() { page_.destroyBoardTiles(); }

void Navigation::LoadHomePage() {
  page_.st.completionRunning = false;
  // Whichever way the game page is left, what it opened above itself goes with it.
  if (isShown(pages_.gamePagePanel)) page_.closeGamePageOverlays();
  // The home page shows the stored level: after a completed level the page still holds
  // the one just finished, and the level label and the daily button go by the next one.
  if (page_._savemanager) page_.st.userlevelno = page_._savemanager->getUserLevel(page_.st.user_language);
  for (Element* e : {elementOf(home_.startButton), elementOf(home_.dailyPuzzleButton), elementOf(home_.homeLogoImage)})
    if (e) e->setLocalScale({0, 0, 1});
  setShown(pages_.backgroundTempImage, true);
  if (pages_.backgroundImage) pages_.backgroundImage->setSprite(page_.homepageBackground);

  setShown(pages_.homePagePanel, true);
  setShown(pages_.gamePagePanel, false);
  setShown(topBar_.shopCoinPanel, true);
  setShown(topBar_.settingsButton, true);
  setShown(topBar_.backButton, false);
  setShown(daily_.dailyPuzzlePanel, false);

  setInteractable(home_.startButton, true);
  setInteractable(home_.dailyPuzzleButton, true);
  page_.SetLevelText("normal", page_.st.userlevelno);
  setShown(home_.dailyPuzzleButton, page_.st.userlevelno > 8);

  for (Element* e : {elementOf(home_.startButton), elementOf(home_.dailyPuzzleButton), elementOf(home_.homeLogoImage)})
    if (e) tween::scale(*e, 1.0f, 0.5f);
}

Routine Navigation::DelayedLoadGamePage(float delay_time) {
  co_await wait(delay_time);
  page_.LoadGamePage("normal");
}

}  // namespace quill::game::shell
