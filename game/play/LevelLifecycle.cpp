#include "game/play/LevelLifecycle.h"

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/tween/ElementTweens.h"
#include "game/progress/CityList.h"
#include "game/save/SaveManager.h"
#include "game/services/ServiceLinks.h"
#include "game/shell/GamePage.h"
#include "game/shell/SceneHelpers.h"
#include "game/shell/Sound.h"

namespace quill::play {

using game::isShown;
using game::setScale;
using game::setShown;

std::string levelBackground(std::string_view playType, int level, int month) {
  if (playType == "daily") return fmt::format("months/{:02d}", month);
  return "city/" + std::string(progress::CityList::getCityImage(level));
}

LevelLifecycle::LevelLifecycle(game::GamePage& page)
    : page_(page),
      pages_(page.ui.pages),
      home_(page.ui.home),
      topBar_(page.ui.topBar),
      board_(page.ui.board),
      hints_(page.ui.hints),
      success_(page.ui.success),
      daily_(page.ui.daily),
      gift_(page.ui.gift),
      rateUs_(page.ui.rateUs),
      share_(page.ui.share) {}

void LevelLifecycle::StartButtonClick() {
  game::setInteractable(home_.startButton, false);
  if (page_._sound) page_._sound->PlayButtonSound();
  LoadGamePage("normal");
}

void LevelLifecycle::crossFadeBackground(int previousLevel) {
  Image* temp = pages_.backgroundTempImage.get();
  if (!temp) return;
  if (previousLevel == 1) {
    temp->setSprite(levelBackground("normal", 1, 1));
    return;
  }
  tween::fade(*temp, 0, 1.0f).onComplete([page = Ref<game::GamePage>(&page_)] {
    if (!page) return;
    if (Image* t = page->ui.pages.backgroundTempImage.get()) {
      t->setAlpha(1);
      t->setSprite(levelBackground(page->st.loadPlayType, page->st.userlevelno, page->engine().clock().nowLocal().month));
    }
  });
}

void LevelLifecycle::LoadGamePage(std::string_view playType) {
  auto& st = page_.st;
  auto& save = *page_._savemanager;
  st.loadPlayType = std::string(playType);
  crossFadeBackground(st.userlevelno);
  save.checkWatchedRewardedVideoDate();
  st.startTime = st.araReklamStartTime = page_.engine().time();

  for (Element* e : {pages_.homePagePanel.get(), daily_.dailyPuzzlePanel.get(), board_.LettersPanel.get(),
                     success_.successPanel.get(), gift_.giftPanel.get(), rateUs_.rateUsPanel.get(),
                     daily_.dailyPuzzleUnlockPanel.get(), share_.whatsappSharePanel.get(),
                     hints_.gamePageWatchVideoCompleteCoinPanel.get(), success_.claimButtonPanel.get()})
    if (e) e->setActive(false);
  setShown(topBar_.backButton, false);
  setShown(topBar_.settingsButton, false);
  setShown(success_.claimCollectx2Button, false);
  setShown(pages_.gamePagePanel, true);
  setShown(hints_.hintPanel, true);
  setShown(topBar_.shopCoinPanel, true);
  setShown(hints_.shuffleButton, true);
  game::setInteractable(success_.claimCollectButton, true);
  game::setInteractable(gift_.giftCollectx2Button, true);
  setScale(success_.claimCollectx2Button, 1);
  setScale(gift_.giftCollectx2Button, 1);
  setScale(success_.claimButtonPanel, 1);

  st.userlevelno = save.getUserLevel(st.user_language);
  const int month = page_.engine().clock().nowLocal().month;
  if (st.loadPlayType == "daily") page_.SetLevelText("daily", st.selectedDayno);
  else page_.SetLevelText("normal", st.userlevelno);
  if (pages_.backgroundImage) pages_.backgroundImage->setSprite(levelBackground(st.loadPlayType, st.userlevelno, month));

  const bool hintsShown = st.userlevelno > 2;
  setShown(hints_.arrowButton, hintsShown);
  setShown(hints_.searchButton, hintsShown);
  if (!hintsShown) setShown(hints_.hintBucketButton, false);

  preloadAdverts();
}

void LevelLifecycle::preloadAdverts() {
  auto& st = page_.st;
  auto* links = page_.engine().findService<services::ServiceLinks>();
  services::AdService* ads = links ? links->ads : nullptr;
  const bool daily = st.loadPlayType == "daily";
  if ((st.userlevelno >= 21 && st.userlevelno % 2 == 1) || daily) st.weHaveInters = 0;
  const bool listed =
      std::find(st.interstitialLevels.begin(), st.interstitialLevels.end(), st.userlevelno) != st.interstitialLevels.end();
  if ((listed || daily || st.userlevelno >= 21) && st.weHaveInters == 0 && ads && ads->isAdSDKInitialized())
    ads->LoadInterstitial();
  if (st.userlevelno >= 4 && ads && ads->isAdSDKInitialized()) {
    if (!ads->isRewardedReady()) ads->LoadRewardedAd();
    page_.startWatchVideoOffTimer(30);
  }
}

}  // namespace quill::play
