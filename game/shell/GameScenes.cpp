#include "game/shell/GameScenes.h"

#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "game/services/Applovin.h"
#include "game/services/CrashlyticsInit.h"
#include "game/services/WatchVideo.h"
#include "game/shell/BuildSettings.h"
#include "game/shell/GamePage.h"
#include "game/shell/SceneLoader.h"
#include "game/shell/Settings.h"
#include "game/shell/Sound.h"
#include "game/shell/SplashScreen.h"
#include "game/shell/layout/MainSceneLayout.h"

namespace quill::game {

GameConfig defaultGameConfig(std::filesystem::path saveDirectory) {
  GameConfig config;
  config.saveDirectory = std::move(saveDirectory);
  config.privacyPolicyUrl = build::kPrivacyPolicyUrl;
  config.storeId = build::kStoreId;
  config.webStoreUrl = build::kWebStoreUrl;
  return config;
}

namespace {

void buildSplash(Engine& engine, const GameConfig& config) {
  // The service wrappers first: the splash starts the ad SDK at its set-up. Both are
  // roots, so they live on in the main scene.
  engine.createRoot("Applovin")->add<services::Applovin>();
  engine.createRoot("CrashlyticsInit")->add<services::CrashlyticsInit>();

  Element* owner = engine.createRoot("SplashScreen");
  auto* splash = owner->add<SplashScreen>();
  splash->saveDirectory = config.saveDirectory;
  splash->fileSystem = config.fileSystem;

  Element* canvas = engine.createRoot("SplashCanvas");
  canvas->add<Canvas>();
  const layout::SplashElements elements = layout::buildSplashScene(canvas);
  splash->LoadingProgressPanel = elements.LoadingProgressPanel;
  splash->loadingProgressIcImage = elements.loadingProgressIcImage->get<Image>();
}

}  // namespace

void buildMainScene(Engine& engine, const GameConfig& config, const std::function<void(Element& canvas)>& adjustLayout) {
  Element* canvas = engine.createRoot("Canvas");
  canvas->add<Canvas>();
  layout::buildMainScene(canvas);
  if (adjustLayout) adjustLayout(*canvas);

  // The audio players, by position: 1 effects, 2 music, 3 coins and slides, 5 finale.
  Element* soundElement = canvas->createChild("Sound");
  for (int i = 0; i < Sound::kPlayers; ++i) soundElement->add<audio::AudioSource>();
  assignGameClips(*soundElement->add<Sound>());

  auto* settings = canvas->createChild("Settings")->add<Settings>();
  settings->onImage = layout::SceneValues::onImage;
  settings->offImage = layout::SceneValues::offImage;
  settings->languageOnImage = layout::SceneValues::languageOn;
  settings->languageOffImage = layout::SceneValues::languageOff;
  settings->privacyPolicyUrl = config.privacyPolicyUrl;

  canvas->createChild("WatchVideo")->add<services::WatchVideo>();

  auto* page = canvas->add<GamePage>();
  page->homepageBackground = layout::SceneValues::homepageBackground;
  page->starImage = layout::SceneValues::starImage;
  page->seed = config.seed;
  page->storeId = config.storeId;
  page->webStoreUrl = config.webStoreUrl;
}

void registerGameScenes(Engine& engine, const GameConfig& config) {
  engine.scenes().registerScene(kSplashSceneIndex, kSplashSceneName,
                                [config](Engine& e) { buildSplash(e, config); });
  engine.scenes().registerScene(kMainSceneIndex, kMainSceneName, [config](Engine& e) { buildMainScene(e, config); });
}

}  // namespace quill::game
