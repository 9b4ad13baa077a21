#include "game/shell/Navigation.h"

#include "engine/Engine.h"
#include "engine/tween/ElementTweens.h"
#include "game/save/SaveManager.h"
#include "game/shell/CoinCounter.h"
#include "game/shell/GamePage.h"
#include "game/shell/SceneHelpers.h"
#include "game/shell/Screen.h"
#include "game/shell/Sound.h"

namespace quill::game::shell {

Navigation::Navigation(GamePage& page)
    : page_(page), pages_(page.ui.pages), home_(page.ui.home), topBar_(page.ui.topBar) {
  page.screen().own(Page::Home, *this);
  const Ref<GamePage> self(&page);
  onClick(topBar_.backButton, self, [](GamePage& p) { p.BackButtonClick(); });
  page.screen().setPageMoves({
      [this] { LoadHomePage(); },
      [this] { LoadHomePage(); },
      [this] { page_.engine().quit(); },
  });
}

void Navigation::leavePage() { setShown(pages_.homePagePanel, false); }

void Navigation::HandleBackPress() { page_.screen().back(); }

void Navigation::BackButtonClick() {
  if (page_._sound) page_._sound->PlayButtonSound();
  HandleBackPress();
}

// The level's picture above the home picture fades away, whichever way the level was left.
void Navigation::showHomePicture() {
  if (pages_.backgroundImage) pages_.backgroundImage->setSprite(page_.homepageBackground);
  Image* temp = pages_.backgroundTempImage.get();
  if (!temp) return;
  tween::kill(temp->element());
  const bool levelPicture = temp->element().activeSelf() && temp->alpha() > 0 && temp->sprite() != page_.homepageBackground;
  temp->element().setActive(true);
  if (!levelPicture) {
    temp->setSprite(page_.homepageBackground);
    temp->setAlpha(1);
    return;
  }
  tween::fade(*temp, 0, 1.0f).onComplete([page = Ref<GamePage>(&page_)] {
    if (!page) return;
    if (Image* t = page->ui.pages.backgroundTempImage.get()) {
      t->setAlpha(1);
      t->setSprite(page->homepageBackground);
    }
  });
}

void Navigation::LoadHomePage() {
  Screen& screen = page_.screen();
  screen.showPage(Page::Home);  // what the old page had up goes with it
  // The home page shows the stored level: after a completed level the page still holds
  // the one just finished, and the level label and the daily button go by the next one.
  if (page_._savemanager) page_.st.userlevelno = page_._savemanager->getUserLevel(page_.st.user_language);
  page_.coinCounter().settle();  // whatever was still to fly in shows now
  for (Element* e : {elementOf(home_.startButton), elementOf(home_.dailyPuzzleButton), elementOf(home_.homeLogoImage)})
    if (e) e->setLocalScale({0, 0, 1});
  showHomePicture();

  setShown(pages_.homePagePanel, true);
  setShown(topBar_.shopCoinPanel, true);
  setShown(topBar_.settingsButton, true);
  setShown(topBar_.backButton, screen.isUp(Layer::Settings));

  setInteractable(home_.startButton, true);
  setInteractable(home_.dailyPuzzleButton, true);
  page_.SetLevelText("normal", page_.st.userlevelno);
  setShown(home_.dailyPuzzleButton, page_.st.userlevelno > page_.numbers().dailyUnlockLevel);

  for (Element* e : {elementOf(home_.startButton), elementOf(home_.dailyPuzzleButton), elementOf(home_.homeLogoImage)})
    if (e) tween::scale(*e, 1.0f, 0.5f);
}

Routine Navigation::DelayedLoadGamePage(float delay_time) {
  const std::uint64_t visit = page_.screen().visit();
  co_await wait(delay_time);
  if (!page_.screen().stillOn(visit)) co_return;  // the player went elsewhere meanwhile
  page_.LoadGamePage("normal");
}

}  // namespace quill::game::shell
