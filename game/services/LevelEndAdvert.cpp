/*
 * Runs the end of a level as a routine on the page: a wait, then an advert if one is ready, then
 * the completion dialog. The ad service is looked up only after the wait, so its state at that
 * moment decides.
 */
#include "game/services/LevelEndAdvert.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/save/SaveManager.h"
#include "game/services/ServiceLinks.h"
#include "game/shell/GamePage.h"

namespace quill::services {

LevelEndAdvert::LevelEndAdvert(game::GamePage& page) : page_(page) {}

void LevelEndAdvert::startShowInterstitial() { page_.startRoutine(showInterstitial()); }

Routine LevelEndAdvert::showInterstitial() {
  co_await wait(kWaitSeconds);
  auto* links = page_.engine().findService<ServiceLinks>();
  AdService* ads = links ? links->ads : nullptr;
  if (!ads || !ads->isAdSDKInitialized() || !ads->isInterstitialReady()) {
    startCompletionFlow();
    co_return;
  }
  // An SDK that reports both "hidden" and "failed to show" still ends the level once.
  auto done = std::make_shared<bool>(false);
  // The flag is shared, so copies of this callback still see one value, and the Ref makes a late
  // call harmless once the page is gone.
  ads->showInterstitial([page = Ref<game::GamePage>(&page_), done] {
    if (*done || !page) return;
    *done = true;
    page->adverts().startCompletionFlow();
    page->st.weHaveInters = 0;
    auto* l = page->engine().findService<ServiceLinks>();
    if (l && l->ads) l->ads->LoadInterstitial();
  });
}

void LevelEndAdvert::startCompletionFlow() {
  auto& st = page_.st;
  if (st.loadPlayType == "daily") {
    page_.DialogSuccessDailyPuzzle(kAfterAdvertDelay);
    return;
  }
  // A level below the saved one takes the first branch: 12 with 15 saved calls DialogSuccessSon,
  // 15 with 15 calls DialogSuccess.
  if (st.totallevel < page_._savemanager->getUserLevel(st.user_language)) page_.DialogSuccessSon(1);
  else page_.DialogSuccess(kAfterAdvertDelay);
}

}  // namespace quill::services
