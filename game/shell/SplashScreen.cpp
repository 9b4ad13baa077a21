#include "game/shell/SplashScreen.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/tween/ElementTweens.h"
#include "game/save/ContentGeneration.h"
#include "game/save/FirstStart.h"
#include "game/save/PosixFileSystem.h"
#include "game/services/Applovin.h"
#include "game/services/ServiceLinks.h"
#include "game/shell/RunStatus.h"

namespace quill::game {

SplashScreen::SplashScreen(const SplashScreen& o)
    : ComponentOf(o),
      loadingProgressIcImage(o.loadingProgressIcImage),
      LoadingProgressPanel(o.LoadingProgressPanel),
      saveDirectory(o.saveDirectory),
      fileSystem(o.fileSystem) {}

void SplashScreen::awake() {
  mSceneLoader = std::make_unique<SceneLoader>(engine());
  engine().setTargetFrameRate(60);
  if (!element().parent()) engine().dontDestroyOnLoad(&element());
  if (services::Applovin::Exists()) services::Applovin::Instance()->InitializeSDK();
  if (!fileSystem) {
    ownedFileSystem_ = std::make_unique<save::PosixFileSystem>();
    fileSystem = ownedFileSystem_.get();
  }
  saveFile = std::make_unique<save::SaveFile>(*fileSystem, saveDirectory.string());
  _savemanager = std::make_unique<save::SaveManager>(usersDb, *saveFile);
}

void SplashScreen::start() {
  // The load-or-create decision goes through the recovering loader: the newest intact
  // copy wins, and a file that cannot be read is kept aside rather than written over.
  save::StartupLoad load;
  try {
    load = saveFile->loadOrRecover(engine().clock().nowLocal());
  } catch (const std::exception& e) {
    reportFatal(engine(), std::string("the save could not be read: ") + e.what());
    return;
  }
  if (load.outcome == save::StartupOutcome::CannotRead) {
    // Nothing was touched; starting over here would write over a save that may be fine.
    reportFatal(engine(), load.message);
    return;
  }
  if (!load.keptUnreadableAs.empty()) {
    log::warning("the save file could not be read; it was kept as {} and a new game starts", load.keptUnreadableAs);
    _savemanager->tellPlayerLater("savekeptaside");
  }
  if (load.outcome == save::StartupOutcome::FirstStart || !load.database) {
    startRoutine(CreateDB());
    return;
  }
  usersDb = std::move(*load.database);
  save::fillMissingRows(usersDb);
  // A save from before the lists last changed keeps its unfinished levels on their lists.
  if (save::adoptContentGeneration(usersDb)) log::info("unfinished levels of this save stay on the level lists they were saved on");
  _savemanager->Save(usersDb);
  Loading();
}

Routine SplashScreen::CreateDB() {
  // Not written here: the file is made by the first saved change, so until then a
  // restart is again a first start.
  // What a new player starts with is the game's numbers', as the configuration stands now.
  const auto* links = engine().findService<services::ServiceLinks>();
  const GameNumbers numbers = services::RemoteNumbers().tune(services::servedBy(links ? links->remote : nullptr));
  usersDb = save::makeFirstStartDatabase(engine().clock().nowLocal(),
                                         {numbers.startCoins, numbers.startFreeSearches, numbers.startFreeArrows});
  co_await nextFrame();
  Loading();
}

void SplashScreen::Loading() {
  if (LoadingProgressPanel) LoadingProgressPanel->setActive(true);
  if (!loadingProgressIcImage) {
    switchOnce();
    return;
  }
  tween::fillAmount(*loadingProgressIcImage, 1.0f, kLoadingSeconds).onComplete([self = Ref<SplashScreen>(this)] {
    if (self && !self->isLoadingProgressDone) self->switchOnce();
  });
}

void SplashScreen::update(float) {
  if (isLoadingProgressDone || !servicesReady()) return;
  isLoadingProgressDone = true;
  if (!loadingProgressIcImage) {
    mSceneLoader->LoadGamePage();
    return;
  }
  tween::fillAmount(*loadingProgressIcImage, 1.0f, kReadySeconds).onComplete([self = Ref<SplashScreen>(this)] {
    if (self) self->mSceneLoader->LoadGamePage();
  });
}

void SplashScreen::switchOnce() {
  if (isLoadingProgressDone) return;
  isLoadingProgressDone = true;
  mSceneLoader->LoadGamePage();
}

bool SplashScreen::servicesReady() const {
  const auto* links = engine().findService<services::ServiceLinks>();
  return links && links->ads && links->remote && links->ads->isAdSDKInitialized() &&
         links->remote->isRemoteConfigInitialized();
}

}  // namespace quill::game
